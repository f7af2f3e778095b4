; State 1 in the rooms seen from the side: gravity pulls y down the screen,
; the character walks left and right, climbs, slides and swims. The air
; step ends the frame (Z) or lets the walking part follow (NZ).
    .include "shared_names.inc"
    .bank 5

    .org $58B2
func_05_58b2:
    call func_05_4256
    ld a, [player_ground_type]
    bit 5, a
    jr z, .dry
    ld hl, ground_effect_state
    ld a, [hl]
    and a
    jr nz, .items
    inc [hl]
    call func_2bc5
    jr .items
; Out of the water: a hop, unless the tile below keeps it from one.
.dry:
    ld hl, ground_effect_state
    ld a, [hl]
    ld [hl], 0
    and a
    jr z, .items
    ld a, [player_ground_type_below]
    cp $30
    jr z, .items
    ld a, 2
    ld [player_airborne], a
    call func_2bc5
    ld bc, $FE60
    call func_2358
    ld a, [player_input_angle]
    ld [first_character_record + obj_angle], a
.items:
    call func_2b5f
    ld a, [player_item_busy]
    and a
    ret nz
    call func_05_5d53
    call func_05_5c4c
    ld a, [ground_effect_state]
    and a
    jp nz, func_05_57a9
    ld a, [pull_item_state]
    bit 6, a
    jr z, .air
    xor a
    ld [player_airborne], a
    jp func_05_5bae
.air:
    call func_05_5a7f
    ret z
    ld a, [first_character_record + obj_knockback_counter]
    and a
    ret nz
    ld a, [player_tile]
    cp 2
    call z, func_05_41f3
; Sliding: on slippery floor, and on any floor while the latch holds.
    ld a, [equipped_item]
    cp $21
    jr z, .walk
    ld a, [player_ground_type_below]
    cp $40
    jr z, .slide
    ld a, [side_view_slide_latch]
    and a
    jr z, .walk
    ld a, [first_character_record + obj_local_33]
    and $30
    jr z, .walk
.slide:
    ld c, $88
    call func_05_5be1
    ld a, 6
    ld [side_view_slide_latch], a
    call func_05_5828
    ld a, [player_input_angle]
    inc a
    ld c, 2
    jr z, .level
    ld c, 7
    jr .level
.walk:
    xor a
    ld [side_view_slide_latch], a
    ld a, [player_input_angle]
    ld [first_character_record + obj_angle], a
    ld c, 0
    inc a
    jr z, .level
    inc c                   ; in place
    ld a, [player_direction_lock]
    and a
    jr nz, .level
    call func_05_5bdf
    ld c, 7
; Plain and slippery ground: left or right only.
.level:
    ld hl, player_ground_type
    ld a, [hl+]
    or [hl]
    and $BF
    jr nz, .step
    call func_05_43e3       ; BC kept
.step:
    call func_05_59bf
; Walking above a 0x90 floor puts the feet on its top.
    ld a, [first_character_record + obj_angle]
    add a, 4
    and $1F
    cp 9
    jr nc, .pose
    ld hl, player_ground_type
    ld a, [hl+]
    and a
    jr nz, .pose
    ld a, [hl]
    cp $90
    jr nz, .pose
    ld hl, first_character_record + obj_y
    ld a, [hl]
    and $0F
    cp 9
    jr nc, .pose
    xor [hl]                ; the row
    add a, 9
    ld [hl], a
.pose:
    ld a, [first_character_record + obj_local_33]
    and $30
    jr nz, .turn
    ld a, [player_ground_type]
    bit 4, a
    jr z, .turn
    ld a, 1
    ld [player_face_up], a
.turn:
    ld a, [player_pose_owner_flags]
    and a
    ret nz
    jp func_2aab
    .assert $ <= $59BF

; The air step by air kind.
    .org $5A7F
func_05_5a7f:
    ld a, [player_airborne]
    and $0F
    rst $00
    .assert $ == $5A85
    .dw func_05_5a8b, func_05_5aa6, func_05_5ac0
    .assert $ == $5A8B

; On the ground: held by a carrier, the feet or a climbable tile, or the
; fall starts.
func_05_5a8b:
    ld a, [player_attached_page]
    and a
    ret nz
    ld a, [first_character_record + obj_local_33]
    and $30
    ret nz
    ld hl, player_ground_type
    ld a, [hl+]
    or [hl]
    and $10
    ret nz
    ld bc, 0
    call func_2358
    jr func_05_5aa6.fall
    .assert $ == $5AA6

; A jump was asked for, its speed_z set.
func_05_5aa6:
    ld a, $53
    call func_0c74
.fall:
    ld a, [carry_state]
    ld b, a
    ld a, [player_pose_owner_flags]
    or b
    ld a, $18
    call z, func_2a51
    ld a, 2
    ld [player_airborne], a
    call func_05_5bdf
    .assert $ == $5AC0

; In the air.
func_05_5ac0:
    ld a, [first_character_record + obj_speed_z + 1]
    rla
    jr nc, .not_rising
    ld a, [first_character_record + obj_local_33]
    and $C0
    jr z, .move_y
    jr .gravity             ; under a ceiling y stays
.not_rising:
    ld a, [player_attached_page]
    and a
    jr z, .feet
    ld a, $FF
    ld [first_character_record + obj_velocity_x], a  ; the steer timer
    ld [first_character_record + obj_angle], a
    jr .land
.feet:
    ld a, [first_character_record + obj_local_33]
    and $30
    jr nz, .land_snap
    ld a, [player_input_held]
    rrca
    rrca                    ; up held, on a climbable tile
    ld hl, player_ground_type
    and [hl]
    and $10
    jr nz, .land            ; caught the climbable tile
.floor:
    ld a, [first_character_record + obj_y]
    bit 3, a
    jr z, .deep
    ld a, [player_ground_type_below]
    cp $90
    jr z, .land_snap
.deep:
    ld a, [hl]
    cp 4
    jr nz, .pit
    call func_05_568a
    or 1
    ret
.pit:
    dec a                   ; type 1 over type 0
    inc l
    or [hl]
    jr nz, .steer
    ld a, $5F
    call func_0c74
    jp func_2a2a            ; NZ
.land_snap:
    ld hl, first_character_record + obj_y
    ld a, [hl]
    and $F8
    inc a
    ld [hl], a
.land:
    ld hl, first_character_record + obj_speed_z
    xor a
    ld [hl+], a
    ld [hl], a
    ld [player_airborne], a
    ld a, [player_tile]
    cp 2
    call z, func_05_41f3
    ld a, $A3
    call func_0c74
    call func_05_5bae
    xor a
    ret
.steer:
    call func_05_5828
.move_y:
    ld hl, first_character_record + obj_speed_z
    ld a, [hl+]
    ld b, [hl]
    ld c, a
    ld l, obj_y_fraction
    ld a, [hl]
    add a, c
    ld [hl+], a
    ld a, [hl]
    adc a, b
    ld [hl], a
.gravity:
    ld c, $24
    ld a, [player_airborne]
    bit 5, a
    jr z, .add
    ld c, $0E               ; slow fall
.add:
    ld hl, first_character_record + obj_speed_z
    ld a, [hl]
    add a, c
    ld [hl+], a
    ld a, [hl]
    adc a, 0
    ld [hl], a
    sub 3
    cp $7D
    jr nc, .probe
    ld [hl], 3              ; at most 3 pixels a frame
    dec l
    ld [hl], 0
.probe:
    call func_05_5d53
    ld a, [first_character_record + obj_local_33]
    and $30
    jr nz, .land_snap
    call func_05_43e3
    call func_05_5c88
    call func_2a36
    ld a, [first_character_record + obj_y]
    cp $A9
    jr c, .done
    ld a, [player_ground_type]
    cp $10
    jr nz, .done
    ld a, $82
    ld [transition_direction], a
.done:
    xor a
    ret
    .assert $ <= $5B9A
