; Id 0x2F: hangs facing the character, drops when it comes within 20 px
; across, shakes the screen on landing, rises back and rests; its top
; carries the character.
    .include "shared_names.inc"
    .bank $0C

    .org $6726
func_0c_6726:
    cp 2
    ret z                   ; frozen: no platform either
    call func_0c_6731
    jp func_0c_67e5

crusher_idle:
    ret

    .org $6731
func_0c_6731:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw crusher_first_frame, crusher_idle, crusher_idle, crusher_idle
    .dw crusher_idle, crusher_idle, crusher_idle, crusher_idle
    .dw crusher_watching, crusher_dropping, crusher_rising, crusher_resting

crusher_first_frame:
    xor a
    call start_behaviour
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld l, hittable_object + obj_local_30
    ld [hl], a
    ld l, hittable_object + obj_angle
    ld [hl], $10
    ld a, 4
    call func_2772
    .inside $6762
    jp func_1e27            ; draw_flags 0x82

crusher_watching:
    ld a, [first_character_record + obj_x]
    ld h, d
    ld l, hittable_object + obj_x
    sub [hl]
    add a, $14
    cp $29
    jr nc, .face
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_speed_z
    xor a
    ld [hl+], a
    ld [hl], a
    ld a, 8
    jp func_2772            ; the drop
.face:
    call func_1e5a
    add a, 2
    and $1C                 ; eight directions
    ld h, d
    ld l, hittable_object + obj_angle
    cp [hl]
    ret z
    ld [hl], a
    rrca
    rrca
    jp func_2772            ; the facing's picture

crusher_dropping:
    ld a, $30
    ld b, $10
    call func_1f26
    jr c, crusher_landed
; The fall speed stays below 3 px a frame (the dropper's too).
fall_speed_limit:
    ld h, d
    ld l, hittable_object + obj_speed_z + 1
    ld a, [hl]
    cp 3
    ret c
    ld [hl], 2
    ret
crusher_landed:
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter2
    ld [hl], $3C
    ld a, $2D
    ld [screen_shake_timers], a
    .inside $67B0
    ld a, $70
    jp func_0c74

crusher_rising:
    call count_down2
    ret nz
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld l, hittable_object + obj_local_30
    cp [hl]
    .inside $67C0
    jr nz, .up
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $20
    ret
.up:
    ld l, hittable_object + obj_y_fraction
    ld a, [hl]
    sub $80
    ld [hl+], a
    ld a, [hl]
    sbc a, 0
    ld [hl], a
    ret

crusher_resting:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], 8
    ret
    .assert $ <= $67E5

    .org $67E5
; The top is a platform: the character standing on it is held there.
func_0c_67e5:
    ld a, [first_character_record + obj_x]
    ld h, d
    ld l, hittable_object + obj_x
    sub [hl]
    add a, $13
    cp $27
    jr nc, .off
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld l, hittable_object + obj_radius_y
    sub [hl]
    ld hl, first_character_record + obj_radius_y
    sub [hl]
    ld c, a                 ; the contact height
    ld a, [first_character_record + obj_y]
    sub c
    add a, 3
    cp 7
    jr nc, .off
    ld a, c
    sub 3
    ld [first_character_record + obj_y], a
    ld a, d
    ld [player_attached_page], a
    ret
.off:
    ld a, [player_attached_page]
    cp d
    ret nz
    xor a
    ld [player_attached_page], a
    ret
    .assert $ <= $681C
