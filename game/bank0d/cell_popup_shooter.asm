; Id 0x40: a shooter with three ways by sub_id. Sub_id 0 emerges where it
; was placed, shoots once and sinks again; sub_id 1 reserves a random free
; cell of the view in cell_claim_table, shows up there, shoots once and
; vanishes, giving the cell back; sub_id 2 walks toward the character's
; main direction shooting every 32 frames and floats to a random free cell
; when its walk ends or a wall blocks it. The shot is secondary id 0x1F,
; with the record's angle.
    .include "shared_names.inc"
    .bank $0D

    .org $58D8
func_0d_58d8:
    call hazard_check
    jr z, .run
    cp 3
    jp z, func_27ce         ; defeated
    ret c                   ; frozen
    cp 5
    jp z, knockback_then_check_animated
; Hit: sub_id 1 gives its cell back unless frozen or touched by collision
; type 0.
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    ret nz
    ld e, hittable_object + obj_freeze_counter
    ld a, [de]
    and a
    ret nz
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    ret z
    jp func_0d_5a2e
    .assert $ <= $58FC
    .org $58FC
.run:
    call popup_shooter_state
    jr nc, .behaviours
    rst $00
    .assert $ == $5902
.states:
    .dw func_0d_591a, func_0d_5976, func_0d_5976, func_0d_594c
    .dw func_0d_5976, launched_state, func_0d_5976, func_0d_5976
    .assert $ == $5912
.behaviours:
    ld a, b
    rst $00
    .assert $ == $5914
.sub_ids:
    .dw func_0d_5977, func_0d_59cc, func_0d_5a3a
    .assert $ == $591A

; The first frame: bit 7 of draw_flags is left alone, so it starts hidden.
; A new sub_id 1 frees every reserved cell.
func_0d_591a:
    ld h, d
    ld l, hittable_object + obj_draw_flags
    ld a, [hl]
    or $42
    ld [hl], a
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    ld l, hittable_object + obj_state
    ld [hl], 8
    and a
    jr nz, .not_0
    ld l, hittable_object + obj_counter
    ld [hl], $50
    ret
.not_0:
    dec a
    jr nz, .walker
    ld hl, cell_claim_table
    ld b, $10
    jp func_044b
.walker:
    ld [hl], 11
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld l, hittable_object + obj_counter
    ld [hl], 8
    call angle_random_straight
    jp func_0d_5acd
    .assert $ <= $594C
    .org $594C

; Carried by a player-side object: sub_state 3 is the fall, which lands
; out of the collision pass in the landing state of the sub_id.
func_0d_594c:
    inc e                   ; sub_state
    ld a, [de]
    rst $00
    .assert $ == $594F
.sub_states:
    .dw step_sub_state, func_0d_5957, func_0d_5957, func_0d_5958
    .assert $ == $5957
func_0d_5957:
    ret
func_0d_5958:
    call land
    ret nz
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    ld hl, popup_shooter_landings
    rst $18
    ld a, [hl+]
    ld e, hittable_object + obj_state
    ld [de], a
    ld a, [hl]
    inc e
    inc e                   ; counter
    ld [de], a
    ret
    .assert $ == $5970
; State and counter after a landing, by sub_id.
popup_shooter_landings:
    .db $0B, $1E, $0B, $96, $09, $00
    .assert $ == $5976
func_0d_5976:
    ret

; Sub_id 0 in place: hidden, emerging, solid with one shot, sinking.
func_0d_5977:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $597B
.states:
    .dw popup_fixed_hidden, popup_fixed_emerging, popup_fixed_solid, popup_fixed_sinking
    .assert $ == $5983
popup_fixed_hidden:
    call count_down
    ret nz
    ld [hl], $4B
    dec l
    dec l
    inc [hl]                ; state 9
    jr popup_shooter_visible
    .assert $ <= $598E
    .org $598E
popup_fixed_emerging:
    call count_down
    jp nz, func_0d_5adb
    ld [hl], $48
    dec l
    dec l
    inc [hl]                ; state 10
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp popup_shooter_aim
    .assert $ <= $59A2
    .org $59A2
popup_fixed_solid:
    call count_down
    jr z, .sink
    ld a, [hl]
    cp $34
    ret nz
    jp popup_shooter_shot
.sink:
    dec l
    dec l
    inc [hl]                ; state 11
    ld l, hittable_object + obj_collision_flags
func_0d_59b3:
    res 7, [hl]
    xor a
    jp func_2772            ; animation 0
    .assert $ <= $59BA
    .org $59BA
popup_fixed_sinking:
    ld h, d
    ld l, hittable_object + obj_counter
    inc [hl]
    ld a, [hl]
    cp $4B
    jp c, func_0d_5adb
    ld [hl], $48
    jp popup_shooter_hide8
    .assert $ <= $59CC
    .org $59CC

; Sub_id 1 in a reserved cell: finding one, appearing, solid with one
; shot, vanishing and giving the cell back.
func_0d_59cc:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $59D0
.states:
    .dw popup_hopper_looking, popup_hopper_appearing, popup_hopper_solid, popup_hopper_vanishing
    .assert $ == $59D8
popup_hopper_looking:
    call func_0d_5b05
    ret nz
    call func_0d_5b33
    ret z
    ld h, d
    ld l, hittable_object + obj_y
    ld [hl], b
    ld l, hittable_object + obj_x
    ld [hl], c
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    jp popup_shooter_aim
popup_shooter_visible:
    jp func_1e03            ; draw_flags 0xC2
    .assert $ == $59F4
popup_hopper_appearing:
    call count_down
    jp nz, flicker
    ld [hl], $48
    dec l
    dec l
    inc [hl]                ; state 10
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jr popup_shooter_visible
    .assert $ == $5A05
popup_hopper_solid:
    call count_down
    jr z, .vanish
    ld a, [hl]
    cp $34
    ret nz
    jp popup_shooter_shot
.vanish:
    ld [hl], $B4
    dec l
func_0d_5a14:
    dec l
    inc [hl]                ; state 11
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ret
    .assert $ <= $5A1C
    .org $5A1C
; Flickering above 0x78, hidden at 0x78, the cell given back at 0.
popup_hopper_vanishing:
    call count_down
    jr z, .release
    ld a, [hl]
    cp $78
    jr z, popup_shooter_hide
    ret c
    jp flicker
.release:
    ld l, hittable_object + obj_state
    ld [hl], 8
    .assert $ == $5A2E
; The cell of local_30's slot given back, if the slot is still ours.
func_0d_5a2e:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    ld l, a
    ld h, high(cell_claim_table)
    ld a, d
    sub [hl]
    ret nz
    ld [hl-], a
    ld [hl], a
    ret
    .assert $ == $5A3A

; Sub_id 2 on foot: walking and shooting, finding a cell, floating there
; one pixel up over everything, appearing.
func_0d_5a3a:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $5A3E
.states:
    .dw popup_walker_walking, popup_walker_looking, popup_walker_floating, popup_walker_appearing
    .assert $ == $5A46
popup_walker_walking:
    call count_down
    jr z, .stop
    inc l
    dec [hl]                ; counter2
    jr nz, .shoot
    call func_042f
    and $3F
    add a, $20
    ld e, hittable_object + obj_counter2
    ld [de], a
    call popup_shooter_aim
.shoot:
    call func_0d_5b28
    call walk_move
    ret nz
.stop:
    call step_state         ; state 9
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
func_0d_5a6a:
    ret
popup_shooter_hide:
    jp func_1e39
    .assert $ == $5A6E
    .org $5A6E
; No cell is reserved: two walkers may float to one cell.
popup_walker_looking:
    call func_0d_5b05
    jp nz, flicker
    ld h, d
    ld l, hittable_object + obj_local_31
    ld [hl], b
    inc l
    ld [hl], c
    ld l, hittable_object + obj_state
    inc [hl]                ; state 10
    ld l, hittable_object + obj_z
    dec [hl]
    call func_0d_5af8
    jr func_0d_5acd
    .assert $ <= $5A85
    .org $5A85
popup_walker_floating:
    call func_0d_5af8
    call flicker
    call func_0d_5ae4
    jp nc, func_1fdb        ; on, no wall test
    call step_state         ; state 11
    ld l, hittable_object + obj_counter
    ld [hl], 8
    ld l, hittable_object + obj_z
    ld [hl], 0
    call popup_shooter_aim
    jp func_1e03            ; draw_flags 0xC2
    .assert $ <= $5AA5
    .org $5AA5
popup_walker_appearing:
    call count_down
    jp nz, flicker
    dec l
    dec l
    ld [hl], 8
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld bc, $7F3F
    call random_masked
    ld a, b
    add a, $80
    ld e, hittable_object + obj_counter
    ld [de], a
    ld a, c
    add a, $10
    inc e                   ; counter2
    ld [de], a
    call func_1e03          ; draw_flags 0xC2
    jr popup_shooter_aim
    .assert $ <= $5ACA
    .org $5ACA

; Facing the character's main direction, with the animation of it.
popup_shooter_aim:
    call angle_toward_straight
    .assert $ == $5ACD
; Animation 1-4 for the main direction nearest the angle.
func_0d_5acd:
    .inside $5ACE
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, 4
    and $18
    rrca
    rrca
    rrca
    inc a
    jp func_2772
    .assert $ == $5ADB

; Flickering while the count is 0x2D or more.
func_0d_5adb:
    ld e, hittable_object + obj_counter
    ld a, [de]
    cp $2D
    ret c
    jp flicker
    .assert $ == $5AE4

; Carry when within a pixel of the target on both axes.
func_0d_5ae4:
    ld h, d
    ld l, hittable_object + obj_local_31
    ld e, hittable_object + obj_y
    ld a, [de]
    sub [hl]
    inc a
    cp 3
    ret nc
    inc l
    ld e, hittable_object + obj_x
    ld a, [de]
    sub [hl]
    inc a
    cp 3
    ret
    .assert $ == $5AF8

; angle = the angle to the target (local_31, local_32).
func_0d_5af8:
    ld h, d
    ld l, hittable_object + obj_local_31
    call point_and_own_position
    call func_1e6f
    ld e, hittable_object + obj_angle
    ld [de], a
    ret
    .assert $ == $5B05

; A random cell of the 8 rows and 10 columns of the view: B, C its centre,
; A its collision byte (Z when free), L its offset. A column of 0xA0 or
; more is drawn again.
func_0d_5b05:
    call func_042f
    and $70
    ld hl, camera_y
    add a, [hl]
    and $F0
    add a, 8
    ld b, a
.column:
    call func_041a          ; HL kept
    and $F0
    cp $A0
    jr nc, .column
    inc l
    inc l                   ; camera_x
    add a, [hl]
    and $F0
    add a, 8
    ld c, a
    jp func_14a5
    .assert $ <= $5B28
    .org $5B28

; The shot on every count that is a multiple of 32.
func_0d_5b28:
    ld e, hittable_object + obj_counter
    ld a, [de]
    and $1F
    ret nz
popup_shooter_shot:
    ld b, $1F
    jp new_linked_secondary
    .assert $ == $5B33

; Claim cell L in cell_claim_table (BC kept): Z when a slot holds it
; already (cell 0 always looks held: it is the free mark) or no slot is
; free; else the first free slot gets [cell, page], local_30 its page byte,
; and the page in A gives NZ.
func_0d_5b33:
    ld e, l
    ld hl, cell_claim_table
.held:
    ld a, [hl+]
    inc l
    cp e
    ret z
    bit 4, l                ; past the last slot
    jr z, .held
    ld l, low(cell_claim_table)
.free:
    ld a, [hl+]
    and a
    jr z, .claim
    inc l
    bit 4, l
    jr z, .free
    xor a
    ret
.claim:
    dec l
    ld [hl], e
    inc l
    ld a, l
    ld e, hittable_object + obj_local_30
    ld [de], a
    ld a, d
    ld [hl], a
    or a
    ret
    .assert $ <= $5B5A

; Sub_id 0 sunk: hidden in state 8 (no room left at its state).
    .org $7F90
popup_shooter_hide8:
    ld l, hittable_object + obj_state
    ld [hl], 8
    jp func_1e39
    .assert $ <= $7FA0

; The behaviours have rows for sub_ids 0-2 (RST 00 drops bit 7), and each
; for states 8-11: from state 8 on, any other sub_id or state runs nothing,
; as an idle state, where it would jump through the bytes after a table.
    .org $7DD0
popup_shooter_state:
    call sub_id_and_state
    ret c
    cp 12
    jr nc, popup_shooter_high
.sub_id:
    ld a, b
    add a, a                ; bit 7 out, as RST 00 drops it
    add a, -6               ; no carry for sub_ids 0-2
    ret nc
.none:
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7DE0

; A state from 12: the behaviours' jumps read state - 8 without bit 7, so
; 0x88-0x8B run the rows of 8-11 and every other state runs nothing.
    .org $7D9A
popup_shooter_high:
    sub $88
    cp 4
    jr c, popup_shooter_state.sub_id
    jr popup_shooter_state.none
    .assert $ <= $7DA8
