; Id 0xB6, the growth spot (sub_id = the spot 0-15): sown with item 0x34
; on tile 0xE0, grown once its defeat tally reaches 0x28, struck, it leaps
; at the player object and gives a reward drawn by the spot's weights and
; the reward points; then the spot's cells are cleared in nine steps.
    .include "shared_names.inc"
    .bank $0A

    .org $469D
func_0a_469d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, func_0a_4723, growth_answer, growth_grown, growth_leap, growth_draw, growth_status, growth_clearing

; Every frame until it leaves: param = the spot.
.setup:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    inc e
    ld [de], a
    ld c, a
    ld hl, spot_flags
    call func_0205          ; sown?
    jp nz, growth_sown
    ld e, scripted_object + obj_local_3c
    ld a, [de]
    and a
    jr nz, .tile
    ld a, $28
    call func_236b          ; item 0x28 equipped?
    jr nz, .tile
    ld a, $A2               ; the hint, once per record
    ld [de], a
    call func_0c74
.tile:
    call func_1432
    cp $E0
    ret nz
    call func_239b          ; state 1
    ld a, $0A
    call func_248d
    ld e, scripted_object + obj_local_31
    jp func_1af2
; The answer: the first choice sows.
growth_answer:
    ld a, [text_box_params + 1]
    and a
    jr z, .sow
    ld h, d
    ld l, scripted_object + obj_state
    dec [hl]                ; asked again
    ret
.sow:
    call func_1432          ; L = the cell
    ld c, l
    ld a, $F5
    call func_3a52
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, spot_flags
    call func_020e
    ld a, [de]
    ld hl, defeat_tally
    rst $10
    ld [hl], 0
    ld hl, item_34_count
    ld a, [hl]
    sub 1
    daa
    ld [hl], a
    ld a, $5E
    call func_0c74
    jp func_3ad9

    .assert $ <= $4723

    .org $4723
func_0a_4723:
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
    ld a, [item_34_count]
    and a
    ld bc, $3509            ; nothing to sow
    jr z, .open
    call func_239b          ; state 2
    ld bc, $3500
.open:
    jp func_184b

; Sown: gone until grown; grown, it waits for a secondary record.
growth_sown:
    ld a, c
    ld hl, defeat_tally
    rst $10
    ld a, [hl]
    cp $28
    jp c, func_3ad9         ; not grown yet
    call func_3ea7
    ret nz                  ; tried again next frame
    ld [hl], $17
    inc l
    ld [hl], 1
    ld l, secondary_object + obj_related_object
    ld [hl], scripted_object
    inc l
    ld [hl], d
    ld h, d                 ; drawn 8 up and 8 right of the spot
    ld l, scripted_object + obj_y
    ld e, scripted_object + obj_local_37
    ld a, [hl]
    ld [de], a
    sub 8
    ld [hl+], a
    inc l
    inc e
    ld a, [hl]
    ld [de], a
    add a, 8
    ld [hl], a
    ld a, 4
    call func_248d
    ld l, scripted_object + obj_sub_id
    ld [hl], $0A            ; the grown form's picture
    ld l, scripted_object + obj_state
    ld [hl], 3
    call func_15e9
    jp func_1e30            ; draw_flags 0x83

    .assert $ <= $4797

    .org $4797
growth_leap:
    ld a, [player_defeated]
    and a
    jp nz, func_3ad9
    call func_1bee
    jr nc, .move
    call func_239b          ; state 5
    ld e, scripted_object + obj_draw_flags
    ld a, [de]
    res 7, a
    ld [de], a
    ld bc, $3501
    .assert $ == $47AF
    jp func_184b
    .inside $47B1
    .assert $ == $47B2
.move:
    call func_1fdb
    .inside $47B3
    .assert $ == $47B5
    ld c, $20
    jp func_1f04

; The first reward of the game is 4 and costs no points.
growth_draw:
    ld hl, growth_reward_flags
    bit 0, [hl]
    set 0, [hl]
    ld b, 4
    jr z, .reward
    ld hl, tile_points + 1
    ld a, [hl-]
    ld b, 0
    cp 2
    jr nc, .row
    rra
    ld a, [hl]
    rra                     ; the points / 2
    ld hl, growth_points_thresholds
.threshold:
    cp [hl]
    jr nc, .row
    inc hl
    inc b
    jr .threshold
.row:
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, growth_reward_weights
    rst $10
    ld a, [hl]
    rst $10                 ; the spot's block
    ld a, b
    add a, a
    add a, a
    add a, b
    add a, a
    rst $10                 ; its row
    call func_0440          ; B = the reward
    ld a, b
    cp 6
    jr nz, .not_6
    push bc
    ld a, $2F
    call func_1717
    jr nc, .health_kept
    ld hl, player_health_max
    ld a, [hl-]
    ld [hl], a
.health_kept:
    pop bc
    jr .points
.not_6:
    and a
    jr nz, .points
    ld hl, growth_reward_flags
    bit 1, [hl]
    set 1, [hl]
    jr z, .points
    inc b                   ; reward 0 comes once
.points:
    ld hl, tile_points
    ld a, [hl]
    sub 200
    ld [hl+], a
    ld a, [hl]
    sbc 0
    ld [hl], a
    jr nc, .points_kept
    xor a
    ld [hl-], a
    ld [hl], a
.points_kept:
.reward:
    ld a, b
    ld e, scripted_object + obj_sub_id
    ld [de], a
    ld hl, growth_reward_items
    rst $18
    ld a, [hl+]
    ld c, [hl]
    cp $2D
    jr nz, .give
    call func_17b9          ; a pick from list C
.give:
    call func_16eb
    ld hl, player_state_request
    ld [hl], 4
    inc l
    ld [hl], 1
    ld hl, first_character_record + obj_y
    ld bc, $F300
    call func_2232          ; above the player object's head
    call func_239b          ; state 6
    ld l, scripted_object + obj_draw_flags
    set 7, [hl]
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld a, $4C
    call nz, func_0c74
    call func_15e9          ; the reward's picture
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, growth_reward_texts
    rst $10
    ld c, [hl]
    ld b, $35
    jp func_184b
    .assert $ <= $4866

    .org $4866
; Text entries of group 0x35 by reward.
growth_reward_texts:
    .db $03, $04, $04, $04, $04, $04, $05, $06, $08, $07
    .assert $ == $4870

; Once the status bar shows the new money and health.
growth_status:
    ld hl, hud_counter_shown
    ld a, [money_bcd]
    cp [hl]
    ret nz
    inc hl
    ld a, [money_bcd + 1]
    cp [hl]
    ret nz
    ld a, [hud_health_shown]
    ld hl, player_health
    cp [hl]
    ret nz
    ld a, $91
    call func_0c74
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, growth_ground_groups
    rst $10
    ld a, [hl]
    push af
    sub $39
    ld [object_gfx_special_slot], a
    ld a, $3D
    call func_0602
    pop af
    cp $3D
    call nz, func_0602      ; other ground tiles
    ldh a, [active_object_page]
    ld d, a
    ld e, scripted_object + obj_local_37
    ld a, [de]
    ld e, scripted_object + obj_y
    ld [de], a
    ld e, scripted_object + obj_local_38
    ld a, [de]
    ld e, scripted_object + obj_x
    ld [de], a
    ld e, scripted_object + obj_draw_flags
    ld a, [de]
    res 7, a
    ld [de], a
    call func_2054          ; the cell
    ld h, high(room_collision_map)
    ld l, a
    xor a
    ld [hl], a
    inc l
    ld [hl], a
    ld a, l
    sub $11
    ld l, a
    xor a
    ld [hl+], a
    ld [hl], a
    dec l                   ; the cell above
    ld a, l
    and $0F
    add a, a
    ld c, a
    ld a, l
    and $F0
    ld l, a
    ld h, 0
    add hl, hl
    add hl, hl
    ld b, 0
    add hl, bc
    ld bc, room_bg_tiles
    add hl, bc
    ld e, scripted_object + obj_local_3a
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld bc, room_bg_attributes - room_bg_tiles
    add hl, bc
    ldh a, [$70]
    push af
    ld a, 3
    ldh [$70], a
    ld c, 4
.attribute_row:
    ld b, 4
.attribute:
    ld a, [hl]
    and $F0
    or $04                  ; palette 4, VRAM bank 0
    ld [hl+], a
    dec b
    jr nz, .attribute
    ld a, $1C
    rst $10
    dec c
    jr nz, .attribute_row
    pop af
    ldh [$70], a
    call func_239b          ; state 7, at once
    ld l, scripted_object + obj_counter
    ld [hl], 8

growth_clearing:
    ld e, scripted_object + obj_counter
    ld a, [de]
    and a
    jr z, .step
    dec a
    ld [de], a
    ret nz
.step:
    ld a, 8
    ld [de], a
    inc e
    ld a, [de]
    inc a
    ld [de], a
    cp 10
    jr nz, .frame
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, spot_flags
    call func_0218          ; free to sow again
    jp func_3ad9
.frame:
    ld hl, growth_clear_frames
    rst $10
    ld a, [hl]
    rst $10                 ; the step's tiles
    push hl
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    ld l, a
    inc e
    ld a, [de]
    ld h, a
    pop de
    ldh a, [$70]
    push af
    ld a, 3
    ldh [$70], a
    ld c, 4
.tile_row:
    ld b, 4
.tile:
    ld a, [de]
    inc de
    ld [hl+], a
    dec b
    jr nz, .tile
    ld a, $1C
    rst $10
    dec c
    jr nz, .tile_row
    pop af
    ldh [$70], a
    ld a, $29
    call func_05b6          ; the ground tiles
    ldh a, [active_object_page]
    ld d, a
    ld e, scripted_object + obj_counter2
    ld a, [de]
    add a, $1F
    call func_05b6          ; the step's tiles
    jp func_12ba
    .assert $ <= $4978

    .org $4978
; Points / 2 at or above each value: rows 0-4.
growth_points_thresholds:
    .db $96, $64, $3C, $14, $00
; Item and parameter by reward.
growth_reward_items:
    .db $2B, $01, $2D, $00, $2D, $01, $2D, $02, $2D, $03
    .db $2D, $04, $2F, $01, $28, $0D, $29, $18, $29, $14
    .assert $ == $4991
; By spot: the offset from its own byte to the spot's weight block.
growth_reward_weights:
    .db $42, $0F, $0E, $A3, $70, $A1, $6E, $D1, $3A, $6B, $CE, $9B, $68, $67, $98, $C9
    .assert $ == $49A1
; Five blocks of five rows of ten weights, a row by the points.
.block_a:
    .db 90, 64, 38, 0, 0, 26, 13, 13, 12, 0
    .db 64, 38, 38, 0, 0, 0, 64, 38, 14, 0
    .db 38, 51, 51, 0, 0, 0, 64, 38, 14, 0
    .db 26, 38, 38, 0, 0, 0, 64, 52, 38, 0
    .db 12, 26, 26, 0, 0, 0, 77, 51, 51, 13
    .assert $ == $49D3
.block_b:
    .db 26, 38, 90, 51, 0, 0, 25, 13, 13, 0
    .db 13, 26, 51, 64, 0, 0, 38, 51, 13, 0
    .db 8, 18, 51, 51, 0, 0, 38, 51, 26, 13
    .db 5, 13, 26, 59, 0, 0, 38, 51, 38, 26
    .db 3, 8, 15, 25, 0, 0, 26, 64, 77, 38
    .assert $ == $4A05
.block_c:
    .db 0, 0, 38, 77, 102, 0, 13, 13, 13, 0
    .db 0, 0, 26, 50, 77, 0, 51, 26, 26, 0
    .db 0, 0, 13, 26, 38, 0, 64, 51, 51, 13
    .db 0, 0, 8, 18, 26, 0, 64, 51, 51, 38
    .db 0, 0, 3, 13, 13, 0, 26, 75, 75, 51
    .assert $ == $4A37
.block_d:
    .db 0, 0, 0, 90, 90, 0, 26, 26, 12, 12
    .db 0, 0, 0, 51, 51, 0, 51, 51, 26, 26
    .db 0, 0, 0, 38, 38, 0, 38, 51, 52, 39
    .db 0, 0, 0, 26, 26, 0, 26, 77, 50, 51
    .db 0, 0, 0, 13, 13, 0, 26, 64, 64, 76
    .assert $ == $4A69
.block_e:
    .db 0, 0, 0, 64, 52, 0, 38, 38, 38, 26
    .db 0, 0, 0, 38, 38, 0, 38, 51, 52, 39
    .db 0, 0, 0, 26, 38, 0, 38, 51, 52, 51
    .db 0, 0, 0, 18, 26, 0, 33, 51, 64, 64
    .db 0, 0, 0, 13, 13, 0, 13, 64, 76
; Its last weight is step 0 of the clearing, never used as an offset.
growth_clear_frames:
    .db 77
    .assert $ == $4A9B
; Steps 1-9: the offset from its own byte to the step's 4 x 4 tiles.
    .db $09, $08, $17, $26, $35, $44, $43, $52, $61
    .assert $ == $4AA4
    .db $20, $21, $22, $23, $24, $25, $26, $27, $28, $29, $2A, $2B, $2C, $2D, $2E, $2F
    .db $20, $21, $20, $21, $24, $25, $26, $27, $28, $29, $2A, $2B, $20, $2C, $2D, $2E
    .db $20, $21, $20, $21, $24, $25, $26, $27, $28, $29, $2A, $2B, $22, $2C, $2D, $23
    .db $20, $21, $20, $21, $22, $24, $25, $23, $20, $26, $27, $21, $22, $28, $29, $23
    .db $20, $21, $20, $21, $22, $23, $22, $23, $20, $24, $25, $21, $22, $26, $27, $23
    .db $20, $21, $20, $21, $22, $23, $22, $23, $20, $21, $20, $21, $22, $24, $25, $23
    .db $20, $21, $20, $21, $22, $23, $22, $23, $20, $21, $20, $21, $22, $23, $22, $23
    .assert $ == $4B14
; The ground's load group by spot.
growth_ground_groups:
    .db $3D, $3D, $3D, $3D, $3F, $3D, $3D, $3D, $3D, $3D, $3D, $3D, $3D, $3E, $3D, $3D
    .assert $ == $4B24

    .org $7F00
; The grown form's state, in the free room at the end of the bank.
; The linked secondary record writes 0xFF on a strike.
growth_grown:
    ld e, scripted_object + obj_collision_result
    ld a, [de]
    inc a
    ret nz
    ld a, $80
    ld [freeze_flags], a
    ld [cutscene_active], a
    call func_239b          ; state 4
    ld a, 6
    call func_248d
    ld bc, $FEC0
    call func_2358          ; rising 1.25 pixels a frame
    ld l, scripted_object + obj_speed
    ld [hl], $28
    call func_1e5a
    ld e, scripted_object + obj_angle
    ld [de], a
    jp func_1e15            ; draw_flags 0x80
    .assert $ <= $7F28
