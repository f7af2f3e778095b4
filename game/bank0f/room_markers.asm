; Three small scripted ids of the bank: 0xCF, a decoration at one of three
; fixed places; 0xD0, the second character's one-time trigger lines; 0xD1,
; which sets the respawn point and then only runs its script.
    .include "shared_names.inc"
    .bank $0F

    .org $75CF
func_0f_75cf:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $75D3
    .dw fixed_decoration_setup, fixed_decoration_idle
    .assert $ == $75D7

fixed_decoration_setup:
    call func_239b
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, fixed_decoration_places
    rst $18
    ld e, scripted_object + obj_y
    ld a, [hl+]
    ld [de], a
    ld e, scripted_object + obj_x
    ld a, [hl]
    ld [de], a
    jp func_1e27
    .assert $ == $75EF

; y, x by sub_id.
fixed_decoration_places:
    .db $18, $5C
    .db $40, $40
    .db $38, $88
    .assert $ == $75F5

fixed_decoration_idle:
    jp func_25b8
    .assert $ == $75F8

func_0f_75f8:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $75FC
    .dw trigger_line_wait, trigger_line_start, trigger_line_watch
    .assert $ == $7602

; The checks come a frame after the record is made.
trigger_line_wait:
    ld a, 1
    ld [de], a
    ret
    .assert $ == $7606

; Without a second character the kind and the bit are not asked: the line
; is watched all the same.
trigger_line_start:
    ld a, 2
    ld [de], a
    ld a, [second_character_record + obj_enabled]
    and a
    jr z, .once
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    srl a
    cp 3
    jr c, .kind
    ld a, 2
.kind:
    add a, $0B
    ld hl, second_character_record + obj_id
    cp [hl]
    jp nz, func_3ad9
    ld a, [de]
    ld hl, trigger_line_bits
    rst $10
    ld a, [hl]
    ld hl, second_character_trigger_bits
    call func_0205
    jp nz, func_3ad9
    ld a, [controlled_object_page]
    rrca
    jr nc, .once
    ld a, [de]
    cp 2
    jr nz, .text
    ld [second_character_button_lock], a
.text:
    ld a, [de]
    ld hl, trigger_line_texts
    rst $18
    ld a, [hl+]
    ld c, a
    ld b, [hl]
    call func_184b
.once:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    jp z, func_3ad9
    cp 5
    jp z, func_3ad9
    ret
    .assert $ <= $765B

    .org $765B
trigger_line_watch:
    ld a, [second_character_record + obj_enabled]
    and a
    ret z
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $7664
    .dw trigger_line_below, trigger_line_above, trigger_line_gone, trigger_line_above_moved
    .dw trigger_line_below, trigger_line_gone, trigger_line_above
    .assert $ == $7672

trigger_line_below:
    call func_0f_7695
    ret nc
    jr trigger_line_fire
trigger_line_remove:
    jp func_3ad9
    .assert $ <= $767C

    .org $767C
trigger_line_above_moved:
    ld a, [second_character_record + obj_local_38]
    and a
    ret z
    .assert $ == $7681
trigger_line_above:
    call func_0f_7695
    ret c
trigger_line_fire:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, trigger_line_bits
    rst $10
    ld a, [hl]
    ld hl, second_character_trigger_bits
    call func_020e
    .assert $ == $7693
trigger_line_gone:
    jr trigger_line_remove
    .assert $ == $7695

; Carry when the line lies above the second character.
func_0f_7695:
    ld e, scripted_object + obj_y
    ld a, [de]
    ld hl, second_character_record + obj_y
    cp [hl]
    ret
    .assert $ == $769D

; 0x769D-0x76C7 hold a routine and two tables that nothing enters; left out.
; Tails of the bosses' fight start take their place (boss_common, large_foe).

    .org $76C8
; Text of each sub_id: entry, then group.
trigger_line_texts:
    .db $0D, $20, $0E, $20, $21, $21, $22, $21, $18, $22, $17, $22, $18, $22
    .assert $ == $76D6
trigger_line_bits:
    .db 0, 1, 2, 3, 4, 5, 4
    .assert $ == $76DD

func_0f_76dd:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $76E1
    .dw respawn_setter_setup, func_250c
    .assert $ == $76E5

respawn_setter_setup:
    ld a, 1
    ld [de], a
    ld c, a
    ld e, a
    ld hl, $5D0D            ; func_01_5d0d: respawn preset C
    call func_008a
    ld hl, $4B17
    jp func_24fe
    .assert $ <= $76F7
