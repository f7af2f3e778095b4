; Id 0x35: 29 talk figures in one id. sub_id picks the look (the first
; animation of its set), param the rest: the script, the start (contact
; kind, speed, path) and the routine of each frame, which walks, hops or
; emits before the animation tick and the contact. The record is never
; deleted here. The walks and the path steps follow the handler; the hop,
; the paths and the script table lie after them.
    .include "shared_names.inc"
    .bank $08

    .org $6392
func_08_6392:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_639a, func_08_6468
    .assert $ == $639A

; The script is set but does not run before the next frame.
func_08_639a:
    call func_08_6537
    call func_15e9
    call func_239b
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, object35_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    .assert $ == $63AD
func_08_63ad:
    call func_24fe
    ld e, scripted_object + obj_param
    ld a, [de]
    rst $00
    .assert $ == $63B4
object35_starts:
    .dw object35_start_plain, object35_start_zigzag, object35_start_path_0, object35_start_still
    .dw object35_start_zigzag, object35_start_path_0, object35_start_still, object35_start_path_2
    .dw object35_start_path_1, object35_start_still, object35_start_base, object35_start_path_3
    .dw func_08_6418, object35_start_base, object35_start_base, object35_start_path_4
    .dw func_08_6418, object35_start_base, object35_start_base, object35_start_path_3
    .dw func_08_6418, object35_start_base, object35_start_shuttle, object35_start_plain
    .dw object35_start_still, object35_start_base, object35_start_plain, object35_start_plain
    .dw object35_start_base
    .assert $ == $63EE

; The default look without touching local_3a.
object35_start_plain:
    ld e, scripted_object + obj_local_37
    ld a, [de]
    jr object35_start_animation

object35_start_base:
    xor a
    jr func_08_641a

; Standing, no contact at all.
object35_start_still:
    ld e, scripted_object + obj_local_39
    ld a, 2
    ld [de], a
    xor a
    jr func_08_641a

object35_start_path_0:
    xor a
    call func_08_6618
    ld b, $50
    jr object35_start_push

object35_start_path_1:
    ld a, 1
    call func_08_6618
    ld b, $50
    jr object35_start_push

object35_start_path_3:
    ld a, 3
    call func_08_6618
    ld b, $14
    jr object35_start_push
    .assert $ <= $6418

; The resting looks: three animations on.
    .org $6418
func_08_6418:
    ld a, 3
    .assert $ == $641A
; A = the offset into the animation set.
func_08_641a:
    ld h, d
    ld l, scripted_object + obj_local_3a
    ld [hl], a
    ld l, scripted_object + obj_local_37
    add a, [hl]
    .assert $ == $6421
object35_start_animation:
    call func_25cb
    jp func_08_651f

object35_start_path_4:
    ld a, 4
    call func_08_6618
    ld b, $14
    jr object35_start_push

object35_start_path_2:
    ld a, 2
    call func_08_6618
    ; Fall through: 1.5 pixels a frame, to the left.
object35_start_zigzag:
    ld e, scripted_object + obj_angle
    ld a, $18
    ld [de], a
    ld b, $3C
object35_start_push:
    ld e, scripted_object + obj_speed
    ld a, b
    ld [de], a
    ld e, scripted_object + obj_local_39
    ld a, 1
    ld [de], a
    xor a
    jr func_08_641a

; Set up as the zig-zag walkers, then slowed to a pixel a frame.
object35_start_shuttle:
    call object35_start_zigzag
    ld e, scripted_object + obj_speed
    ld a, $28
    ld [de], a
    ret
    .assert $ <= $6451

    .org $6468
func_08_6468:
    ld e, scripted_object + obj_param
    ld a, [de]
    rst $00
    .assert $ == $646C
object35_steps:
    .dw func_08_651c, object35_step_zigzag, object35_step_approach, object35_step_hop
    .dw object35_step_zigzag, object35_step_approach, object35_step_hop, object35_step_patrol
    .dw object35_step_approach, object35_step_hop, func_08_64e7, object35_step_patrol
    .dw object35_step_script, func_08_6500, func_08_64e7, object35_step_patrol
    .dw object35_step_script, func_08_6500, func_08_64e7, object35_step_patrol
    .dw object35_step_script, func_08_6500, object35_step_shuttle, func_08_651c
    .dw func_08_651c, func_08_64e7, func_08_651c, func_08_651c
    .dw func_08_6500
    .assert $ == $64A6

; The walks wait while the script counts its pause down.
object35_step_zigzag:
    ld e, scripted_object + obj_counter
    ld a, [de]
    and a
    call z, func_08_654b
    jr object35_step_script

object35_step_approach:
    ld e, scripted_object + obj_counter
    ld a, [de]
    and a
    call z, func_08_6593
    jr object35_step_script

object35_step_patrol:
    ld e, scripted_object + obj_counter
    ld a, [de]
    and a
    jr nz, object35_step_script
    call func_08_65b3
    call func_08_65f4
    call func_08_65cf
    call c, func_08_660c
object35_step_script:
    call func_250c
    jr func_08_651c

; A talk that comes during a hop is answered after the landing.
object35_step_hop:
    call func_08_667b
    ld e, scripted_object + obj_local_3d
    ld a, [de]
    and a
    jr nz, func_08_651c
    jr object35_step_script

object35_step_shuttle:
    call func_08_657f
    jr func_08_651c
    .assert $ <= $64E7

; Every 32 frames of the global tick a drifting object above the head, its
; side by the animation's parameter.
    .org $64E7
func_08_64e7:
    ld a, [frame_tick]
    and $1F
    jr nz, func_08_6500.script
    ld h, d
    ld l, scripted_object + obj_anim_param
    ld a, [hl]
    and 1
    ld bc, $F4FC
    jr z, .left
    ld c, 8
.left:
    call func_2745
    jr func_08_6500.script
    .assert $ == $6500

; The same lower down, its side by the facing; both go on into the tail.
func_08_6500:
    ld a, [frame_tick]
    and $1F
    jp nz, .script
    ld h, d
    ld l, scripted_object + obj_direction
    ld a, [hl]
    ld bc, $FCFC
    cp 0
    jr z, .left
    ld bc, $FC00
.left:
    call func_2745
.script:
    call func_250c
    .assert $ == $651C

func_08_651c:
    call func_25b8
    .assert $ == $651F
; local_39: 1 pushes the character away, 2 lets it through, else solid.
func_08_651f:
    ld h, d
    ld l, scripted_object + obj_local_39
    ld a, [hl]
    cp 1
    jr z, .push
    cp 2
    jr z, .priority
    call func_261d
    jp func_229b
.push:
    call func_22c9
.priority:
    jp func_229b
    .assert $ == $6537

func_08_6537:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, object35_looks
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_local_37
    ld [de], a
    ret
    .assert $ == $6543

; The first animation of each look.
object35_looks:
    .db $00, $02, $05, $08, $0B, $11, $15, $17
    .assert $ == $654B

; Zig-zag inside x 0x29-0x68: pushed back a pixel and turned at each edge,
; the walk animation swapping with every turn.
func_08_654b:
    call func_1fdb
    ld h, d
    ld l, scripted_object + obj_x
    ld a, [hl]
    sub $29
    cp $40
    ret c
    cp $80
    jr nc, .left_of_band
    dec [hl]
    jr .turn
.left_of_band:
    inc [hl]
.turn:
    ld l, scripted_object + obj_local_3c
    ld a, [hl]
    inc a
    and 3
    ld [hl], a
    ld hl, object35_turns
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_angle
    ld [de], a
.swap_animation:
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    xor 1
    ld [de], a
    ld h, d
    ld l, scripted_object + obj_local_37
    add a, [hl]
    jp func_25cb
    .assert $ == $657B

object35_turns:
    .db $18, $0A, $18, $06
    .assert $ == $657F

; Back and forth inside x 0x14-0x3B; outside it turns on every frame.
func_08_657f:
    call func_1fdb
    ld h, d
    ld l, scripted_object + obj_x
    ld a, [hl]
    sub $14
    cp $28
    ret c
    ld l, scripted_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    jr func_08_654b.swap_animation
    .assert $ == $6593

; One point of the path each time the character comes within 24 pixels;
; no check of the distance on the way.
func_08_6593:
    ld h, d
    ld l, scripted_object + obj_sub_state
    ld a, [hl]
    and a
    jr nz, .run
    ld c, $18
    call func_1f60
    ret nc
    call func_23a0
.run:
    call func_08_65b3
    call func_08_65cf
    ret nc
    ld h, d
    ld l, scripted_object + obj_sub_state
    ld a, 0
    ld [hl], a
    jp func_08_660c
    .assert $ == $65B3

; Toward the current point of the path.
func_08_65b3:
    ld h, d
    ld l, scripted_object + obj_local_3c
    ld a, [hl]
    add a, a
    ld c, a
    ld b, 0
    ld l, scripted_object + obj_local_3e
    ld a, [hl+]
    ld l, [hl]
    ld h, a
    add hl, bc
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    call func_1e62
    ld h, d
    ld l, scripted_object + obj_angle
    ld [hl], a
    call func_1fdb
    ret
    .assert $ == $65CF

; Carry when within a pixel of the current point on both axes.
func_08_65cf:
    ld h, d
    ld l, scripted_object + obj_local_3c
    ld a, [hl]
    add a, a
    ld l, scripted_object + obj_local_3f
    add a, [hl]
    dec l
    ld h, [hl]
    ld l, a
    jr nc, .point
    inc h
.point:
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ld e, scripted_object + obj_y
    ld a, [de]
    ld l, a
    ld a, b
    sub l
    inc a
    cp 3
    ret nc
    ld e, scripted_object + obj_x
    ld a, [de]
    ld l, a
    ld a, c
    sub l
    inc a
    cp 3
    ret
    .assert $ == $65F4

; direction 1 while heading right (angle below 0x10); a change restarts the
; walk animation of that side.
func_08_65f4:
    ld h, d
    ld l, scripted_object + obj_angle
    ld a, [hl]
    cp $10
    sbc a, a
    and 1
    ld l, scripted_object + obj_direction
    cp [hl]
    ret z
    ld [hl], a
    ld l, scripted_object + obj_local_3a
    add a, [hl]
    ld l, scripted_object + obj_local_37
    add a, [hl]
    call func_25cb
    ret
    .assert $ == $660C

; On to the next point, back to the first after the last.
func_08_660c:
    ld e, scripted_object + obj_local_3d
    ld a, [de]
    ld h, d
    ld l, scripted_object + obj_local_3c
    inc [hl]
    cp [hl]
    ret nc
    ld [hl], 0
    ret
    .assert $ == $6618

; A = the path: its address and last index from the path table.
func_08_6618:
    ld hl, object35_path_table
    add a, a
    add a, a
    rst $10
    ld a, [hl+]
    ld e, scripted_object + obj_local_3f
    ld [de], a
    ld a, [hl+]
    ld e, scripted_object + obj_local_3e
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_local_3d
    ld [de], a
    ret
    .assert $ == $662B
