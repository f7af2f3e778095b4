; The game's progress as two values, a level (0-10) and a tier (0-4), from
; game flags, the save variant and the value of item 0x40; and the lists
; that say at which levels each variant of a scripted object is present.
    .include "shared_names.inc"
    .bank $08

; Presence of the shared script handler's ids: 0x2D, 0x37, 0x3C and 0x3D
; take lists 0-3 (Z, carry when present, B = the level); id 0x37's variant
; 6 is always present as level 11. Any other id: NZ, nothing tested.
    .org $57B9
func_08_57b9:
    ld e, scripted_object + obj_id
    ld a, [de]
    ld b, 1
    cp $37
    jr nz, .others
    inc e
    ld a, [de]
    cp 6
    jr nz, func_08_57db
    ld b, 11
    scf
    ret
.others:
    dec b
    cp $2D
    jr z, func_08_57db
    ld b, 2
    cp $3C
    jr z, func_08_57db
    inc b
    cp $3D
    ret nz
    .assert $ == $57DB

; Whether the level is in the presence list of the record's sub_id in list
; B: carry when it is; Z and B = the level either way. No index is checked.
func_08_57db:
    ld a, b
    push af
    call func_08_57f8
    pop af
    ld hl, presence_list_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.search:
    ld a, [hl+]
    and a
    ret z
    dec a
    cp b
    jr nz, .search
    scf
    ret
    .assert $ == $57F8

; B = the progress level. The item's value waits in C, its highest bit in
; hram_temp + 1.
func_08_57f8:
    ld b, 10
    ld a, $28
    call func_30c7
    ret nz
    ld a, $40
    call func_1717
    jr c, .owned
    ld b, 0
    ld a, $18
    call func_30c7
    ret z
    inc b
    ret
.owned:
    ld c, a
    ld a, [save_variant_flag]
    and a
    jr z, .rule_a
    ld b, 8
    ld a, $1F
    call func_30c7
    ret nz
    dec b
    ld a, $19
    call func_30c7
    ret nz
    dec b
    ld a, $1E
    call func_30c7
    ret nz
    ld a, c
    call func_01ea
    and a
    jr z, .rule_a
    ld a, c
    call func_0176
    cp 5
    jr nc, .rule_a
    ld b, 3
    ld a, $23
    call func_30c7
    ret nz
    ld b, 9
    ret
; By the item alone: its top bit, then its number of bits.
.rule_a:
    ld a, c
    call func_01ea
    ldh [hram_temp + 1], a
    ld b, 5
    cp 7
    ret nc
    ld a, c
    call func_0176
    ld b, 4
    cp 5
    ret nc
    ld b, 3
    ldh a, [hram_temp + 1]
    and a
    ret nz
    dec b
    ret
    .assert $ <= $5866

; The tier test of the shared handler: ids 0x36 and 0x39 get Z and B = the
; tier; any other id NZ with A = 0xFF, B kept.
    .org $5866
func_08_5866:
    ld e, scripted_object + obj_id
    ld a, [de]
    cp $36
    jr z, func_08_5874
    cp $39
    jr z, func_08_5874
    ld a, $FF
    ret
    .assert $ == $5874

; B = the progress tier; Z, A = 0 (7 when bit 7 of the item made it 2).
func_08_5874:
    ld b, 4
    ld a, $28
    call func_30c7
    jr nz, .done
    dec b
    ld a, $1F
    call func_30c7
    jr nz, .done
    ld b, 0
    ld a, $40
    call func_1717
    jr nc, .done
    ld c, a
    ld b, 2
    ld a, 7
    bit 7, c
    jr nz, .top
    dec b
    bit 3, c
    jr nz, .done
    dec b
.done:
    xor a
    ret
.top:
    cp a
    ret
    .assert $ <= $58A7

; Eight lists, each a word per sub_id that points at a run of level + 1
; bytes ended by 0.
    .org $58A7
presence_list_table:
    .dw .list_0, .list_1, .list_2, .list_2, .list_4, .list_5, .list_2, .list_7
    .assert $ == $58B7
.list_0:
    .dw .l0_0, .l0_1, .l0_2, .l0_3, .l0_4, .l0_5, .l0_6
.l0_0: .db 1, 0
.l0_1: .db 2, 3, 4, 10, 0
.l0_2: .db 5, 0
.l0_3: .db 6, 0
.l0_4: .db 7, 8, 0
.l0_5: .db 9, 0
.l0_6: .db 11, 0
    .assert $ == $58D7
.list_1:
    .dw .l1_0, .l1_1, .l1_2, .l1_3, .l1_4, .l1_5
.l1_0: .db 1, 2, 11, 0
.l1_1: .db 3, 0
.l1_2: .db 4, 0
.l1_3: .db 10, 0
.l1_4: .db 5, 0
.l1_5: .db 6, 7, 8, 9, 0
    .assert $ == $58F4
.list_2:
    .dw .l2_0
.l2_0: .db 1, 2, 3, 4, 10, 5, 6, 7, 8, 9, 11, 0
    .assert $ == $5902
.list_5:
    .dw .l5_0, .l5_1, .l5_2, .l5_3
.l5_0: .db 1, 2, 0
.l5_1: .db 3, 4, 10, 5, 6, 11, 0
.l5_2: .db 7, 8, 0
.l5_3: .db 9, 0
    .assert $ == $5919
.list_4:
    .dw .l4_0, .l4_1, .l4_2, .l4_3, .l4_4
.l4_0: .db 1, 2, 3, 0
.l4_1: .db 4, 0
.l4_2: .db 10, 0
.l4_3: .db 5, 6, 11, 0
.l4_4: .db 7, 8, 9, 0
    .assert $ == $5933
.list_7:
    .dw .l7_0, .l7_1, .l7_2, .l7_3
.l7_0: .db 1, 2, 3, 4, 10, 0
.l7_1: .db 5, 0
.l7_2: .db 6, 7, 8, 9, 0
.l7_3: .db 11, 0
    .assert $ == $594A
