; What every companion handler (D = 0xD1) runs around its own states: the
; frame head and tail, the forced dismount at defeat, the set-up and the
; special action's entry; and the ride protocol: the mount start, the jump,
; the approach, control passing to the companion and back, and parking.
    .include "shared_names.inc"
    .bank 5

; The mount: refused on ground type 1, when the character is not free to
; act, not in normal control, on a ground effect, carrying or in the air.
    .org $4552
func_05_4552:
    ld a, [player_ground_type]
    cp 1
    jr z, .refused
    call func_1cde
    jr nc, .refused
    ld a, [first_character_record + obj_state]
    dec a
    ret nz
    ld a, [ground_effect_state]
    ld hl, carry_state
    or [hl]
    ld hl, player_airborne
    or [hl]
    ret nz
    jr .starts
.refused:
    or $FF
    ret
.starts:
    ld a, 1
    ld [warp_check_disable], a
    ld [mount_state], a
    ld h, d
    ld l, obj_state
    ld [hl], 3
    ld a, $FF
    .assert $ == $4583
; The character's jump onto or off the companion; A = the input angle.
func_05_4583:
    ld [player_input_angle], a
    ld a, $81
    ld [player_airborne], a
    ld [screen_exit_lock], a
    ld hl, first_character_record + obj_angle
    ld [hl], a
    ld l, obj_speed
    ld [hl], $14
    ld l, obj_speed_z
    ld [hl], $40
    inc l
    ld [hl], $FE
    xor a
    ret
    .assert $ == $459F

; The rider gets off; the companion stays parked unless it is not this
; save's companion and its kind's condition says to forget it (its place
; is written all the same).
    .org $45BF
func_05_45bf:
    call func_05_45f5
    call func_05_4641
    ld a, [companion_id]
    ld b, a
    ld a, [second_character_record + obj_id]
    cp b
    ret z
    cp $0B
    jr nz, .not_0b
    ld a, [item_0e_variant]
    and a
    ret z
    jr .forget
.not_0b:
    cp $0C
    jr nz, .other
    ld a, $2E
    call func_1717
    ret nc
    jr .forget
.other:
    ld a, [item_40_bits]
    bit 4, a
    ret z
.forget:
    xor a
    ld [parked_object], a
    ret
    .assert $ <= $45F5

; Control back to the record D000, which starts again from its set-up
; jumping off the companion in the companion's facing.
    .org $45F5
func_05_45f5:
    xor a
    call func_2a20          ; HL = D006
    ld l, obj_attributes_base
    ld a, [hl+]
    ld [hl], a
    ld h, d
    ld l, obj_attributes_base
    ld a, [hl+]
    ld [hl], a
    xor a
    ld l, obj_damage_taken
    ld [hl], a
    ld l, obj_invincible_counter
    ld [hl+], a
    ld [hl+], a             ; knockback_angle
    ld [hl], a              ; knockback_counter
    ld l, obj_local_3c
    ld [hl], a
    ld hl, player_state_request
    ld [hl+], a
    ld [hl], a
    ld h, d
    ld l, obj_enabled
    ld [hl], 1
    ld l, obj_direction
    ld a, [hl+]
    add a, a
    add a, a
    add a, a
    ld [hl], a              ; angle = direction x 8
    call func_05_4583
    ld hl, first_character_record + obj_angle
    ld [hl], $FF
    call func_21fd          ; HL = D010
    ld l, obj_z
    ld [hl], $F8
    ld a, h
    ld [controlled_object_page], a
    xor a
    ld hl, warp_check_disable
    ld [hl+], a
    ld [hl], a              ; screen_exit_lock
    ld [mount_state], a
    ld [second_character_button_lock], a
    jp func_12ae
    .assert $ == $4641

; The record D100 parked: player_position_copy (y, x, direction), then
; parked_object (id, group, room) and its position follow in RAM.
func_05_4641:
    ld hl, player_position_copy
    ld a, [second_character_record + obj_y]
    ld [hl+], a
    ld a, [second_character_record + obj_x]
    ld [hl+], a
    ld a, [second_character_record + obj_direction]
    ld [hl+], a
    ld a, [second_character_record + obj_id]
    ld [hl+], a             ; parked_object
    ld a, [map_group]
    ld [hl+], a
    ld a, [room_index]
    ld [hl+], a
    ld a, [second_character_record + obj_y]
    ld [hl+], a             ; parked_object_position
    ld a, [second_character_record + obj_x]
    ld [hl], a
    ret
    .assert $ == $4665
    .assert player_position_copy + 3 == parked_object
    .assert parked_object + 3 == parked_object_position

; The rider has landed: the companion is the controlled object now.
    .org $4779
func_05_4779:
    ld h, d
    ld l, obj_enabled
    set 1, [hl]
    ld l, obj_state
    ld [hl], 5
    ld l, obj_angle
    ld [hl], $FF
    ld l, obj_local_3c
    ld [hl], $FF
    ld l, obj_draw_flags
    ld a, [hl]
    and $C0
    inc a
    ld [hl], a
    xor a
    ld l, obj_local_3d
    ld [hl], a
    ld [player_airborne], a
    ld [screen_exit_lock], a
    ld l, obj_y
    ld a, [hl]
    ld [saved_position], a
    ld l, obj_x
    ld a, [hl]
    ld [saved_position + 1], a
    ld a, d
    ld [controlled_object_page], a
    call func_12ae
    ld a, 9
    jp func_2a20            ; Z, A = 0
    .assert $ == $47B3

; The player's defeat throws the rider off: the companion hides in state 9.
func_05_47b3:
    ld h, d
    ld l, obj_local_3c
    ld a, [hl]
    and a
    ret z
    ld a, [player_defeated]
    and a
    ret z
    xor a
    ld [hl], a
    ld l, obj_z_fraction
    ld [hl+], a
    ld [hl], a
    ld l, obj_draw_flags
    ld [hl], a
    ld l, obj_state
    ld [hl], 9
    ld l, obj_attributes_base
    ld a, [hl+]
    ld [hl], a
    ld hl, first_character_record
    call func_21fd
    xor a
    call func_2a20          ; HL = D006
    ld a, h
    ld [controlled_object_page], a
    call func_12ae
    or a                    ; NZ: dismounted
    ret
    .assert $ == $47E2

; B pressed while ridden: the dismount, unless an animation offset holds.
func_05_47e2:
    ld e, obj_local_38
    ld a, [de]
    and a
    ld a, 6
    jr z, func_05_47f1.state
    xor a
    ld [second_character_button_lock], a
    ret
    .assert $ <= $47F1

; Ridden movement with animation base C.
    .org $47F1
func_05_47f1:
    call func_05_4547
    ld a, 5
.state:
    ld h, d
    ld l, obj_state
    ld [hl+], a
    ld [hl], 0              ; sub_state
    ret
    .assert $ == $47FD

; A companion made inside a wall (0x0F, 0x10 under its feet) goes to the
; saved place; solid there too, it is deleted and its caller's step ends.
func_05_47fd:
    ld e, obj_state
    ld a, [de]
    and a
    jr nz, .refresh
    ld h, d
    ld l, obj_y
    ld a, [hl]
    add a, 5
    ld b, a
    ld l, obj_x
    ld c, [hl]
    call func_14a5
    cp $10
    jr z, .moved
    cp $0F
    jr nz, .refresh
.moved:
    ld hl, saved_position
    ld a, [hl+]
    ld e, obj_y
    ld [de], a
    ld a, [hl]
    ld e, obj_x
    ld [de], a
    call func_149b
    jr z, .refresh
    pop hl
    jp func_2c29
.refresh:
    call func_05_41b5
    ld h, d
    ld l, obj_param
    ld a, [hl+]
    inc a
    ld [hl], a              ; state = param + 1
    ld l, obj_collision_flags
    ld [hl], $80
    ret
    .assert $ == $483A

; Nothing of the handler runs under a text box (but the set-up), a screen
; transition, a fade or a freeze: the head returns from the handler.
func_05_483a:
    ld e, obj_state
    ld a, [de]
    and a
    ret z
    ld a, [text_box_open]
    and a
    jr nz, func_05_4845.ends
    .assert $ == $4845
func_05_4845:
    ld a, [screen_transition]
    and $0E
    jr nz, .ends
    ld a, [palette_fade_kind]
    and a
    jr nz, .ends
    ld a, [freeze_flags]
    and $A0
    ret z
.ends:
    pop hl
    ret
    .assert $ == $485A

; The rider drawn one pixel a frame onto the companion; Z once it is
; falling 1 to 4 pixels above it.
    .org $4878
func_05_4878:
    ld a, [first_character_record + obj_state]
    dec a
    jr nz, .aborted
    ld a, [carry_state]
    and a
    jr nz, .aborted
    ld hl, first_character_record + obj_y
    ld e, obj_y
    ld a, [de]
    cp [hl]
    call nz, func_05_48b5
    ld l, obj_x
    ld e, obj_x
    ld a, [de]
    cp [hl]
    call nz, func_05_48b5
    ld l, obj_speed_z + 1
    bit 7, [hl]
    ret nz
    ld l, obj_z
    ld a, [hl]
    cp $FC
    ret c                   ; NZ: not yet
    xor a
    ret
.aborted:
    xor a
    ld [warp_check_disable], a
    ld [mount_state], a
    ld [screen_exit_lock], a
    inc a
    ld e, obj_state
    ld [de], a
    ret
    .assert $ <= $48B5

    .org $48B5
func_05_48b5:
    jr c, .down
    inc [hl]
    ret
.down:
    dec [hl]
    ret
    .assert $ == $48BB

; The ridden flag to mount_state; on the ground the companion stands at
; height 0, but over tiles FA-FC it keeps its height and loses the ground
; effects.
func_05_48bb:
    ld h, d
    ld l, obj_enabled
    ld a, [hl]
    and a
    ret z
    ld l, obj_local_3c
    ld a, [hl]
    ld [mount_state], a
    ld l, obj_z
    bit 7, [hl]
    jr nz, .shown
    ld bc, $0500
    call func_1423
    cp $FA
    jr c, .ground
    cp $FD
    jr nc, .ground
    ld h, d
    ld l, obj_draw_flags
    res 6, [hl]
    ret
.ground:
    ld h, d
    ld l, obj_z
    ld [hl], 0
.shown:
    ld l, obj_draw_flags
    set 6, [hl]
    ret
    .assert $ <= $48EF

; A companion's arrival on the scene; HL = its counter2 for the caller's
; first count.
    .org $492C
func_05_492c:
    call func_05_47fd
    ld h, d
    ld l, obj_param
    inc [hl]
    inc l
    ld [hl], $0C            ; state
    ld l, obj_counter2
    jp func_1dfa
    .assert $ == $493B
