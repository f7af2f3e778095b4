; Id 0x43: creeps at the controlled character in short steps, now and then
; crouches and leaps at it, and clings on when it touches it until it is
; shaken off or lets go after 120 frames.
    .include "shared_names.inc"
    .bank $0D

    .org $5D6A
func_0d_5d6a:
    call hazard_check
    jr z, .run
    cp 3
    ret c
    jp z, func_27ce
    ; Hit or knocked back: no knock-back, only the touch of the controlled
    ; character (collision type 0) matters.
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    jr nz, .run
    ld e, hittable_object + obj_state
    ld a, 12
    ld [de], a
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5D85
    .dw func_0d_5da1, func_0d_5da9, func_0d_5da9, func_0d_5da9
    .dw func_0d_5da9, launched_state, func_0d_5da9, func_0d_5da9
    .dw func_0d_5daa, func_0d_5dd4, func_0d_5de7, func_0d_5df2
    .dw func_0d_5e0b, func_0d_5e17
    .assert $ == $5DA1

; The first rest and the speed are both 16.
func_0d_5da1:
    ld e, hittable_object + obj_counter
    ld a, $10
    ld [de], a
    jp start_visible
    .assert $ == $5DA9
func_0d_5da9:
    ret

; Resting; one rest in eight ends in a crouch, the others in a creep.
func_0d_5daa:
    call count_down
    jr nz, .tick
    call func_042f
    and 7
    ld h, d
    ld l, hittable_object + obj_counter
    jr z, .crouch
    ld [hl], 8
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_speed
    ld [hl], $0A
    call angle_toward
.tick:
    jp func_275f
.crouch:
    ld [hl], 48
    ld l, hittable_object + obj_state
    ld [hl], 10
    ld a, 2
.animation:
    jp func_2772
    .assert $ == $5DD4

func_0d_5dd4:
    call walk_move
    ld h, d
    ld l, hittable_object + obj_counter
    dec [hl]
    jp nz, func_275f
    ld [hl], 16
    ld l, hittable_object + obj_state
    ld [hl], 8
.tick:
    jp func_275f
    .assert $ == $5DE7

; The crouch holds its last frame while the leap starts.
func_0d_5de7:
    call count_down
    jr nz, func_0d_5dd4.tick
    call func_0d_5e58
    jp angle_toward
    .assert $ == $5DF2

; In the air the animation stands still.
func_0d_5df2:
    call small_move_set0
    ld c, $28
    call func_1f04
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_counter
    ld [hl], 16
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp func_1e03
    .assert $ == $5E0B

; Set by the touch itself, so clinging starts next frame.
func_0d_5e0b:
    ld a, 13
    ld [de], a
    ld e, hittable_object + obj_counter2
    ld a, $78
    ld [de], a
    ld a, 1
    jr func_0d_5daa.animation
    .assert $ == $5E17

; Clinging: on the controlled character, blocking its item and every other
; frame its turning; buttons shorten the hold.
func_0d_5e17:
    ld a, [first_character_record + obj_y]
    ld e, hittable_object + obj_y
    ld [de], a
    ld a, [first_character_record + obj_x]
    ld e, hittable_object + obj_x
    ld [de], a
    call count_down2
    jr z, .let_go
    ld a, [player_input_pressed]
    and a
    jr z, .flash
    ld a, [hl]
    sub 4
    jr nc, .shortened
    xor a
.shortened:
    inc a
    ld [hl], a
.flash:
    ld a, [hl]
    and 3
    jr nz, .block
    ld e, hittable_object + obj_draw_flags
    ld a, [de]
    xor $07
    ld [de], a
.block:
    ld hl, item_block_frame
    set 5, [hl]
    ld a, [frame_tick]
    and 1
    jr z, .tick
    ld hl, player_direction_lock
    set 5, [hl]
.tick:
    jp func_275f
.let_go:
    call func_0d_5e72
    .assert $ == $5E58
func_0d_5e58:
    ld bc, $FE00
    call func_2358
    ld l, hittable_object + obj_state
    ld [hl], 11
    ld l, hittable_object + obj_speed
    ld [hl], $28
    xor a
    call func_2772
    ld a, $8F
    call func_0c74
    jp func_1dfa
    .assert $ == $5E72

; Off the opposite way to the character's movement; anywhere when it stands.
func_0d_5e72:
    ld a, [first_character_record + obj_angle]
    bit 7, a
    jp nz, angle_random
    xor $10
    ld e, hittable_object + obj_angle
    ld [de], a
    ret
    .assert $ == $5E80
