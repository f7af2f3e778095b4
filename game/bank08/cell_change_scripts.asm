; Two script runners: id 0x22, present by item 0x40's bits, item 0x07 or
; the room's flags, with the timed change of four cells its script asks
; for; and id 0x23, whose script the two nibbles of sub_id choose.
    .include "shared_names.inc"
    .bank $08

    .org $54E8
func_08_54e8:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_54f2, func_08_5570, func_08_5577
    .assert $ == $54F2

; The first frame by sub_id: 0-7 by the bits of item 0x40 (and only once
; play has begun in the room), 8 by item 0x07, 9 always, 0x0A until the
; room's flag bit 7.
func_08_54f2:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 9
    jr z, .start
    jr nc, .flag_7
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    ld a, [de]
    cp 8
    jr z, .item_07
    call func_08_55f5
    jp z, func_3ad9
    call func_268f
.start:
    call func_08_555e
    call func_250c
    call func_250c
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 7
    jr nz, .situation
    ld a, $16
    ld [hint_text_entry], a
    jr .run
.situation:
    call func_3e20
.run:
    jp func_250c
.item_07:
    ld a, $07
    call func_1717
    jp nc, func_3ad9
    ld a, [item_07_variants]
    add a, a
    jp z, func_3ad9
    jr .start
.flag_7:
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    call func_08_555e
    jp func_250c
    .assert $ <= $554D

; state 1 and the script of sub_id.
    .org $555E
func_08_555e:
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, object22_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp func_24fe
    .assert $ <= $5570

    .org $5570
func_08_5570:
    call func_250c
    jp c, func_3ad9
    ret
    .assert $ == $5577

; The cell change the script starts with state 2.
func_08_5577:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_557f, func_08_55b8
    .assert $ == $557F

; Its first frame: the four cells drawn as mixtures, the first effects.
func_08_557f:
    ld hl, object22_cells
    ld b, 4
.cell:
    ld a, [hl+]
    ldh [hram_temp + 2], a
    ld a, [hl+]
    ldh [hram_temp + 5], a
    ld a, [hl+]
    ldh [hram_temp + 4], a
    ld a, [hl+]
    push hl
    push bc
    call func_3a7c
    pop bc
    pop hl
    dec b
    jr nz, .cell
    call func_23a0
    inc l
    ld [hl], 30
    xor a
    call func_08_561f
; Sounds 0x73 and 0x70 around a 6-frame shake.
.effects:
    ld a, $73
    call func_0c74
    ld a, 6
    call func_24a7
    ld a, $70
    jp func_0c74
    .assert $ <= $55B8

; 30 frames later the final metatiles, the second effects, and the script
; again.
    .org $55B8
func_08_55b8:
    call func_2387
    ret nz
    ld hl, object22_cells
    ld b, 4
.cell:
    ld c, [hl]
    inc hl
    ld a, [hl+]
    inc hl
    inc hl
    push hl
    push bc
    call func_3a52
    pop bc
    pop hl
    dec b
    jr nz, .cell
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    inc l
    ld [hl], 0
    ld a, 4
    call func_08_561f
    jp func_08_557f.effects
    .assert $ <= $55E5

    .org $55E5
object22_cells:
    .db $14, $BF, $A0, $03
    .db $15, $BF, $A0, $01
    .db $24, $A9, $A1, $03
    .db $25, $AA, $A1, $01
    .assert $ == $55F5

; Z when the record must go: item 0x40 not owned, or bit sub_id of its
; value clear. Its value goes to local_3e, its bits to progress_stage.
func_08_55f5:
    ld a, $40
    call func_1717
    jr nc, .go
    ld e, scripted_object + obj_local_3e
    ld [de], a
    call func_08_5610
    ld h, d
    ld l, scripted_object + obj_local_3e
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    jp func_0205
.go:
    xor a
    ret
    .assert $ <= $5610

    .org $5610
func_08_5610:
    push af
    call func_0176
    ld [progress_stage], a
    pop af
    ret
    .assert $ <= $561F

; Effect objects 0x05 at the four places of set A / 4, until no record is
; free.
    .org $561F
func_08_561f:
    add a, a
    ld hl, object22_effect_positions
    rst $10
    ld b, h
    ld c, l
    ld e, 4
.effect:
    call func_3ac6
    ret nz
    ld [hl], $05
    ld a, l
    add a, obj_y - obj_id
    ld l, a
    ld a, [bc]
    inc bc
    ld [hl+], a
    inc l
    ld a, [bc]
    inc bc
    ld [hl], a
    dec e
    jr nz, .effect
    ret
    .assert $ <= $563F

    .org $563F
object22_effect_positions:
    .db $18, $48, $18, $58, $28, $48, $28, $58
    .db $18, $40, $18, $60, $28, $40, $28, $60
    .assert $ == $564F
object22_scripts:
    .dw $4DF7, $4DF7, $4DF7, $4DF7, $4DF7, $4DF7, $4DF7, $4DF7, $4DF7, $4DFA, $4E87
    .assert $ == $5665

; Id 0x23: steps on sub_state, state stays 0.
func_08_5665:
    call object23_variant
    rst $00
    .dw func_08_566d, func_08_569e
    .assert $ == $566D

; Text group 0x08; param = sub_id's high nibble, the script by both; local_3e
; = 1 from progress_stage 9 on. The script's first frame follows.
func_08_566d:
    call func_23a0
    ld a, $08
    call func_24f5
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    swap a
    and $0F
    inc e
    ld [de], a
    ld hl, object23_script_tables
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    dec e
    ld a, [de]
    and $0F
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld a, [progress_stage]
    cp 9
    sbc a, a
    inc a
    ld e, scripted_object + obj_local_3e
    ld [de], a
    jr func_08_569e
    .assert $ <= $569E

    .org $569E
func_08_569e:
    call func_250c
    jp c, func_3ad9
    ret
    .assert $ == $56A5

object23_script_tables:
    .dw .list_0, .list_0, .list_0, .list_0, .list_4
    .assert $ == $56AF
; The second list is the first one's last word.
.list_0:
    .dw $4EA9, $4EAD
.list_4:
    .dw $4EA5
    .assert $ == $56B5
