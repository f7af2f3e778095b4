; Stand-in for room_object_service (run by the interpreter): C = L as the
; real dispatch does; the carry it returns is the setting
; room_object_service.carry; no service is done.
    .bank $10

    .org $5FBC
room_object_service:
    ld c, l
    ld a, [.carry]
    rrca
    ret
.carry:
    .db 0
