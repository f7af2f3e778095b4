; Id 0x1A, the record of page DF that goes with event_countdown: a short
; flash at the controlled character when it is made, then a mark at the
; character's feet each time one is asked for (sub_id bit 0), two slots of
; them shown in turn, until the countdown is over. It runs on sub_state;
; its state stays 0, so it runs while the game is paused too.
    .include "shared_names.inc"
    .bank 7

    .org $62A2
func_07_62a2:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $62A6
object1a_state_table:
    .dw func_07_62ac, func_07_62bf, func_07_62df

func_07_62ac:
    call func_07_497b
    call func_23aa
    ld hl, first_character_record + obj_y
    call func_222f
    xor a
    call func_07_49ca
    jp func_1e15
    .assert $ == $62BF

; The flash: every frame the next palette and both flips toggled, until
; its animation reaches the end marker (bit 7).
func_07_62bf:
    call func_07_49c1
    call func_07_631b
    ld a, [hl]
    inc a
    and $FB
    xor $60
    ld [hl-], a
    ld [hl], a
    bit 7, b
    ret z
    ld a, $0B
    ld [hl+], a
    ld [hl], a
    ld l, player_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
    call func_1e39
    jp func_23aa
    .assert $ == $62DF

; The marks: slot A (local_30-33) on even counts, B (local_34-37) on odd
; ones. A slot shows step 0 once, steps 1 and 2 twice each, and is freed
; on its sixth visit.
func_07_62df:
    call func_2b2f
    jp z, func_2c29
    call func_07_632e
    call func_2391
    bit 0, [hl]
    ld l, player_object + obj_local_30
    jr z, .slot
    ld l, player_object + obj_local_34
.slot:
    bit 7, [hl]
    jp z, func_1e39
    inc [hl]
    ld a, [hl]
    cp $82
    jr nz, .show
    ld [hl], $80
    inc l
    inc [hl]
    ld a, [hl]
    dec l
    cp $03
    jr nz, .show
    xor a
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    jp func_1e39
.show:
    jp func_07_62df.place
    .assert $ <= $631B

    .org $631B
; tile_base = anim_param AND 0x7F; B = anim_param, HL = attributes.
func_07_631b:
    ld h, d
    ld l, player_object + obj_anim_param
    ld a, [hl]
    ld b, a
    and $7F
    ld l, player_object + obj_tile_base
    ld [hl-], a
    ret
    .assert $ <= $632E

    .org $632E
; A request (sub_id bit 0) takes the first free slot at the character's
; feet; with both in use it is lost. The request byte is cleared anyway.
func_07_632e:
    ld h, d
    ld l, player_object + obj_sub_id
    bit 0, [hl]
    ret z
    ld [hl], $00
    ld l, player_object + obj_local_30
    bit 7, [hl]
    jr z, .free
    ld l, player_object + obj_local_34
    bit 7, [hl]
    ret nz
.free:
    ld a, $80
    ld [hl+], a
    xor a
    ld [hl+], a
    ld a, [first_character_record + obj_y]
    add a, $05
    ld [hl+], a
    ld a, [first_character_record + obj_x]
    ld [hl], a
    ret
    .assert $ == $6351

; The tail of the marks, in the free room past the reaction table: the
; slot at HL shown at its place with the animation of its step.
    .org $7AB0
func_07_62df.place:
    inc l
    ld a, [hl+]
    inc a
    ld c, a
    ld a, [hl+]
    ld e, player_object + obj_y
    ld [de], a
    ld a, [hl]
    ld e, player_object + obj_x
    ld [de], a
    ld a, c
    call func_07_49ca
    call func_1e15
    jp func_07_631b
    .assert $ <= $7AD0
