; State 1 of the controlled character, normal control: the frame's early
; exits (fades, screen transitions, defeat, requests, text, freezes), the
; front actions, the ground and item steps, then the side-view mode or the
; top-down one: knock-back, jumps and falls, ground effects, or walking
; and sliding. The walk step and the walking-distance count that two items
; turn into health.
    .include "shared_names.inc"
    .bank 5

    .org $5485
func_05_5485:
    ld a, $80
    ld [player_pose_request], a
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [screen_transition]
    and $0E
    ret nz
    call func_05_4226
    ld a, [player_defeated]
    and a
    jp nz, func_05_4e8f
    call func_05_5468
    call func_1832
    ld a, [freeze_flags]
    and $81
    ret nz
    call func_2b04
    ; The ride carries the character: no control page test, no front actions.
    ld a, [second_character_record + obj_id]
    cp $0A
    jr z, .own_steps
    ld a, [controlled_object_page]
    rra
    ret c
    ld a, [player_item_busy]
    ld hl, player_airborne
    or [hl]
    ld hl, first_character_record + obj_knockback_counter
    or [hl]
    jr nz, .own_steps
    call func_1b23
    ret c
    call func_123e
    ret c
.own_steps:
    xor a
    ld [player_pose_request], a
    ld [player_item_busy], a
    ld a, [room_properties]
    bit 5, a
    jp nz, func_05_58b2
    call func_05_4275
    call func_1213
    call func_2b5f
    ld a, [player_item_busy]
    and a
    ret nz
    call func_05_5d53
    call func_05_5c4c
    ; The pushes of holes, edges and ledges, only on free feet.
    ld a, [ground_effect_state]
    ld hl, pull_item_state
    or [hl]
    bit 6, a
    jr nz, .air
    ld a, [player_airborne]
    ld hl, carry_state
    or [hl]
    ld hl, player_direction_lock
    or [hl]
    jr nz, .air
    call func_05_5e3d
    call func_05_5e74
    call func_05_5f89
.air:
    call func_05_59e2
    ld a, [player_airborne]
    and a
    jr z, .grounded
; In the air: steered while not rising, drawn to a landing cell when one is
; set.
    ld hl, first_character_record + obj_speed_z + 1
    or [hl]                 ; over an edge, or rising
    bit 7, a
    jr nz, .steered
    call func_05_5828
.steered:
    ld hl, player_frame_status
    res 4, [hl]
    call func_05_5f48
    call func_05_5c88
    jp func_2a36
.grounded:
    ld a, [pull_item_state]
    bit 6, a
    jp nz, func_05_5bae
    ld a, [first_character_record + obj_knockback_counter]
    and a
    jp nz, func_05_55c0
    ld hl, first_character_record + obj_collision_flags
    set 7, [hl]
    ld a, [ground_effect_state]
    and a
    jp nz, func_05_5627
    ; The top-down walk.
    call func_1dfa
    ld a, [controlled_object_page]
    rra
    jp c, func_2aab
    ld e, $06
    ld hl, $460C            ; func_06_460c: B = the form of the equipped item
    call func_008a
    ld a, b
    and a
    jp nz, func_2a16        ; the id changes in the next frame
    ld a, [ground_effect_flags]
    bit 6, a
    jr z, .walk
    ld a, [carry_state]
    dec a
    and $0F
    cp 2                    ; carrying 1 or 2 walks on
    jr c, .walk
    ld c, $88               ; sliding
    call func_05_5be1
    call func_05_5828
    ld a, [player_input_angle]
    inc a
    ld c, 2
    jr z, .step
    ld c, 7
    jr .step
.walk:
    ld a, [player_input_angle]
    ld [first_character_record + obj_angle], a
    ld c, 0
    inc a
    jr z, .step
    ld a, [player_frame_status]
    bit 7, a
    jr nz, .step
    inc c                   ; in place
    ld a, [player_direction_lock]
    and a
    jr nz, .step
    call func_05_5bdf
    ld c, 7
.step:
    call func_05_59bf
    ld a, [player_pose_owner_flags]
    and a
    ret nz
    jp func_2aab
    .assert $ <= $55BB

    .org $55BB
func_05_55bb:
    xor a
    ld [first_character_record + obj_speed], a
    ret
    .assert $ == $55C0

; On slippery ground a knock-back leaves its angle to slide on.
func_05_55c0:
    ld a, [ground_effect_flags]
    bit 6, a
    ret z
    ld a, [first_character_record + obj_knockback_angle]
    ld [first_character_record + obj_angle], a
    ret
    .assert $ == $55CD

; The walking-distance count, C = the move's axes: with item 0x13 every 512
; pixels walked give 2 health, with item 0x14 every 768 pixels 4; at full
; health the count starts over all the same. D is left at the deltas' page.
func_05_55cd:
    ld a, [equipped_item]
    sub $13
    ld b, 2
    jr z, .count
    dec a
    ld b, 4
    jr nz, .reset
.count:
    push bc
    ld hl, regen_counters
    ld de, loader_scratch + 1
    bit 0, c
    call nz, func_05_560f
    pop bc
    push bc
    ld l, low(regen_counters)
    ld e, low(loader_scratch + 3)
    bit 1, c
    call nz, func_05_560f
    pop bc
    ld a, b
    rrca                    ; the limit less one: 1 or 2
    ld hl, regen_counters + 2
    cp [hl]
    ret nc
    ld hl, player_health
    ld a, [hl+]
    cp [hl]
    jr nc, .reset
    ld c, b
    ld a, $29
    call func_16eb
.reset:
    ld hl, regen_counters
    xor a
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $560F

; Adds |the 8.8 delta at DE - 1| to the 24-bit count at HL.
func_05_560f:
    ld a, [de]
    ld b, a
    dec e
    ld a, [de]
    ld c, a
    bit 7, b
    jr z, .add
    xor a
    sub c
    ld c, a
    sbc a, a
    sub b
    ld b, a
.add:
    ld a, [hl]
    add a, c
    ld [hl+], a
    ld a, [hl]
    adc a, b
    ld [hl+], a
    ret nc
    inc [hl]
    ret
    .assert $ == $5627

; The walk step of mode C: bit 0 the walking (else standing) animation,
; bit 1 the move (else speed 0), bit 2 the count after a move.
    .org $59BF
func_05_59bf:
    push bc
    bit 0, c
    jr z, .standing
    call func_05_5bbc
    jr .moving
.standing:
    call func_05_5bae
.moving:
    pop bc
    bit 1, c
    jp z, func_05_55bb
    push bc
    call func_05_5c88
    pop hl                  ; the mode; C keeps the axes moved
    jp z, func_05_55bb
    bit 2, l
    ret z
    jp func_05_55cd
    .assert $ <= $59E2
