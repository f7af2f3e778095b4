; Stand-in for copying a record's position.
    .include "shared_names.inc"
    .bank 0

; y, x and z (+0x0B, +0x0D, +0x0F) of the current record into the record
; whose class block holds HL. BC kept.
    .org $21FD
func_21fd:
    jp .copy
    .assert $ <= $2202

    .org $3EFA              ; free room after func_3eba
.copy:
    push bc
    ld a, l
    and $C0
    add a, $0B
    ld l, a
    ldh a, [active_object_class]
    add a, $0B
    ld e, a
    ld b, 3
.field:
    ld a, [de]
    ld [hl+], a
    inc l
    inc e
    inc e
    dec b
    jr nz, .field
    pop bc
    ret
    .assert $ <= $3F14

; The controlled character's hazard value: active_object_page its page and
; active_object_class 0; the value is a setting of the stand-in
; (func_21b4.hazard): carry and A = it when not 0, else A = 0 and no carry.
; The tile under the character and its id are not looked at. BC, HL kept.
    .org $21B4
func_21b4:
    ld a, [controlled_object_page]
    ldh [active_object_page], a
    xor a
    ldh [active_object_class], a
    ld a, [.hazard]
    and a
    ret z
    scf
    ret
.hazard:
    .db 0
    .assert $ <= $21CB
