; Id 0x46: the brood a larger creature releases. Each hops out of its maker,
; then by sub_id hops at the player (0), walks to where the player was (1),
; hops and rides the controlled character once it touches it (2), or runs
; at a slant to the player bouncing off walls (3). The maker counts the live
; ones in its local_32.
    .include "shared_names.inc"
    .bank $0D

    .org $6D8A
func_0d_6d8a:
    jr z, .run
    cp 3
    ret c
    jr nz, .hit
    ld a, obj_local_32
    call func_211e
    dec [hl]
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jp z, func_27c2
    jp func_27ca
; No knock-back: only the rider's touch of the controlled character counts.
.hit:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 2
    jr nz, .run
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    jr nz, .run
    ld e, hittable_object + obj_state
    ld a, 13
    ld [de], a
.run:
    call brood_hopper_state
    cp $0A
    jr nc, .kind
    rst $00
    .assert $ == $6DBC
    .dw func_0d_6dda, func_0d_6df8, func_0d_6df8, func_0d_6df8
    .dw func_0d_6df8, func_0d_6deb, func_0d_6df8, func_0d_6df8
    .dw func_0d_6df9, func_0d_6e08
.kind:
    ld a, b
    rst $00
    .assert $ == $6DD2
    .dw func_0d_6e14, func_0d_6e6a, func_0d_6ed7, func_0d_6f46
    .assert $ == $6DDA

; The speed is the table's low byte, replaced before the first move.
func_0d_6dda:
    call start_behaviour
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    cp 2
    jr nz, .shown
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $31
.shown:
    jp func_1dfa
    .assert $ == $6DEB

; Thrown away: gone without a defeat object once the flight ends.
func_0d_6deb:
    call launched_frame
    ret c
    ld a, obj_local_32
    call func_211e
    dec [hl]
    jp func_2e28
    .assert $ == $6DF8
func_0d_6df8:
    ret

; The hop out of the maker, in any direction.
func_0d_6df9:
    ld a, $1E
    call start_behaviour
    inc [hl]
    ld bc, $FF00
    call func_2358
    call angle_random
    .assert $ == $6E08
func_0d_6e08:
    ld c, $0E
    call func_1f04
    jp nz, walk_move
    ld l, hittable_object + obj_state
    inc [hl]
    ret
    .assert $ == $6E14

func_0d_6e14:
    ld a, [de]
    sub $0A
    rst $00
    .assert $ == $6E18
    .dw func_0d_6e1e, func_0d_6e25, func_0d_6e52
    .assert $ == $6E1E

func_0d_6e1e:
    ld e, hittable_object + obj_speed
    ld a, $28
    ld [de], a
    jr func_0d_6e52.hop
    .assert $ == $6E25

; In the air the hop bounces off walls; on the ground a pause of 1 or 48.
func_0d_6e25:
    call func_275f
    ld c, $0C
    call func_1f04
    jr z, .landed
    call bounce_set1
    jp func_1fdb
.landed:
    call func_042f
    and 7
    ld hl, brood_hopper_pauses
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ld e, hittable_object + obj_state
    ld a, 12
    ld [de], a
    jp func_1e27
    .assert $ == $6E4A
brood_hopper_pauses:
    .db $01, $01, $01, $30, $30, $30, $30, $30
    .assert $ == $6E52

func_0d_6e52:
    call func_275f
    call count_down
    ret nz
    call func_1dfa
    .assert $ == $6E5C
.hop:
    ld e, hittable_object + obj_state
    ld a, $0B
    ld [de], a
    ld bc, $FE80
    call func_2358
    jp angle_toward
    .assert $ == $6E6A

func_0d_6e6a:
    ld a, [de]
    sub $0A
    rst $00
    .assert $ == $6E6E
    .dw func_0d_6e76, func_0d_6e8c, func_0d_6e96, func_0d_6ebf
    .assert $ == $6E76

func_0d_6e76:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0B
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    call angle_random
.tick:
    jp func_275f
    .assert $ <= $6E8C
    .org $6E8C

func_0d_6e8c:
    call count_down
    jr z, func_0d_6ebf.retarget
    call walk_move
    jr func_0d_6e76.tick
    .assert $ == $6E96

; Walking to the remembered place; eight frames stuck and it looks again.
func_0d_6e96:
    ld h, d
    ld l, hittable_object + obj_local_30
    call point_and_own_position
    cp c
    jr nz, .walk
    ldh a, [hram_temp + 5]
    cp b
    jr nz, .walk
    ld a, 13
    ld [de], a
    call func_0d_6f87
    jr .tick
.walk:
    call func_1e6f
    ld e, hittable_object + obj_angle
    ld [de], a
    call walk_move
    jr nz, .tick
    call count_down
    jr z, func_0d_6ebf.retarget
.tick:
    jp func_275f
    .assert $ == $6EBF

; Every way here has just counted down, so HL addresses counter.
func_0d_6ebf:
    call count_down
    jr nz, .tick
    .assert $ == $6EC4
.retarget:
    ld l, hittable_object + obj_state
    ld [hl], 12
    ld l, hittable_object + obj_counter
    ld [hl], 8
    ld l, hittable_object + obj_local_30
    ldh a, [player_y_copy]
    ld [hl+], a
    ldh a, [player_x_copy]
    ld [hl], a
.tick:
    jp func_275f
    .assert $ == $6ED7

func_0d_6ed7:
    ld a, [de]
    sub $0A
    rst $00
    .assert $ == $6EDB
    .dw func_0d_6e1e, func_0d_6e25, func_0d_6e52, func_0d_6ee5
    .dw func_0d_6f33
    .assert $ == $6EE5

; Riding on the controlled character; new presses shake it off sooner.
func_0d_6ee5:
    ld a, [first_character_record + obj_y]
    ld e, hittable_object + obj_y
    ld [de], a
    ld a, [first_character_record + obj_x]
    ld e, hittable_object + obj_x
    ld [de], a
    ld a, [frame_tick]
    rrca
    jr nc, .count
    ld hl, player_direction_lock
    set 5, [hl]
.count:
    call count_down
    jr z, .leave
    ld a, [player_input_pressed]
    and a
    jr z, .tick
    dec [hl]
    jr z, .leave
    dec [hl]
    jr nz, .tick
.leave:
    call func_0d_6f25
    ld bc, $FF20
    call func_2358
    ld l, hittable_object + obj_state
    inc [hl]
    ld a, $8F
    call func_0c74
    call func_1dfa
.tick:
    jp func_275f
    .assert $ <= $6F25
    .org $6F25

; Away from where the controlled character goes; anywhere when it stands.
func_0d_6f25:
    ld a, [first_character_record + obj_angle]
    bit 7, a
    jp nz, angle_random
    xor $10
    ld e, hittable_object + obj_angle
    ld [de], a
    ret
    .assert $ == $6F33

func_0d_6f33:
    ld c, $0E
    call func_1f04
    jp nz, walk_move
    ld l, hittable_object + obj_state
    ld [hl], $0B
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
.tick:
    jp func_275f
    .assert $ == $6F46

func_0d_6f46:
    ld a, [de]
    sub $0A
    rst $00
    .assert $ == $6F4A
    .dw func_0d_6f50, func_0d_6f57, func_0d_6f75
    .assert $ == $6F50

func_0d_6f50:
    call step_state
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    .assert $ == $6F57
; Aimed four angles to one side or the other of the player.
func_0d_6f57:
    ld a, 12
    ld [de], a
    ld e, hittable_object + obj_counter
    ld a, $5A
    ld [de], a
    call angle_toward
    call func_042f
    and 1
    ld hl, brood_hopper_aim_offsets
    rst $10
    ld a, [de]
    add a, [hl]
    and $1F
    ld [de], a
    jp func_275f
    .assert $ == $6F73
brood_hopper_aim_offsets:
    .db $04, $FC
    .assert $ == $6F75

func_0d_6f75:
    call count_down
    jr z, .aim
    call bounce_set1
    call func_1fdb
    jr func_0d_6f33.tick
.aim:
    ld l, hittable_object + obj_state
    dec [hl]
    jr func_0d_6f33.tick
    .assert $ == $6F87

func_0d_6f87:
    call func_042f
    and $0F
    ld hl, brood_hopper_waits
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $6F95
brood_hopper_waits:
    .db $01, $01, $14, $14, $14, $14, $14, $3C
    .db $3C, $3C, $3C, $3C, $3C, $5A, $5A, $5A
    .assert $ == $6FA5

; A = state, B = sub_id, E on the state. The kind jump has rows for sub_ids
; 0-3 alone (RST 00 drops bit 7): from state 10 on, any other sub_id runs
; nothing, where it would jump through the bytes after the table.
    .org $7E10
brood_hopper_state:
    call sub_id_and_state
    cp $0A
    ret c
    ld a, b
    and $7F
    cp 4
    ld a, [de]              ; the state again, for the caller's test
    ret c
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7E20
