; Two tests of the current record against the controlled character's
; record at 0xD000 as it is now: nearness within a diamond and the side it
; lies on, and standing in line on either axis.
    .include "shared_names.inc"
    .bank 0

; Carry when |dy| + |dx| < C (true differences of the bytes), then A = the
; side of the record 0xD000 as twice a direction (0 above, 2 right, 4
; below, 6 left), the larger distance deciding, horizontal on a tie. B =
; |dy|, C = C - |dy|, HL = the current record's x then. D kept.
    .org $1F60
func_1f60:
    ldh a, [active_object_class]
    add a, obj_y
    ld l, a
    ld h, d
    ld e, $04               ; below
    ld a, [first_character_record + obj_y]
    sub [hl]
    jr nc, .below
    cpl
    inc a
    ld e, $00               ; above
.below:
    ld b, a
    cp c
    ret nc                  ; too far already
    ld a, c
    sub b
    ld c, a
    set 5, e                ; right
    inc l
    inc l
    ld a, [first_character_record + obj_x]
    sub [hl]
    jr nc, .right
    cpl
    inc a
    set 6, e                ; left
.right:
    cp c
    ret nc
    cp b
    jr c, .side
    swap e                  ; the horizontal side
.side:
    ld a, e
    and $06
    scf
    ret
    .assert $ == $1F92

; Carry when the record 0xD000 is within B pixels (0-127) of the current
; record's row, or else of its column, counted modulo 256. C = 2B + 1, HL
; = the byte compared last; B, DE kept.
    .org $1FAC
func_1fac:
    ld a, b
    add a, a
    inc a
    ld c, a
    ldh a, [active_object_class]
    add a, obj_y
    ld l, a
    ld h, d
    ld a, [first_character_record + obj_y]
    sub [hl]
    add a, b
    cp c
    ret c
    inc l
    inc l
    ld a, [first_character_record + obj_x]
    sub [hl]
    add a, b
    cp c
    ret
    .assert $ == $1FC6
