; Id 0x69, the tile-wave event: once the room above has been left through
; its hole, something falls onto a fixed cell, the screen flashes and
; shakes, the cells of a list turn one by one and a trailer turns them
; again behind; then the game moves one floor up, at once when the faller
; or the impact has no record, after the first pass when the trailer has
; none.
    .include "shared_names.inc"
    .bank $09

    .org $591D
func_09_591d:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw tile_wave_controller, tile_wave_faller, tile_wave_companion
    .dw tile_wave_impact, tile_wave_trailer
    .assert $ == $592B
tile_wave_controller:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .start, tile_wave_impact_wait, tile_wave_flash, tile_wave_walk
    .assert $ == $5937
.start:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw tile_wave_check, tile_wave_begin
    .assert $ == $593F
; Placed with the landing cell in y and the variant in x.
tile_wave_check:
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    ld b, l
    ld e, scripted_object + obj_x
    ld a, [de]
    ld e, scripted_object + obj_param
    ld [de], a
    push hl
    ld hl, tile_wave_trigger_rooms
    rst $10
    ld a, [hl]
    pop hl
    ld l, a
    bit 6, [hl]
    jp z, func_3ad9
    ld l, b
    set 6, [hl]
    call func_23a0
    ld a, $F0
    call func_0c74
    ld a, $FF
    ld [music_playing], a
    ld a, $80
    ld [freeze_flags], a
    jr tile_wave_begin
tile_wave_no_trailer:
    jp tile_wave_alone
    .assert $ <= $5976

    .org $5976
; The room above each variant's room, in the same map group.
tile_wave_trigger_rooms:
    .db $7E, $7F, $88, $89
    .assert $ == $597A
; The hittable records are hidden again on every frame of a fade.
tile_wave_begin:
    call func_09_5ae0
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    inc e
    xor a
    ld [de], a
    call func_3ac6
    jp nz, func_09_5a0a
    ld [hl], $69
    inc l
    ld [hl], 1
    ld l, scripted_object + obj_y
    ld e, scripted_object + obj_y
    ld a, [de]
    jp func_2076
    .assert $ == $599D

tile_wave_impact_wait:
    ld a, [tile_wave_progress]
    inc a
    ret nz
    call func_239b
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, tile_wave_cell_lists
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_script_pointer
    ld [de], a
    ld a, [hl]
    inc e
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, $14
    ld [de], a
    ld e, scripted_object + obj_counter2
    ld a, 3
    ld [de], a
    call func_313b
    .assert $ == $59C0
; The shake is started again every frame.
tile_wave_flash:
    ld a, $3C
    call func_24a7
    call func_2387
    ret nz
    ld [hl], $14
    inc l
    dec [hl]
    jp nz, func_313b
    call func_239b
    call func_3110
    call func_3ac6
    jr nz, tile_wave_no_trailer
    ld [hl], $69
    inc l
    ld [hl], 4
    ld l, scripted_object + obj_counter
    ld [hl], $84
    ld l, scripted_object + obj_script_pointer
    ld e, l
    ld a, [de]
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl], a
    .assert $ == $59EC
; One sound more than cells: the read that finds the end has one too.
tile_wave_walk:
    ld a, $3C
    call func_24a7
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2387
    ret nz
    ld [hl], 8
    ld a, $7A
    call func_0c74
    ld b, $D6
    call func_09_5af7
    ret nz
    jp tile_wave_pass_end
    .assert $ == $5A0A

; One floor up, to the cell the hole left in room_vars. Also where the
; event lacks a record to go on (the faller or the impact, or after the
; first pass the trailer): it ends there, and play is not left frozen.
func_09_5a0a:
    ld hl, section_floor
    inc [hl]
    call func_2d65
    ld hl, warp_dest_room
    ld [hl-], a
    ld a, [map_group]
    or $80
    ld [hl+], a
    inc l
    ld [hl], 0
    inc l
    ld a, [room_vars + $10]
    ld [hl+], a
    ld [hl], 3
    call func_1956
    res 4, [hl]
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    jr tile_wave_gone
tile_wave_landed:
    ld a, 1
    ld [tile_wave_progress], a
tile_wave_gone:
    jp func_3ad9
    .assert $ <= $5A3D

    .org $5A3D
tile_wave_faller:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .start, tile_wave_falling
    .assert $ == $5A45
; With no record free it falls alone.
.start:
    call func_239b
    call func_15e9
    call func_2130
    ld e, scripted_object + obj_z
    ld [de], a
    call func_1df1
    call func_3ac6
    ret nz
    ld [hl], $69
    inc l
    ld [hl], 2
    ld a, h
    ld e, scripted_object + obj_script_pointer + 1
    ld [de], a
    jp func_21fd
    .assert $ == $5A64
; The companion is a frame behind: it is copied before the move.
tile_wave_falling:
    ld e, scripted_object + obj_script_pointer + 1
    ld a, [de]
    and a
    jr z, .fall
    ld h, a
    ld l, scripted_object + obj_y_fraction
    ld e, l
    ld b, 6
    call func_045b
.fall:
    ld c, 8
    call func_1f04
    ret nz
    ld bc, $6903
    call func_24b1
    jr nz, func_09_5a0a
    jr tile_wave_landed
    .assert $ <= $5A86

    .org $5A86
tile_wave_companion:
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    jr nz, .run
    inc a
    ld [de], a
    call func_15e9
    call func_1e30
.run:
    ld a, [tile_wave_progress]
    and a
    jp nz, func_3ad9
    jp func_25b8
    .assert $ <= $5A9F

    .org $5A9F
tile_wave_impact:
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    jr nz, .run
    inc a
    ld [de], a
    call func_15e9
    call func_1e30
    ld a, $5C
    call func_0c74
.run:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    ret nz
    dec a
    ld [tile_wave_progress], a
    call func_2054
    ld c, a
    ld a, $D5
    call func_3a52
    jp func_3ad9
    .assert $ <= $5ACC

    .org $5ACC
; No states and no graphics: it follows the controller's list.
tile_wave_trailer:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2387
    ret nz
    ld [hl], 8
    ld b, $D7
    call func_09_5af7
    ret nz
    jp func_09_5a0a
    .assert $ == $5AE0

; Every hittable record in use is hidden and given up; enemy_count stays.
func_09_5ae0:
    ld h, high(object_records)
.page:
    ld l, hittable_object
    ld a, [hl]
    and a
    call nz, func_09_5aef
    inc h
    bit 5, h
    jr z, .page
    ret
    .assert $ == $5AEF
func_09_5aef:
    xor a
    ld l, hittable_object + obj_draw_flags
    ld [hl], a
    ld l, hittable_object
    ld [hl], a
    ret
    .assert $ == $5AF7

; Tile B at the next cell of the list; Z only at its end, which stays put.
; C, the cell, is never 0 and survives the tile change: NZ after it.
func_09_5af7:
    ld e, scripted_object + obj_script_pointer
    ld h, d
    ld l, e
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    and a
    ret z
    ld c, a
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld a, b
    call func_3a52
    or c
    ret
    .assert $ == $5B0D

tile_wave_cell_lists:
    .dw .list_0, .list_1, .list_2, .list_3
; Cells by variant, each list ended by 0.
.list_0:
    .db $34, $44, $43, $45, $42, $46, $41, $47, $53, $55, $52, $31, $37, $21, $27, $28
    .db $11, $17, $18, $51, $62, $61, $64, $66, $67, $68, $74, $73, $75, $72, $76, $71
    .db $77, $81, $82, $83, $84, $85, $86, $87, $88
    .db $00
.list_1:
    .db $27, $37, $36, $47, $38, $46, $48, $35, $39, $3A, $4A, $49, $59, $58, $57, $56
    .db $45, $44, $55, $54, $2A, $1A, $1B, $53, $63, $64, $4B, $5B, $5A, $1C, $2C, $3C
    .db $6A, $69, $68, $67, $66, $62, $76, $77, $6B, $5C, $6C, $7C, $7B, $7A, $79, $78
    .db $72, $73, $74
    .db $00
.list_2:
    .db $37, $47, $57, $46, $56, $66, $67, $48, $58, $68, $45, $55, $65, $49, $59, $69
    .db $64, $54, $44, $34, $5A, $6A, $6B, $5B, $4B, $7B, $7A, $79, $5C, $6C, $7C, $74
    .db $73, $63, $53, $43, $77, $78, $3A, $2A, $1A, $33, $23, $22, $32, $42, $52, $62
    .db $72, $24, $14, $13, $03, $02, $12, $04, $05, $3B, $2B, $1B, $0B, $2C, $3C, $4C
    .db $0A, $09, $08, $0C, $1C, $06, $07
    .db $00
.list_3:
    .db $79, $89, $88, $99, $8A, $87, $97, $98, $9A, $9B, $8B, $76, $86, $9C, $9D, $8D
    .db $7D, $6D, $5D, $2D, $2C, $2A, $29, $4D, $3D, $4C, $4A, $3C, $3B, $49, $38, $3A
    .db $39, $75, $85, $65, $95, $84, $94, $27, $26, $24
    .db $00
    .assert $ == $5BE6

    .org $5EED
; No record for the trailer: the first pass runs all the same, and a
; sub_state of 1 (0 in the later states) marks that none will end the event.
tile_wave_alone:
    call func_23a0
    jp tile_wave_walk
; The first pass is over: the trailer ends the event behind it, or with none
; the controller does. In free room: the event's room is full.
tile_wave_pass_end:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    jp z, func_3ad9
    jp func_09_5a0a
    .assert $ <= $5EFD
