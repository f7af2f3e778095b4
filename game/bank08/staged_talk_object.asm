; Id 0x3E, a talk object in four variants that is present or not by how
; far the game has come. The creation byte's high nibble is the variant,
; its low one the selector; the record stays only when the selector belongs
; to the progress level, and the level then replaces the selector in sub_id
; to pick the script. Variant 0 signals a companion of id 0x83 through the
; push counter, variant 1 hops from level 2 on, variant 2 walks a circuit
; of the room in area variant 0, variant 3 stands.
    .include "shared_names.inc"
    .bank $08

    .org $6828
func_08_6828:
    call func_23b9
    jp nz, object3e_running
    inc a
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld b, a
    and $0F
    ld [de], a
    ld a, b
    swap a
    and $0F
    ld e, scripted_object + obj_param
    ld [de], a
    cp 3
    jr nz, .listed
; Variant 3 by the five-step level; selector 1 only in its one room.
    call func_08_5874
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp b
    jp nz, func_3ad9
    dec a
    jr nz, .start
    ld a, $16
    call func_30c7
    ld a, $5E
    jr z, .room
    ld a, $6E
.room:
    ld hl, room_index
    cp [hl]
    jp nz, func_3ad9
    jr .start
.listed:
    add a, 4
    ld b, a
    call func_08_57db
    jp nc, func_3ad9
    ld e, scripted_object + obj_sub_id
    ld a, b
    ld [de], a
.start:
    ld e, scripted_object + obj_param
    ld a, [de]
    rst $00
    .assert $ == $6875
    .dw object3e_setup_0, object3e_script_setup, object3e_setup_2, object3e_script_setup

; The companion stands 3 pixels to the left and keeps its home position in
; local_36 and local_37; the timer runs whether or not it could be made.
object3e_setup_0:
    call object3e_script_setup
    call func_3ac6
    jr nz, .timer
    ld [hl], $83
    ld bc, $00FD
    call func_2215
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld l, scripted_object + obj_local_36
    ld [hl], a
    ld l, scripted_object + obj_x
    ld a, [hl]
    ld l, scripted_object + obj_local_37
    ld [hl], a
.timer:
    jr object3e_timer
    .assert $ == $689B

; The graphics by the variant (sub_id holds it meanwhile), the script by
; variant and level, and its first frame.
object3e_script_setup:
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld a, [hl+]
    push af
    ld a, [hl-]
    ld [hl], a
    call func_15e9
    pop af
    ld e, scripted_object + obj_sub_id
    ld [de], a
    ld b, a
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, object3e_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, b
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_250c
    jp func_1e27
    .assert $ == $68C2

; Not in area variant 3; in area variant 0 at the circuit's start.
object3e_setup_2:
    ld a, [area_variant]
    cp 3
    jp z, func_3ad9
    call object3e_script_setup
    ld a, [area_variant]
    and a
    ret nz
    ld h, d
    ld l, scripted_object + obj_angle
    ld [hl], 8
    ld l, scripted_object + obj_speed
    ld [hl], $28
    ld l, scripted_object + obj_y
    ld [hl], $62
    ld l, scripted_object + obj_x
    ld [hl], $28
    ld a, 6
    jp func_25cb
    .assert $ <= $68E9

; 120 to 183 frames until the next signal.
    .org $68E9
object3e_timer:
    ld h, d
    ld l, scripted_object + obj_local_36
    call func_041a
    .assert $ == $68EF
func_08_68ef:
    and $3F
    add a, $78
    ld [hl], a
    ret

object3e_running:
    ld e, scripted_object + obj_param
    ld a, [de]
    rst $00
    .assert $ == $68F9
    .dw object3e_variant_0, object3e_variant_1, object3e_variant_2, object3e_variant_3

; Counting down, then signalling 1 and waiting for the 2 that says the
; companion is home; the animation moves on only at those two points.
object3e_variant_0:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .counting, .waiting
.counting:
    call func_08_6abc
    jr nz, .script
    ld e, scripted_object + obj_anim_counter
    ld a, 1
    ld [de], a
    call func_23a0
    ld a, 1
    ld [push_event_counter], a
    call func_25b8
    jr .script
.waiting:
    ld a, [push_event_counter]
    cp 2
    jr nz, .script
    call object3e_timer
    ld e, scripted_object + obj_sub_state
    xor a
    ld [de], a
    ld a, 8
    call func_25cb
.script:
    call func_250c
    jp func_2689
    .assert $ == $6939

; From level 2 on it hops in place without end.
object3e_variant_1:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    jr c, object3e_variant_3
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, .hop
    inc a
    ld [de], a
    ld e, scripted_object + obj_z_fraction
    xor a
    ld [de], a
    inc e
    ld [de], a
    call func_08_5dfe
.hop:
    call func_08_5df7
    .assert $ == $6954
object3e_variant_3:
    call func_250c
    jp func_2686
    .assert $ == $695A

; The circuit only in area variant 0; elsewhere it stands and talks.
object3e_variant_2:
    ld hl, area_variant
    ld a, [hl]
    and a
    jp nz, object3e_variant_3
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $6966
    .dw object3e_step_0, object3e_step_1, object3e_step_2, object3e_step_3
    .dw object3e_step_4, object3e_step_5, object3e_step_6, object3e_step_7
    .dw object3e_corner, object3e_step_9, object3e_corner, object3e_step_11
    .dw object3e_step_12
    .assert $ == $6980

; Right along the bottom to x 0x4B, where the first jump starts.
object3e_step_0:
    call object3e_walk
    cp $4B
    jr c, .on
    ld bc, $FE80
    call func_2358
    ld e, scripted_object + obj_speed
    ld a, $14
    ld [de], a
    ld a, 9
    call func_25cb
    call func_23a0
.on:
    jp object3e_walk_end

; Waits for the other object of the pair to let go, then takes it.
object3e_step_1:
    ld a, [object_pair_state]
    and a
    ret nz
    inc a
    ld [object_pair_state], a
    call func_1e03
    jp func_23a0

; The first jump, landing on a cell centre 5 pixels higher.
object3e_step_2:
    ld c, $20
    call func_1f04
    jp nz, func_1fdb
    ld e, scripted_object + obj_local_36
    ld a, $28
    ld [de], a
    call func_2099
    ld e, scripted_object + obj_y
    ld a, [de]
    sub 5
    ld [de], a
    ld a, 6
    call func_25cb
    jp func_23a0

object3e_step_3:
    call func_08_6abc
    ret nz
    ld a, 5
    call func_25cb
    jp func_23a0

; Its height is the pair byte until that is 0; then the jump up.
    .org $69DB
object3e_step_4:
    ld a, [object_pair_state]
    ld e, scripted_object + obj_z
    ld [de], a
    and a
    ret nz
    ld a, $F6
    ld [de], a
    ld bc, $FD40
    call func_2358
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], $28
    ld l, scripted_object + obj_angle
    ld [hl], 0
    ld a, $53
    call func_0c74
    .assert $ == $69FA
func_08_69fa:
    jp func_23a0
    .assert $ <= $6A06

; Landing drops any talk made since the first jump.
    .org $6A06
object3e_step_5:
    ld c, $20
    call func_1f04
    jp nz, func_1fdb
    ld e, scripted_object + obj_local_31
    xor a
    ld [de], a
    .inside $6A14
    call func_23a0
    .inside $6A16
    ld l, scripted_object + obj_local_36
    .assert $ == $6A17
    .inside $6A18
    ld [hl], $10
    .assert $ == $6A19
    ret
    .assert $ == $6A1A

object3e_step_6:
    call func_08_6abc
    ret nz
    jp func_23a0

; Up to y 0x28, left to x 0x18, down to y 0x62, a pause at each corner.
object3e_step_7:
    call object3e_walk
    ld e, scripted_object + obj_y
    ld a, [de]
    cp $28
    jp nc, object3e_walk_end
    ld a, $18
    jr object3e_turn

object3e_step_9:
    call object3e_walk
    cp $18
    jp nc, object3e_walk_end
    ld a, $10
    jr object3e_turn

object3e_step_11:
    call object3e_walk
    ld e, scripted_object + obj_y
    ld a, [de]
    cp $62
    jp c, object3e_walk_end
    ld a, 8
.turn:
    jr object3e_turn

object3e_step_12:
    call func_08_6abc
    ret nz
    ld e, scripted_object + obj_sub_state
    xor a
    ld [de], a
    ld a, 6
    jp func_25cb

; After a corner's pause the walk animation of the new way: 5 up, 6 right,
; 7 down, 8 left.
object3e_corner:
    call func_08_6abc
    ret nz
    ld e, scripted_object + obj_angle
    ld a, [de]
    swap a
    rlca
    add a, 5
    call func_25cb
    jp func_23a0

; A = the new way; a pause of 6 frames first.
object3e_turn:
    ld h, d
    ld l, scripted_object + obj_local_36
    ld [hl], 6
    ld l, scripted_object + obj_angle
    ld [hl], a
    call func_23a0
    jp object3e_walk_end

; A touch holds it for the 10 frames after the last one. A walk step goes
; on with A = the new x only when it moved; held, it only talks.
object3e_walk:
    call func_1bee
    jr nc, .untouched
    ld e, scripted_object + obj_local_37
    ld a, 12
    ld [de], a
.untouched:
    call func_08_6ac1
    jr z, .move
    pop hl
    jr object3e_walk_tail
.move:
    jp func_1fdb

object3e_walk_end:
    call func_25b8
object3e_walk_tail:
    call func_250c
    jp func_229b
    .assert $ <= $6A96

; Z when local_36 runs out.
    .org $6ABC
func_08_6abc:
    ld h, d
    .inside $6ABE
    ld l, scripted_object + obj_local_36
    dec [hl]
    ret
    .assert $ == $6AC1

; NZ while a pause lasts: the frame that takes local_37 from 1 to 0 moves.
func_08_6ac1:
    ld h, d
    ld l, scripted_object + obj_local_37
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret
    .assert $ == $6AC9

; The script of each variant by the level, bank 0x0B.
object3e_scripts:
    .dw .variant_0, .variant_1, .variant_2, .variant_3
.variant_0:
    .dw $5C46, $5C49, $5C49, $5C54, $5C5A, $5C5A, $5C5D, $5C5D, $5C60, $5C57, $5C5A
.variant_1:
    .dw $5C63, $5C63, $5C6E, $5C6E, $5C85, $5C88, $5C8B, $5C9F, $5CA9, $5C6E, $5C88
.variant_2:
    .dw $5CB3, $5CB3, $5CB3, $5CB3, $5CC5, $5CC5, $5CC5, $5CC5, $5CC5, $5CB3, $5CC8
.variant_3:
    .dw $5CCB, $5CD2, $5CE6, $5CE9, $5CE6
    .assert $ == $6B1D
