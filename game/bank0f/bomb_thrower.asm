; Id 0x07: the foe on one row that walks between seven fixed places and,
; after each walk, lifts a bomb over its head and throws it down. Only the
; explosions of its own bombs wear it down (collision result 0x97): each
; such hit makes it faster and its pauses shorter. Beaten while it still
; holds an unthrown bomb, it sets that bomb off and six explosions run along
; the room's top row; beaten at any other moment it comes back with one
; point of health. It waits for bit 0 of room_vars before its first walk,
; and sets room_vars to 1 when the last explosion is made.
    .include "shared_names.inc"
    .bank $0F

    .org $6D54
func_0f_6d54:
    jr z, bomb_thrower_run
    cp 3
    jr z, .defeated
    cp 4
    ret nz                  ; frozen, knocked back
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $97
    jr nz, bomb_thrower_run ; any other touch changes nothing
    ld e, hittable_object + obj_health
    ld a, [de]
    and a
    call nz, func_0f_6f20
    ld a, $63
    jp func_0c74
.defeated:
    ld h, d
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], $0E
    inc l
    ld [hl], 0
bomb_thrower_run:
    ld e, hittable_object + obj_state
    ld a, [de]
    .assert $ == $6D7F
bomb_thrower_states:
    rst $00
    .dw bomb_thrower_start, bomb_thrower_idle, bomb_thrower_idle, bomb_thrower_idle
    .dw bomb_thrower_idle, bomb_thrower_idle, bomb_thrower_idle, bomb_thrower_idle
    .dw bomb_thrower_wait, bomb_thrower_choose, bomb_thrower_walk, bomb_thrower_pause
    .dw bomb_thrower_throw, bomb_thrower_rest, bomb_thrower_defeat
    .assert $ == $6D9E

; The first frame: its graphics and palette, then the wait facing down.
bomb_thrower_start:
    ld a, $07
    ld [object_gfx_request_hittable_id], a
    ld a, $8C
    call func_04e7
    ld a, $14
    call start_behaviour
    call func_1e30          ; draw_flags 0x83
    ld a, 2
    jp bomb_thrower_face

bomb_thrower_idle:
    ret

; Standing still until the room gives the start signal.
bomb_thrower_wait:
    ld a, [room_vars]
    rra
    jp nc, func_275f
    xor a
    ld [room_vars], a
    ld a, 9
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ; the first target in the same frame

; A new place: never 7, never the last index, never where it stands.
bomb_thrower_choose:
    call func_042f
    and 7
    cp 7
    jr z, bomb_thrower_choose
    ld h, d
    ld l, hittable_object + obj_local_30
    cp [hl]
    jr z, bomb_thrower_choose
    ld [hl], a
    ld hl, bomb_thrower_targets
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_x
    cp [hl]
    jr z, bomb_thrower_choose
    ld l, hittable_object + obj_local_31
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ld l, hittable_object + obj_x
    ld a, [hl]
    ld l, hittable_object + obj_local_31
    cp [hl]
    ld bc, $0318            ; left
    jr nc, .go
    ld bc, $0108            ; right
.go:
    ld l, hittable_object + obj_angle
    ld [hl], c
    ld a, b
    jp bomb_thrower_face
    .assert $ <= $6E03

    .org $6E03
bomb_thrower_targets:
    .db $50, $20, $30, $40, $60, $70, $80
    .assert $ == $6E0A

; Along the row until within a pixel of the target, then a pause facing up.
bomb_thrower_walk:
    call func_1fdb
    ld h, d
    ld l, hittable_object + obj_x
    ld a, [hl]
    ld l, hittable_object + obj_local_31
    sub [hl]
    inc a
    cp 3
    jp nc, func_275f
    ld l, hittable_object + obj_state
    ld [hl], $0B
    call func_0f_6f2e
    xor a
    jr bomb_thrower_face

; The pause runs out: a bomb, tried again each frame until one is made.
bomb_thrower_pause:
    call count_down
    jp nz, func_275f
    ld [hl], 1
    ld b, $3F
    call new_linked_secondary
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0C
    ld a, 4
    jr bomb_thrower_face

; Lift and throw; when the animation ends, a pause facing down.
bomb_thrower_throw:
    call func_0f_6f40
    ret nc
    inc a
    ret nz                  ; thrown, the animation not yet at its end
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0D
    call func_0f_6f2e
    ld a, 2
    jr bomb_thrower_face

bomb_thrower_rest:
    call count_down
    jr nz, .tick
    ld a, 9
    ld [de], a
.tick:
    jp func_275f

; Direction A, and the animation of that number.
bomb_thrower_face:
    ld h, d
    ld l, hittable_object + obj_direction
    ld [hl], a
    jp func_2772

bomb_thrower_defeat:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    .assert $ == $6E62
bomb_thrower_defeat_steps:
    rst $00
    .dw bomb_thrower_beaten, bomb_thrower_down, bomb_thrower_bomb_wait
    .dw bomb_thrower_explosions, bomb_thrower_idle
    .assert $ == $6E6D

; Health 0: the defeat pose once the controlled character can be touched,
; and the held bomb set off when there is one.
bomb_thrower_beaten:
    call func_1cf0
    ret nc
    ld h, d
    ld l, hittable_object + obj_health
    ld a, 1
    ld [hl], a
    ld l, hittable_object + obj_sub_state
    ld [hl+], a
    inc l
    ld [hl], $3C            ; counter2
    call func_2122          ; A = 1, the bomb's id
    ld a, [hl+]
    cp $3F
    jr nz, .pose
    inc l
    inc l
    ld a, [hl]
    dec a
    jr nz, .pose            ; thrown, carried or exploding
    ld [hl], 6
    ld l, secondary_object + obj_y
    ld e, hittable_object + obj_y
    ld a, [de]
    sub $10
    ld [hl], a
    ld e, hittable_object + obj_local_33
    ld a, 1
    ld [de], a
    ld [cutscene_active], a
    ld [freeze_flags], a
.pose:
    ld a, 5
    jp func_2772

; A second of the pose: then the end, or back to the fight.
bomb_thrower_down:
    call count_down2
    ret nz
    ld l, hittable_object + obj_local_33
    bit 0, [hl]
    jr z, .back
    ld l, hittable_object + obj_sub_state
    inc [hl]                ; 2
    ret
.back:
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_local_34
    bit 0, [hl]
    ret nz
    inc [hl]
    ld bc, $3F06
    jp func_184b

bomb_thrower_bomb_wait:
    ld a, obj_state
    call func_2122
    ld a, [hl]
    cp 5
    ret nz
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]                ; 3
    inc l
    ld [hl], 1
    inc l
    ld [hl], 6
    ret

; Six explosions along the top row, 15 frames apart, each leaving tile 0xAC.
bomb_thrower_explosions:
    call count_down
    ret nz
    ld [hl], 1
    inc l
    ld a, [hl]              ; counter2
    add a, a
    ld hl, bomb_thrower_blasts - 2
    rst $10
    ld b, [hl]
    inc hl
    ld c, [hl]
    call func_3ac6
    ret nz
    ld [hl], $56
    ld l, scripted_object + obj_y
    ld [hl], b
    inc l
    inc l
    ld [hl], c
    ld a, c
    swap a
    and $0F
    ld c, a
    ld a, $AC
    call func_3a52
    call count_down2
    ld l, hittable_object + obj_counter
    ld [hl], $0F
    ret nz
    ld l, hittable_object + obj_sub_state
    inc [hl]                ; 4
    ld a, 1
    ld [room_vars], a
    ret

    .assert $ <= $6F13

    .org $6F13
bomb_thrower_blasts:
    .db $08, $78, $0C, $38, $0A, $60, $08, $48, $04, $24, $06, $5A
    .assert $ == $6F1F

    .org $6F20
; Speed for health A.
func_0f_6f20:
    ld hl, bomb_thrower_speeds - 1
    rst $10
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], a
    ret
    .assert $ == $6F2A
bomb_thrower_speeds:
    .db $50, $3C, $28, $1E
    .assert $ == $6F2E

; The pause for the current health into counter.
func_0f_6f2e:
    ld e, hittable_object + obj_health
    ld a, [de]
    ld hl, bomb_thrower_pauses - 1
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ <= $6F3B

    .org $6F3B
bomb_thrower_pauses:
    .db $14, $1E, $28, $32, $3C
    .assert $ == $6F40

; One frame of the lift: the bomb held where the animation has it, thrown
; at its fourth entry. Carry once the throw is done, A = anim_param << 1.
func_0f_6f40:
    call func_275f
    ld h, d
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    rlca
    ret c
    cp 3 * 2
    jr z, .throw
    ld hl, bomb_thrower_holds
    rst $10
    ld b, [hl]
    inc hl
    ld c, [hl]
    xor a
    call func_2122          ; the bomb
    jp func_2215
.throw:
    ld [hl], $80
    ld a, obj_state
    call func_2122
    ld [hl], 3
    ld a, obj_collision_flags - obj_state
    rst $10
    set 7, [hl]
    ret
    .assert $ <= $6F6F

    .org $6F6F
bomb_thrower_holds:
    .db $08, $00, $F6, $00, $EE, $00
    .assert $ == $6F75
