; Id 0xC4 makes, in its first frame, the cast of the room's variant: one
; of two fixed groups of scripted objects, chosen by save_variant_flag and
; game flags 0x19, 0x1E and 0x1F, or none. The two variant tests are also
; asked by ids 0x9D and 0x44 whether they belong to the variant; at most
; one of them holds, since they disagree on flag 0x19.
    .include "shared_names.inc"
    .bank $0A

    .org $7A32
func_0a_7a32:
    call func_0a_7a68
    ld a, 0
    jr nz, .list
    call func_0a_7a7b
    jp z, func_3ad9         ; neither variant
    ld a, 1
.list:
    ld hl, variant_cast_lists
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld c, l
    ld b, h
    ld a, [bc]
    ld e, a                 ; the count
    inc bc
.make:
    call func_3ac6
    jr nz, .done            ; the rest are never made
    ld a, [bc]
    inc bc
    ld [hl+], a             ; id
    ld a, [bc]
    inc bc
    ld [hl], a              ; sub_id
    ld l, scripted_object + obj_y
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_x
    ld a, [bc]
    inc bc
    ld [hl], a
    dec e
    jr nz, .make
.done:
    jp func_3ad9
    .assert $ == $7A68

; NZ, A = 0x40, when the save variant is set, flag 0x19 clear and flag
; 0x1E set; else Z, A = 0.
func_0a_7a68:
    call func_196b
    ret z
    ld a, $19
    call func_30c7
    jp nz, func_0a_7a79
    ld a, $1E
    .assert $ == $7A76
func_0a_7a76:
    jp func_30c7            ; A = the flag's mask
func_0a_7a79:
    xor a
    ret
    .assert $ == $7A7B

; NZ, A = 0x02, when the save variant is set, flag 0x1F clear and flag
; 0x19 set; else Z, A = 0.
func_0a_7a7b:
    call func_196b
    ret z
    ld a, $1F
    call func_30c7
    jp nz, func_0a_7a79
    ld a, $19
    .assert $ == $7A89
func_0a_7a89:
    jp func_30c7
    .assert $ <= $7A8E

    .org $7A8E
; Count, then id, sub_id, y, x of each object.
variant_cast_lists:
    .dw .list_0, .list_1
.list_0:
    .db 5
    .db $44, $07, $28, $48
    .db $9D, $02, $30, $60
    .db $BC, $01, $48, $60
    .db $BE, $01, $48, $30
    .db $BD, $01, $30, $30
.list_1:
    .db 3
    .db $BC, $02, $48, $60
    .db $BE, $02, $48, $30
    .db $BD, $02, $30, $30
    .assert $ == $7AB4
