; Id 0x76: three characters of the second character's event (kind 0x0C):
; a first arrangement that talks and may take the player's item 0x03,
; then leaves up and to the right; a second arrangement once the event is
; over. The scripts do the talking; the handler places, drops and ends.
    .include "shared_names.inc"
    .bank $09

    .org $7326
func_09_7326:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $732A
    .dw .start, trio_first, trio_leaving, trio_second
    .assert $ == $7332
; Gone for good with flag 0x28; bit 6 of the event byte wins over the
; event's own conditions.
.start:
    call func_239b
    ld a, $28
    call func_30c7
    jp nz, func_3ad9
    ld a, [character_event_flags + 3]
    bit 6, a
    jr z, .first
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 3
    call func_09_745b
    ld hl, trio_scene_tables + $18
    call trio_place
    ld hl, trio_scene_tables + $0C
    call trio_script
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $1F
    ld hl, trio_scene_tables + $1E
    rst $10
    ld a, [hl]
    jp func_25cb
.first:
    ld a, [second_character_record + obj_id]
    cp $0C
    jp nz, func_3ad9
    ld a, [companion_id]
    cp $0C
    jp z, func_3ad9
    ld a, [character_event_flags + 3]
    bit 5, a
    jp z, func_3ad9
    bit 4, a
    jp nz, func_3ad9
    call func_09_745b
    ld hl, trio_scene_tables + $12
    call trio_place
    ld hl, trio_scene_tables
    call trio_script
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $1F
    call z, func_09_743e
    ld a, $78
    ld [item_use_delay], a
    ret

; y, x from the pair table at HL by character.
trio_place:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $1F
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_x
    ld [de], a
    ret

; The script of the word table at HL by character.
trio_script:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $1F
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp func_24fe

; Nothing while the screen scrolls or the room changes; bit 3 of the
; event byte sends them away.
trio_first:
    ld a, [screen_transition]
    and $0E
    ret nz
    call func_2686
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $1F
    call z, func_09_743e
    ld a, [character_event_flags + 3]
    bit 3, a
    jr z, trio_tail
    call func_239b
    ld hl, trio_scene_tables + 6
    jp trio_script

; Off at the bottom of their way (y 0x80 or more); character 1 ends the
; frozen scene.
trio_leaving:
    ld c, $40
    call func_1f04
    ld e, scripted_object + obj_local_37
    ld a, 0
    jr z, .ground
    inc a
.ground:
    ld [de], a
    call func_25b8
    call func_229b
    call func_250c
    ld e, scripted_object + obj_y
    ld a, [de]
    rlca
    ret nc
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $1F
    cp 1
    jp nz, func_3ad9
    xor a
    ld [text_box_open], a
    ld [freeze_flags], a
    ld [cutscene_active], a
    jp func_3ad9
    .assert $ <= $7411

; The tail of both arrangements stands at 7411; the bytes before it are
; not known.
    .org $7411
; In the air they draw in front with ground effects; local_37 tells the
; scripts.
trio_tail:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld c, $40
    call func_1f04
    ld e, scripted_object + obj_local_37
    ld a, 0
    jr z, .ground
    call func_1df1
    ld e, scripted_object + obj_local_37
    ld a, 1
.ground:
    ld [de], a
    jp func_250c

trio_second:
    ld a, [screen_transition]
    and $0E
    ret nz
    call func_2686
    jr trio_tail
    .assert $ <= $743E

; Character 0: whether the player has item 0x03, and the taking of it when
; the script asks.
    .org $743E
func_09_743e:
    ld e, scripted_object + obj_local_38
    xor a
    ld [de], a
    ld a, [item_03_count]
    and a
    jr z, .take
    ld a, 1
    ld [de], a
.take:
    ld e, scripted_object + obj_local_39
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
    ld [item_03_count], a
    jp func_17b1
    .assert $ <= $745B

; Texts of group 0x21.
    .org $745B
func_09_745b:
    call func_15e9
    call func_26ac
    call func_2686
    ld h, d
    ld l, scripted_object + obj_radius_y
    ld [hl], 6
    inc l
    ld [hl], 6
    ld l, scripted_object + obj_speed
    ld [hl], $32
    ld a, $21
    jp func_24f5
    .assert $ <= $7477

    .org $7477
; First, leaving and second scripts; first and second places; the second
; arrangement's animations.
trio_scene_tables:
    .dw $6F5C, $6FA6, $6FCC
    .dw $6FF4, $7001, $7013
    .dw $702C, $7034, $703C
    .db $38, $58, $38, $68, $28, $48
    .db $38, $48, $38, $58, $58, $48
    .db $02, $02, $00
    .assert $ == $7498
