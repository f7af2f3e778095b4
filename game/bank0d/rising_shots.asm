; Id 0x52: shots that rise out of the cells of one of four lists and fly
; at the character. A spawner (sub_id 0-3) makes a counted child on the
; next cell of its list 120 frames after it starts and then every 60, and
; goes in the frame it makes the last one; a cell whose child finds no free
; record gets none. A child (sub_id bit 7, low nibble its tile) changes its
; cell's tile, rises 3.5 pixels, waits 15 frames and flies straight until
; the room is solid under it. Anything that touches it bursts it.
    .include "shared_names.inc"
    .bank $0D

    .org $6562
func_0d_6562:
    jr z, .run
    cp 3
    ret c                   ; status 1 or 2
    jp func_0d_661c
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $656E
    .dw func_0d_6586, func_0d_6595, func_0d_65e2, func_0d_65e2
    .dw func_0d_65e2, func_0d_65e2, func_0d_65e2, func_0d_65e2
    .dw func_0d_65e3, func_0d_65f0, func_0d_6608, func_0d_6614
    .assert $ == $6586

func_0d_6586:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    bit 7, a
    jr z, .spawner
    ld a, $46
    jp start_behaviour
.spawner:
    jp step_state
    .assert $ == $6595

func_0d_6595:
    inc e                   ; sub_state
    ld a, [de]
    rst $00
    .assert $ == $6598
    .dw func_0d_659c, func_0d_65b8
    .assert $ == $659C

func_0d_659c:
    ld h, d
    ld l, e
    inc [hl]                ; sub_state 1
    inc l
    ld [hl], $78            ; counter
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    ld hl, riser_cell_list_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ld e, hittable_object + obj_param
    ld [de], a              ; the children's sub_id
    .assert $ == $65B0
func_0d_65b0:
    ld e, hittable_object + obj_local_30
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ret
    .assert $ == $65B8

func_0d_65b8:
    call count_down
    ret nz
    ld [hl], $3C
    ld l, hittable_object + obj_local_30
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ld c, a                 ; the cell
    call func_0d_65b0
    push hl
    ld b, $52
    call new_enemy
    jr nz, .none
    ld e, hittable_object + obj_param
    ld a, [de]
    ld [hl], a              ; its sub_id
    ld l, hittable_object + obj_y
    call func_2077
.none:
    pop hl
    ld a, [hl]
    and a
    ret nz
    jr func_0d_6621         ; the list is done
    .assert $ <= $65E2

    .org $65E2
func_0d_65e2:
    ret

func_0d_65e3:
    ld h, d
    ld l, e
    inc [hl]                ; state 9
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    call func_0d_6627
    jp func_1e03
    .assert $ == $65F0

; Half a pixel up a frame, from the ground to 0xFC80.
func_0d_65f0:
    ld h, d
    ld l, hittable_object + obj_z_fraction
    ld a, [hl]
    sub $80
    ld [hl+], a
    ld a, [hl]
    sbc a, 0
    ld [hl], a
    cp $FD
    jr nc, .tick
    ld l, e
    inc [hl]                ; state 10
    inc l
    inc l
    ld [hl], $0F            ; counter
.tick:
    jp func_275f
    .assert $ == $6608

func_0d_6608:
    call count_down
    jr nz, func_0d_65f0.tick
    ld l, e
    inc [hl]                ; state 11
    call angle_toward
    jr func_0d_65f0.tick
    .assert $ == $6614

func_0d_6614:
    call func_1fdb
    call func_14b5
    jr nc, func_0d_65f0.tick
    .assert $ == $661C
func_0d_661c:
    ld b, $06
    call func_24af
    .assert $ == $6621
func_0d_6621:
    call func_249f
    jp func_2e28
    .assert $ == $6627

func_0d_6627:
    call func_2054
    ld c, a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and $0F
    ld hl, riser_tile_table
    rst $10
    ld a, [hl]
    jp func_3a52
    .assert $ == $6638

; The new tile of a child's cell, by its sub_id's low nibble.
riser_tile_table:
    .db $A0, $F3, $F4, $4C, $A4
    .assert $ == $663D
riser_cell_list_table:
    .dw riser_cell_list_0, riser_cell_list_1, riser_cell_list_2, riser_cell_list_3
    .assert $ == $6645
; The children's sub_id, then the cells in spawn order up to a 0.
riser_cell_list_0:
    .db $82
    .db $34, $66, $44, $56, $54, $46, $64, $36, $35, $65, $45, $55
    .db $00
    .assert $ == $6653
riser_cell_list_1:
    .db $82
    .db $19, $59, $7C, $79, $76, $73, $93
    .db $00
    .assert $ == $665C
riser_cell_list_2:
    .db $80
    .db $57, $46, $54, $66, $37, $77, $48, $68, $5A, $5B, $27, $87, $45, $69, $65, $49
    .db $53, $36, $78, $38, $76, $44, $6A, $64, $4A, $55, $59, $47, $67, $56, $58
    .db $00
    .assert $ == $667D
riser_cell_list_3:
    .db $80
    .db $36, $76, $38, $78, $44, $64, $4A, $6A, $26, $88, $75, $39, $35, $79, $43, $6B
    .db $63, $4B, $37, $87, $77, $27, $53, $34, $7A, $74, $3A, $28, $86, $5B
    .db $00
    .assert $ == $669D
