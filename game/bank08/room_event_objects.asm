; Id 0x12, six small room objects by sub_id (the section entry marker,
; three carriers of fixed scripts, the room-clear watcher and the relay of
; the player-side object 0x29), and id 0x13, the tile guard that counts
; itself as a creature.
    .include "shared_names.inc"
    .bank $08

    .org $414F
func_08_414f:
    call sub_id_below_6
    rst $00
    .dw .marker, .script_1, .script_2, .script_3, .room_clear, .relay
    .assert $ == $415F

; Made on room entry: it lives only when the room was entered by a
; transition with bit 1 set and the character stands low enough.
.marker:
    call func_23b9
    jr nz, .touch
    ld a, [screen_transition]
    bit 1, a
    jp z, func_3ad9
    ld a, [first_character_record + obj_y]
    cp $78
    jp c, func_3ad9
    call func_239b
    ld a, 8
    call func_248d
    call func_2d17
    ld a, [room_section]
    cp 7
    jr nz, .section_8
    ld a, 5
    ld [toggle_flags], a
.section_8:
    cp 8
    jr nz, .touch
    ld a, 1
    ld [toggle_flags + 2], a
.touch:
    call func_1bf4
    ret nc
    ld a, [room_section]
    ld hl, section_text_table
    rst $10
    ld c, [hl]
    ld b, $02
    call func_184b
    call func_10ce
    jp func_3ad9
    .assert $ <= $41AE

; The text entry of group 0x02 by room section.
    .org $41AE
section_text_table:
    .db $00, $01, $02, $03, $04, $05, $06, $07, $08, $09, $0A, $00, $00, $00, $00, $00
    .assert $ == $41BE

; Only during normal play, set-up included.
func_08_414f.script_1:
    call func_268f
    call func_23b9
    jr nz, func_08_414f.run
    call func_239b
    ld hl, $466C
    call func_24fe
func_08_414f.run:
    call func_250c
    ret nc
    jp func_3ad9
    .assert $ <= $41D9

    .org $41D9
func_08_414f.script_2:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_414f.start, func_08_414f.run, func_08_414f.solid
func_08_414f.start:
    call func_239b
    ld hl, $4672
    call func_24fe
    jr func_08_414f.run
; State 2 is set by the script.
func_08_414f.solid:
    call func_261d
    jr func_08_414f.run
    .assert $ == $41F3

func_08_414f.script_3:
    call func_23b9
    jr nz, func_08_414f.run
    call func_239b
    ld hl, $4680
    call func_24fe
    jr func_08_414f.run
    .assert $ == $4203

; Once no creature is left: sound, the room's bit 7, and tiles 0x40-0x43
; replaced from cell 0xAF down to cell 0x01, each with an effect. The
; record is deleted in the next frame, when it finds the bit set.
func_08_414f.room_clear:
    call func_268f
    call func_1956
    rlca
    jp c, func_3ad9
    ld a, [enemy_count]
    and a
    ret nz
    ld a, [hl]
    or $80
    ld [hl], a
    ld a, $4D
    call func_0c74
    ld hl, room_tile_map + $AF
    .assert $ == $421E
func_08_414f.scan:
    ld a, [hl]
    sub $40
    cp 4
    ld c, l
    call c, func_08_414f.replace
    dec l
    jp nz, func_08_414f.scan
    ret
    .assert $ == $422C
; A = tile - 0x40, C = the cell; BC and HL kept.
func_08_414f.replace:
    push hl
    push bc
    ld hl, room_clear_tile_table
    rst $10
    ld a, [hl]
    call func_3a52
    call func_08_414f.effect
    pop bc
    pop hl
    ret
    .assert $ == $423C
room_clear_tile_table:
    .db $46, $47, $44, $45
; The effect at the centre of cell C; nothing when no record is free.
func_08_414f.effect:
    call func_3ac6
    ret nz
    ld [hl], $05
    ld l, scripted_object + obj_y
    jp func_2077
    .assert $ == $424B

; Waits for the fixed player-side record 0xDD00 to be free, hands it the
; position and link, and is deleted in the next frame.
func_08_414f.relay:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_414f.relay_setup, func_08_414f.relay_wait, func_3ad9
func_08_414f.relay_setup:
    call func_239b
    call func_15e9
    call func_1e27
func_08_414f.relay_wait:
    ld a, [relay_object_record]
    and a
    ret nz
    ld hl, relay_object_record
    ld [hl], 1
    inc l
    ld [hl], $29
    call func_21fd
    ld h, d
    ld l, scripted_object + obj_related_object
    ld a, [hl+]
    ld [relay_object_record + obj_related_object], a
    ld a, [hl]
    ld [relay_object_record + obj_related_object + 1], a
    jp func_239b
    .assert $ <= $427E

; The guard keeps its cell in script_pointer's first byte and the hidden
; tile in the second; it writes the room tile map only.
    .org $427E
func_08_427e:
    call func_2697
    call func_268f
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .hide, .hiding, .watching, .delay
.hide:
    call func_239b
    call func_2054
    ld h, d
    ld l, scripted_object + obj_script_pointer
    ld [hl+], a
    ld c, a
    ld b, high(room_tile_map)
    ld a, [bc]
    ld [hl], a
    ld a, $1D
    ld [bc], a
    ld hl, enemy_count
    inc [hl]
    ret
.hiding:
    ld a, [enemy_count]
    ld b, a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp b
    ret c
    call func_239b
    ld l, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld c, a
    ld b, high(room_tile_map)
    ld a, [hl]
    ld [bc], a
    ret
.watching:
    ld h, d
    ld l, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld c, a
    ld b, high(room_tile_map)
    ld a, [bc]
    cp [hl]
    ret z
    call func_239b
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    ret
.delay:
    call func_2387
    ret nz
    xor a
    ld [enemy_count], a
    jp func_3ad9
    .assert $ <= $42D9
