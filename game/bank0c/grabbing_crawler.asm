; Id 0x24: a crawler that grabs the character on contact, holds it for 90
; frames (fewer than 19 struggles cost item 0x01) and crawls off. Sub_id 0
; starts where the room put it; sub_id 1 is an invisible spawner that keeps
; up to six alive in three rooms, making sub_id 2 (walking in from an edge)
; and sub_id 3 (dropping from above the view).
    .include "shared_names.inc"
    .bank $0C

    .org $5CB8
func_0c_5cb8:
    call func_0c_5f49
    jr z, .run
    sub 3
    ret c                   ; 1 and 2
    jr z, .defeated
    dec a
    jp z, crawler_grab
    jp knockback_then_check_animated
.defeated:
    call crawler_unlink
    jp func_27ce
.run:
    call crawler_split
    jr nc, .own
    rst $00
    .dw crawler_start, crawler_idle, crawler_idle, crawler_held
    .dw crawler_idle, crawler_launched, crawler_idle, crawler_idle
.own:
    ld a, b
    rst $00
    .dw crawler_0, crawler_1, crawler_2, crawler_3
crawler_0:
    ld a, [de]
    sub 8
    rst $00
    .dw crawler_0_start, crawler_choose, crawler_walk, crawler_hold, crawler_off
crawler_1:
    ld a, [de]
    sub 8
    rst $00
    .dw spawner_gather, spawner_wait, spawner_make
crawler_2:
    ld a, [de]
    sub 8
    rst $00
    .dw crawler_enter, crawler_enter_walk, crawler_choose, crawler_walk, crawler_hold, crawler_off
crawler_3:
    ld a, [de]
    sub 8
    rst $00
    .dw crawler_pick, crawler_drop, crawler_choose, crawler_walk, crawler_hold_falling, crawler_off

; The spawner's count of live crawlers, when it has one.
crawler_unlink:
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    and a
    ret z
    ld h, a
    ld l, hittable_object + obj_local_30
    dec [hl]
    ret

crawler_start:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    rrca
    call nc, func_1e03      ; draw_flags 0xC2
    ld a, $0A
    jp start_behaviour
crawler_idle:
    ret

crawler_held:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, crawler_idle, crawler_idle, .land
.land:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld hl, object80_24_landing_state_table
    rst $10
    ld b, [hl]
    jp land
    .assert $ <= $5D58

    .org $5D58
object80_24_landing_state_table:
    .db $09, $08, $0A, $0A
    .assert $ == $5D5C

; A character's touch has asked for its caught state: pull it onto us when
; a side has room, else let go at once.
crawler_grab:
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    ret nz
    ld e, hittable_object + obj_y
    ld a, [de]
    ld b, a
    ld e, hittable_object + obj_x
    ld a, [de]
    ld c, a
    ld e, $05
    ld hl, $5D74            ; func_05_5d74: room round the point
    call func_008a
    bit 7, b
    jp nz, func_0c_5de6
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ld a, $0B
    jr z, .state
    ld a, $0C
.state:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], a
    ld l, hittable_object + obj_counter
    ld [hl], 0
    inc l
    ld [hl], $5A
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld hl, first_character_record
    call func_21fd          ; it takes our y, x and z
    ld hl, first_character_record + obj_collision_flags
    res 7, [hl]
    ld a, 1
    call func_2772
    jp func_1dfa            ; draw_flags 0xC1

crawler_launched:
    call launched_frame
    ret c
    call crawler_unlink
    call func_249f
    jp func_2e28

; A straight angle and 56-104 frames; no move in this frame.
crawler_choose:
    call step_state
    ld bc, $1830
    call random_masked
    ld e, hittable_object + obj_angle
    ld a, b
    ld [de], a
    ld a, c
    add a, $38
    ld e, hittable_object + obj_counter
    ld [de], a
    jp func_275f

crawler_walk:
    call count_down
    jr z, .back
    call walk_move
    jr nz, .tick
.back:
    ld h, d
    ld l, hittable_object + obj_state
    dec [hl]
.tick:
    jp func_275f

crawler_0_start:
    call step_state
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jr crawler_choose

; One past the last state of each sub_id's steps.
crawler_state_ends:
    .db 13, 11, 14, 14
    .assert $ <= $5DE6

    .org $5DE6
; The caught character goes free (and visible, and in the collision pass).
func_0c_5de6:
    ld hl, first_character_record + obj_sub_state
    ld [hl], 4
    ld l, obj_collision_flags
    set 7, [hl]
    xor a
    jp func_2772
    .assert $ <= $5EE8

spawner_gather:
    call step_state
    ld l, hittable_object + obj_counter
    inc [hl]
    jp func_0c_5f10
; Input presses count as struggles; at the end the item may be taken.
crawler_hold:
    call count_down2
    jr z, .over
    ld a, [player_input_pressed]
    and a
    jr z, .tick
    ld l, hittable_object + obj_counter
    inc [hl]
.tick:
    jp func_275f
.over:
    ld [hl], $3C
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter
    ld a, [hl]
    cp $13
    jr nc, .kept
    ld a, 1
    call func_1717          ; owned?
    jr nc, .kept
    ld a, 1
    call func_1702
    ld bc, $510B
    call func_184b
.kept:
    call func_042f
    and $18
    ld e, hittable_object + obj_angle
    ld [de], a
    call func_1e03          ; draw_flags 0xC2
    jp func_0c_5de6

; Off without collisions for 60 frames, turning at walls.
crawler_off:
    call count_down2
    jr nz, .move
    ld l, hittable_object + obj_state
    ld a, [hl]
    sub 3
    ld [hl], a
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jr .tick
.move:
    call walk_move
    jr nz, .tick
    call func_042f
    and $18
    ld e, hittable_object + obj_angle
    ld [de], a
.tick:
    jp func_275f

; The character well inside the room: y 0x10-0x6F, x 0x10-0x8F.
spawner_wait:
    ld a, [first_character_record + obj_y]
    sub $10
    cp $60
    ret nc
    ld a, [first_character_record + obj_x]
    sub $10
    cp $80
    ret nc
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0A
spawner_make:
    call count_down
    ret nz
    ld [hl], 1              ; try again every frame until one is made
    ld e, hittable_object + obj_local_30
    ld a, [de]
    cp 6
    ret nc
    call func_042f
    and 2
    ld c, a
    ld a, [room_index]
    cp $50
    jr z, .drop
    cp $40
    jr z, .edge
    cp $51
    ret nz
    ld a, c
    add a, 4
    ld c, a
.edge:
    ld e, 2
    call func_0c_5ee8
    ret nz
    call func_0c_5ef7
    jr .made
.drop:
    ld e, 3
    call func_0c_5ee8
    ret nz
.made:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    inc a
    ld [de], a
    ld e, hittable_object + obj_counter
    ld a, $78
    ld [de], a
    ret

; In from the bottom edge moving up, else from the left moving right.
crawler_enter:
    call step_state
    ld l, hittable_object + obj_y
    ld a, [hl]
    cp $88
    jr z, .up
    ld l, hittable_object + obj_angle
    ld [hl], 8
.up:
    ld l, hittable_object + obj_counter
    ld [hl], $2D
    ret

crawler_enter_walk:
    call count_down
    jr z, .in
    call func_1fdb
    jp func_275f
.in:
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp func_275f

    .assert $ <= $5EE8

    .org $5EE8
; A counted crawler of sub_id E linked to us: Z and H = its page.
func_0c_5ee8:
    ld b, $24
    call new_enemy
    ret nz
    ld [hl], e
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    xor a
    ret
    .assert $ == $5EF7

; Its entry place: pair C/2 of the table.
func_0c_5ef7:
    ld b, h
    ld hl, object80_24_entry_position_table
    ld a, c
    rst $10
    ld a, [hl+]
    ld c, [hl]
    ld h, b
    ld l, hittable_object + obj_y
    ld [hl+], a
    inc l
    ld [hl], c
    ret
    .assert $ <= $5F08

    .org $5F08
object80_24_entry_position_table:
    .db $88, $48, $88, $58, $38, $F8, $48, $F8
    .assert $ == $5F10

; Every crawler of sub_id 0 in the room (live or not) is linked to us.
func_0c_5f10:
    ld c, 0
    ld h, $D0
.page:
    ld l, hittable_object + obj_id
    ld a, [hl+]
    cp $24
    jr nz, .next
    ld a, [hl]
    and a
    jr nz, .next
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    inc c
.next:
    inc h
    ld a, h
    cp $E0
    jr nz, .page
    ld e, hittable_object + obj_local_30
    ld a, c
    ld [de], a
    ret
    .assert $ <= $5F33

    .org $5F33
; A random cell of rows 0-7, columns 1-8: Z when it was free and we stand
; on it, above the view.
func_0c_5f33:
    call func_042f
    and $77
    inc a
    ld c, a
    ld b, high(room_collision_map)
    ld a, [bc]
    and a
    ret nz
    call func_2081          ; the cell's centre
    ld c, 8
    call height_above_view
    xor a
    ret
    .assert $ == $5F49

; While the character is caught, a hazard tile under our centre lets it go
; (whoever holds it); then the hazard check of our own feet.
func_0c_5f49:
    push af
    ld a, [first_character_record + obj_state]
    cp $0D
    jr nz, .check
    ld e, hittable_object + obj_z
    ld a, [de]
    add a, a
    jr c, .check
    ld bc, $0500
    call func_1423          ; the tile at (y + 5, x)
    ld hl, $23C3            ; hazard_tile_table
    call func_1ddd
    call c, func_0c_5de6
.check:
    pop af
    jp hazard_check_animated
    .assert $ == $5F6A

; Sub_id 3's drop from above the view: its room ran out, so it lives in the
; free room at the end of the bank.
    .org $7F80
crawler_pick:
    call func_0c_5f33
    ret nz
    call step_state
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_speed_z + 1
    ld [hl], 2
    jp func_1dfa            ; draw_flags 0xC1

crawler_drop:
    ld c, 8
    call func_1f04
    jr nz, .tick
    ld l, hittable_object + obj_state
    inc [hl]
    call func_1e03          ; draw_flags 0xC2
.tick:
    jp func_275f

; A grab in the drop: the character falls with us.
crawler_hold_falling:
    ld c, 8
    call func_1f04
    ld e, hittable_object + obj_z
    ld a, [de]
    ld [first_character_record + obj_z], a
    jp crawler_hold
    .assert $ <= $7FB0

; B = sub_id, A = state, carry below 8 as sub_id_and_state gives them; a
; sub_id past 3, or a state past its sub_id's steps, does nothing instead
; of jumping past its table. Both count as the RST 00 after them reads
; them, bit 7 aside: a state from 0x88 runs the step of its low bits.
    .org $7E80
crawler_split:
    call sub_id_and_state
    ret c
    ld hl, crawler_state_ends
    ld a, b
    and $7F
    cp 4
    jr nc, .none
    rst $10
    ld a, [de]              ; E on state
    cp [hl]
    ccf
    ret nc
    xor $80                 ; 0x88 on runs as 8; the states below stay past
    cp 8
    jr c, .none
    cp [hl]
    ccf
    ret nc
.none:
    pop hl                  ; nothing more this frame
    ret
    .assert $ <= $7EA0      ; the pop-up shooter's tails follow
