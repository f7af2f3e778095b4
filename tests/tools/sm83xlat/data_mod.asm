; Translated code with ROM data beside it, for data-mods that patch one or
; the other.
    .bank 0
    .org $0400
before:
    .db $33
; B = $11, C = the byte after the routine.
get_values:
    ld a, $11
    ld b, a
    ld a, [after]
    ld c, a
    ret
after:
    .db $22

    .org $0500
run_all:
    call get_values
    ld a, 2
    ld [$2000], a
    call $4100              ; through the dispatcher
    ret

    .bank 1
    .org $4100
bank1_data:
    .db $44, $45, $46

    .bank 2
    .org $4100
bank2_code:
    ld d, $55
    ret
