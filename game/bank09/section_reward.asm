; Id 0x7F, the reward of a section (sub_id 0) with its pedestal (1) and
; the follower sprite in D140 (2): it hovers, homes in on the character
; coming from below, is held up, gives the section's bit of item 0x40 and
; leads out of the section.
    .include "shared_names.inc"
    .bank $09

    .org $49AD
func_09_49ad:
    ld a, [player_defeated]
    and a
    ret nz
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw section_reward, reward_pedestal, reward_follower
    .assert $ == $49BC

section_reward:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, reward_hover, reward_homing, reward_drop
    .dw reward_held_up, reward_text_wait, reward_script, reward_room_change
    .assert $ == $49D0
; A room already done keeps only the pedestal.
.set_up:
    call func_239b
    call func_15e9
    ld a, 4
    call func_248d
    ld bc, $7F01
    call func_24b1
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    ld hl, $D140
    ld b, $40
    call func_044b
    ld l, $40               ; D140 again
    ld [hl], $81
    inc l
    ld [hl], $7F
    inc l
    ld [hl], 2
    call func_21fd
    ld hl, $D140 + obj_related_object
    ldh a, [active_object_class]
    ld [hl+], a
    ldh a, [active_object_page]
    ld [hl], a
    ld e, scripted_object + obj_z
    ld a, $F0
    ld [de], a
    ld a, [room_section]
    dec a
    ld e, scripted_object + obj_param
    ld [de], a
    ld c, a
    add a, a
    add a, c
    ld hl, reward_look_table
    rst $10
    ld e, scripted_object + obj_tile_base
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc hl
    dec e                   ; attributes
    ld a, [hl+]
    ld [de], a
    ld a, [hl]
    call func_25cb
    jp func_1e1e
    .assert $ == $4A2A

; By section 1-8: added to tile_base, attributes, animation.
reward_look_table:
    .db $14, $00, 2,  $10, $01, 2,  $06, $05, 1,  $0A, $04, 2
    .db $16, $05, 2,  $0C, $04, 1,  $02, $02, 1,  $00, $03, 2
    .assert $ == $4A42

; Every 4th frame: a bob, and the character coming up from below takes it.
reward_hover:
    ld a, [frame_tick]
    and 3
    ret nz
    ld h, d
    ld l, scripted_object + obj_counter
    inc [hl]
    ld a, [hl]
    and $0F
    ld hl, reward_hover_offsets
    rst $10
    ld a, [hl]
    add a, $F0
    ld e, scripted_object + obj_z
    ld [de], a
    ld a, [player_airborne]
    ld hl, carry_state
    or [hl]
    ret nz
    ld b, 4
    call func_1fac
    ret nc
    ld c, $14
    call func_1f60
    ret nc
    cp 4                    ; below it
    ret nz
    call func_2b57
    ld a, $81
    ld [freeze_flags], a
    ld [interaction_disable], a
    xor a
    ld [first_character_record + obj_direction], a
    call func_1e5a
    ld e, scripted_object + obj_angle
    ld [de], a
    ld e, scripted_object + obj_speed
    ld a, $14
    ld [de], a
    call func_239b
    call func_31d4
    ld a, $77
    call func_0c74
    ld a, $FC
    jp func_0c74
    .assert $ <= $4A9D

    .org $4A9D
reward_hover_offsets:
    .db 0, 0, -1, -1, -1, -2, -2, -2, -2, -2, -2, -1, -1, -1, -1, 0
    .assert $ == $4AAD

reward_homing:
    call func_1e5a
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_1fdb
    call func_1c35
    ret nc
    ld e, scripted_object + obj_radius_x
    ld a, 6
    ld [de], a
    jp func_239b
    .assert $ == $4AC2

reward_drop:
    ld c, 8
    call func_1f04
    jr z, .landed
    call func_1bee
    ret nc
.landed:
    ld e, scripted_object + obj_counter
    ld a, $1E
    ld [de], a
    jp func_239b
    .assert $ == $4AD5

; Text box, room mark and item in one frame, in this order.
reward_held_up:
    call func_2387
    ret nz
    ld hl, player_state_request
    ld [hl], 4
    inc hl
    ld [hl], 1
    call func_239b
    ld a, [first_character_record + obj_y]
    sub $0E
    ld l, scripted_object + obj_y
    ld [hl], a
    ld a, [first_character_record + obj_x]
    ld l, scripted_object + obj_x
    ld [hl+], a
    inc l
    xor a
    ld [hl+], a             ; z
    ld [hl], a              ; speed
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, reward_text_entries
    rst $10
    ld c, [hl]
    ld b, 0
    call func_184b
    call func_1956
    set 5, [hl]
    ld e, scripted_object + obj_param
    ld a, [de]
    ld c, a
    ld a, $40
    jp func_16eb
    .assert $ <= $4B12

    .org $4B12
reward_text_entries:
    .db $0E, $0F, $10, $11, $12, $13, $14, $15
    .assert $ == $4B1A

reward_text_wait:
    call func_1832
    call func_239b
    ld hl, $49CC            ; 0B:49CC
    jp func_24fe
    .assert $ == $4B26

reward_script:
    call func_250c
    jr c, reward_drop.landed
    ret
    .assert $ <= $4B31

    .org $4B31
; The request is written again whenever the count comes round (256 frames).
reward_room_change:
    call func_2387
    ret nz
    ld e, scripted_object + obj_param
    ld a, [de]
    add a, a
    add a, a
    ld hl, reward_exit_warps
    rst $10
    ld a, [hl+]
    ld [warp_dest_group], a
    ld a, [hl+]
    ld [warp_dest_room], a
    ld a, [hl+]
    ld b, [hl]
    ld hl, warp_transition
    ld [hl], b
    inc l
    ld [hl+], a             ; position
    ld [hl], $83
    xor a
    ld [music_playing], a
    jp func_3076
    .assert $ <= $4B59

    .org $4B59
; By section: group, room, position, transition.
reward_exit_warps:
    .db $80, $96, $44, $01,  $80, $8D, $24, $01,  $80, $60, $25, $01,  $80, $1D, $13, $01
    .db $80, $8A, $25, $01,  $80, $00, $34, $01,  $80, $D0, $34, $01,  $81, $00, $33, $01
    .assert $ == $4B79

; Its cell solid; in section 6 it stands between cells 0x24 and 0x25.
reward_pedestal:
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    jp nz, func_261d
    inc a
    ld [de], a
    ld bc, $060A
    call func_2495
    call func_1432
    dec h
    ld [hl], $0F
    ld a, [room_section]
    cp 6
    jr nz, .drawn
    ld hl, room_collision_map + $24
    ld [hl], $05
    inc l
    ld [hl], $0A
.drawn:
    call func_15e9
    jp func_1e30
    .assert $ == $4BA3

; Blinks by its animation's marks.
reward_follower:
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    jr nz, .run
    inc a
    ld [de], a
    call func_15e9
    jp func_1e27
.run:
    call func_09_4bc6
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
    ld e, scripted_object + obj_draw_flags
    ld a, [de]
    xor $80
    ld [de], a
    ret
    .assert $ <= $4BC6

    .org $4BC6
func_09_4bc6:
    xor a
    call func_211e
    jp func_222f
    .assert $ <= $4BCE
