; The partner of hittable id 0x02 (id 0x4F): the main record (sub_id 0)
; waits above the floor for the player to come up, bursts, makes the big
; hittable record and, once that one has placed it, drifts towards the
; midpoint between it and the player, taking hits and knock-backs. When the
; big record is gone it waits to be touched, bursts again and lays tile
; 0x48 on 117 random empty interior cells under screen shakes. Sub_id 1
; records are the four flickering pieces of a burst.
    .include "shared_names.inc"

    .bank $10

; Hits of type 4 and up count while the state is below 6: 0x0C knocks the
; record back and ends the frame, 0x20 also switches the big record's
; collision off. Status 2 repeats the last type's reaction.
    .org $79BA
func_10_79ba:
    jr z, .dispatch
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    cp 6
    jr nc, .dispatch
    ld l, secondary_object + obj_collision_result
    ld a, [hl]
    and $7F
    cp 4
    jr c, .dispatch
    cp $0C
    jp z, partner_knock_start
    cp $20
    jr nz, .hit
    ld l, secondary_object + obj_related_object2
    ld a, [hl+]
    ld h, [hl]
    call partner_big_collision
    res 7, [hl]
.switched:
    ld h, d
    ld l, secondary_object + obj_local_33
    ld [hl], 1
.hit:
    ld l, secondary_object + obj_health
    ld [hl], $40
    ld l, secondary_object + obj_local_32
    ld [hl], $3C
.dispatch:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    .assert $ == $79EF
    rst $00
    .db low(partner_main)
partner_table_high:
    .db high(partner_main)
    .dw partner_piece
    .assert $ == $79F4

; The collision comes back when the hit's count runs out.
partner_main:
    ld h, d
    ld l, secondary_object + obj_local_32
    ld a, [hl]
    and a
    jr z, .state
    dec a
    ld [hl], a
    call z, partner_collide
.state:
    ld e, secondary_object + obj_state
    ld a, [de]
    .assert $ == $7A03
    rst $00
    .dw partner_setup, partner_wake, partner_wait, partner_descend
    .dw partner_drift, partner_knocked, partner_spent, partner_floor
    .assert $ == $7A14

; A ground marker first (none free: again next frame), then the player is
; held and the record waits above the floor.
partner_setup:
    call func_3ea7
    ret nz
    ld [hl], $07
    inc l
    ld [hl], 0
    inc l
    ld [hl], 8
    ld l, secondary_object + obj_related_object
    ld [hl], secondary_object
    inc l
    ld [hl], d
    ld a, $0F
    .assert $ == $7A28
    ld [player_state_request], a
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    jp partner_setup_place
    .assert $ <= $7A32

    .org $7A32
partner_spent_open:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_radius_y
    ld a, $10
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $7A3D

; The player coming up past y 0x78 sets the burst off. E = the sub_state's
; offset in the steps.
    .org $7A3D
partner_wake:
    ld e, secondary_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $7A41
    .dw partner_wake_watch, partner_burst, partner_wake_summon
partner_wake_watch:
    ld a, [object_records + player_object + obj_y]
    cp $78
    jp nc, func_28bf
    ld h, d
    ld l, e
    inc [hl]
    ld a, $8D
    call func_0c74
    .assert $ == $7A57
; Four pieces at the diagonals once four records are free.
partner_burst:
    ld b, 4
    call func_20b0
    ret nz
    ld c, 4
.piece:
    call func_3ea7
    ld [hl], $4F
    inc l
    ld [hl], 1
    ld l, secondary_object + obj_angle
    ld [hl], c
    call func_21fd
    ld a, 8
    add a, c
    ld c, a
    sub 36
    jr c, .piece
    ld h, d
    ld l, secondary_object + obj_z
    ld [hl], a
    ld l, secondary_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], $5A            ; counter
    jp partner_hide
    .assert $ == $7A82

; A piece: 90 frames, shown every other one, never animated.
    .org $7A82
partner_piece:
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    jr nz, .run
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $5A
    ld l, secondary_object + obj_speed
    ld [hl], $0F
.run:
    call func_10_40a7
    jp z, func_3eba
    ld l, secondary_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
    jp func_1fdb
    .assert $ <= $7AA2

; The big record moves the partner on from here.
    .org $7AA2
partner_wait:
    ret

; Towards the midpoint of the big record and the player: a new aim when y
; is more than 4 off, or only x is and the frame count is a multiple of 32.
partner_drift:
    ld h, d
    ld l, secondary_object + obj_related_object2 + 1
    ld h, [hl]
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $02
    jr z, .alive
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 6
    inc l
    xor a
    ld [hl], a
    ld l, secondary_object + obj_local_32
    ld [hl], a
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ret
.alive:
    push hl
    call partner_restore
    pop hl
    ld l, hittable_object + obj_y
    ld a, [hl+]
    srl a
    ld b, a
    ld a, [object_records + player_object + obj_y]
    srl a
    add a, b
    ld b, a
    inc l
    ld a, [hl]
    rra                     ; the sum of halves left the carry clear
    ld c, a
    ld a, [object_records + player_object + obj_x]
    srl a
    add a, c
    ld c, a
    ld e, secondary_object + obj_x
    ld a, [de]
    ldh [$FF8E], a
    sub c
    add a, 4
    ld h, a
    dec e
    dec e
    ld a, [de]
    ldh [$FF8F], a
    sub b
    add a, 4
    cp 9
    jr nc, .aim
    ld a, h
    cp 9
    jr c, .animate
    ld a, [frame_tick]
    and $1F
    jr nz, .move
.aim:
    call func_1e6f
    ld e, secondary_object + obj_angle
    ld [de], a
.move:
    call func_1fdb
.animate:
    jp func_28bf

; After 90 frames the big record, linked both ways; a full table is tried
; again next frame.
partner_wake_summon:
    call func_10_40a7
    ret nz
    call func_2e08
    ret nz
    ld [hl], $02
    ld l, hittable_object + obj_related_object
    ld [hl], secondary_object
    inc l
    ld [hl], d
    ld a, h
    ld h, d
    ld l, secondary_object + obj_related_object2
    ld [hl], hittable_object
    inc l
    ld [hl], a
    ld l, secondary_object + obj_state
    ld [hl], 2
    inc l
    ld [hl], 0
    ret

partner_collide:
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ret

partner_hide:
    ld l, secondary_object + obj_draw_flags
    res 7, [hl]
    ret
    .assert $ <= $7B36

; After the big record: open up, wait for the player's touch, burst, lay
; the floor. E = the state's offset here, the sub_state's in the steps.
    .org $7B36
partner_spent:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $7B39
    .dw partner_spent_open, partner_spent_watch, partner_burst, partner_spent_start
    .assert $ <= $7B45

    .org $7B45
partner_spent_watch:
    call func_1c07
    jr nc, partner_spent_touched.animate
    ld h, d
    .assert $ == $7B4B
partner_spent_touched:
    ld l, secondary_object + obj_sub_state
    inc [hl]
    ld a, $8D
    call func_0c74
.animate:
    jp func_28bf
    .assert $ <= $7B5D

; One empty cell of rows 1-9, columns 1-13 every 15 frames, 117 in all,
; each step under a shake. A room with no empty cell left ends the laying
; at the search, after the step's shake, where the random search went
; round without end.
    .org $7B5D
partner_floor:
    call func_10_40a7
    ret nz
    ld [hl], $0F
    ld a, $0F
    call func_24a7
    call partner_floor_left
    jp z, func_3eba
.column:
    call func_041a
    and $0F
    cp $0D
    jr nc, .column
    inc a
    ld c, a
.row:
    call func_041a
    and $0F
    cp 9
    jr nc, .row
    inc a
    swap a
    or c
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    jr nz, .column
    ld c, l
    ld a, $48
    call func_224c
    ld h, d
    ld l, secondary_object + obj_counter2
    inc [hl]
    ld a, [hl]
    cp $75
    ret nz
    jp func_3eba
    .assert $ <= $7BA4

; Knocked back for 120 frames; a solid cell underneath stops the motion,
; not the count.
    .org $7BA4
partner_knocked:
    call partner_restore
    call func_10_40a7
    jr nz, .slide
    ld l, secondary_object + obj_state
    ld [hl], 4
    ld l, secondary_object + obj_speed
    ld [hl], $14
    jr .animate
.slide:
    call func_14b5
    jr c, .animate
    call func_1fdb
.animate:
    jp func_28bf
    .assert $ <= $7BC2

    .org $7BC2
partner_knock_start:
    ld l, secondary_object + obj_counter
    ld [hl], $78
    ld l, secondary_object + obj_knockback_angle
    ld a, [hl]
    ld l, secondary_object + obj_angle
    ld [hl], a
    ld l, secondary_object + obj_state
    ld [hl], 5
    ld l, secondary_object + obj_speed
    ld [hl], $50
    ret
    .assert $ <= $7BD6

; The big record's collision comes back once no hit flash runs, unless it
; has no health left.
    .org $7BD6
partner_restore:
    ld h, d
    ld l, secondary_object + obj_local_33
    ld a, [hl]
    and a
    ret z
    ld a, [hit_flash_state]
    and a
    ret nz
    ld [hl], a
    ld l, secondary_object + obj_related_object2 + 1
    ld h, [hl]
    ld l, hittable_object + obj_id
    ld a, [hl]
    sub $02
    ret nz
    ld l, hittable_object + obj_health
    or [hl]
    ret z
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ret
    .assert $ <= $7BF4

    .org $7E40
; The rest of state 0, past the room of the set-up.
partner_setup_place:
    ld l, secondary_object + obj_y
    ld [hl], $50
    ld l, secondary_object + obj_x
    ld [hl], $78
    ld l, secondary_object + obj_z
    ld [hl], $FC
    ld l, secondary_object + obj_draw_flags
    ld [hl], $82
    ret

; Placed high above the view by the big record, it sinks to 4 pixels over
; the ground and starts colliding.
partner_descend:
    ld h, d
    ld l, secondary_object + obj_z
    inc [hl]
    ld a, [hl]
    cp $FC
    jr c, .animate
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $14
.animate:
    jp func_28bf

; Touched: the burst, then state 7 runs at once.
partner_spent_start:
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_counter
    ld a, $3C
    ld [hl], a
    call func_24a7
    jp partner_floor
    .assert $ <= $7E80

; NZ when a cell of rows 1-9, columns 1-13 has collision byte 0, Z when
; none has.
    .org $7C10
partner_floor_left:
    ld hl, room_collision_map + $11
.cell:
    ld a, [hl]
    and a
    jr z, .empty
    inc l
    ld a, l
    and $0F
    cp $0E
    jr nz, .cell
    ld a, l
    add a, 3                ; column 1 of the next row
    ld l, a
    cp $A1
    jr nz, .cell
    xor a
    ret
.empty:
    inc a
    ret

; A = the low byte of the big record's link, H its page: HL at its
; collision_flags. A record that took the page keeps its collision, and
; the hit goes on as before.
partner_big_collision:
    add a, obj_id
    ld l, a
    ld a, [hl]
    cp $02
    jr nz, .other
    ld a, l
    add a, obj_collision_flags - obj_id
    ld l, a
    ret
.other:
    pop hl
    jp func_10_79ba.switched
    .assert $ <= $7C40
