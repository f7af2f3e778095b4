; Id 0x51: a weak creature in four variants: 0 an undrawn spawner of
; approachers, 1 dropped in from above the view by a parent that counts its
; children in local_30, 2 walking at the controlled character, 3 hopping
; off the way the character faces. All end in random wander legs.
    .include "shared_names.inc"
    .bank $0D

    .org $63C8
func_0d_63c8:
    call func_0d_653e
    jr z, .run
    cp 3
    ret c                   ; frozen
    jr z, .defeated
    cp 5
    jp z, knockback_then_check_animated
    ; hit: only an approacher breaks off, and not for result 0x80
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 2
    ret nz
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    ret z
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ld l, hittable_object + obj_counter
    ld [hl], 1
    ret
.defeated:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jr nz, .defeat
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    and a
    jr z, .defeat
    ld h, a
    call drop_in_parent_count_off
.defeat:
    jp func_27ce
.run:
    call drop_in_creature_state
    jr nc, .by_sub_id
    rst $00
    .dw func_0d_6421, func_0d_642b, func_0d_6469, func_0d_6458
    .dw func_0d_6469, func_0d_6444, func_0d_6469, func_0d_6469
.by_sub_id:
    ld a, b
    dec a
    rst $00
    .dw func_0d_646a, func_0d_64ae, func_0d_64dd
    .assert $ <= $6421
    .org $6421

; B = sub_id; DE addresses state.
func_0d_6421:
    ld a, b
    and a
    ld a, $14
    jp nz, start_behaviour
    ld a, 1
    ld [de], a
    .assert $ == $642B
; The spawner: after its wait, one approacher whenever the controlled
; character comes within 32 pixels. The wait is reloaded also when no
; record is free.
func_0d_642b:
    call count_down2
    ret nz
    ld c, $20
    call func_1f60
    ret nc
    ld h, d
    ld l, hittable_object + obj_counter2
    ld [hl], $5A
    ld b, $51
    call new_enemy
    ret nz
    inc [hl]                ; sub_id 2
    jp func_21fd
    .assert $ == $6444

; Flung away: gone once it lands or leaves the view, off its parent's count.
func_0d_6444:
    call launched_frame
    ret c
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    and a
    jr z, .gone
    ld h, a
    call drop_in_parent_count_off
.gone:
    call func_249f
    jp func_2e28
    .assert $ == $6458

; Lifted and let go.
func_0d_6458:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $645B
    .dw step_sub_state, func_0d_6463, func_0d_6463, func_0d_6464
    .assert $ == $6463
func_0d_6463:
    ret
func_0d_6464:
    ld b, $0A
    jp land
    .assert $ == $6469
func_0d_6469:
    ret
    .assert $ == $646A

; Dropped in.
func_0d_646a:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $646E
    .dw func_0d_6474, func_0d_6488, func_0d_64a2
    .assert $ == $6474

func_0d_6474:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld c, 8
    call height_above_view
    call func_1dfa
    ld a, $59
    jp func_0c74
    .assert $ == $6488

func_0d_6488:
    ld c, $0E
    call func_1f04
    ret nz
    ld [hl-], a             ; speed_z 0
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], $0A
    call func_1e03
    ld a, $52
    call func_0c74
    call func_0d_6522
    jp func_275f
    .assert $ == $64A2

; Wandering, every variant.
func_0d_64a2:
    call count_down
    call z, func_0d_6522
    call walk_move
.tick:
    jp func_275f
    .assert $ == $64AE

; Approaching.
func_0d_64ae:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $64B2
    .dw func_0d_64b8, func_0d_64c5, func_0d_64a2
    .assert $ == $64B8

func_0d_64b8:
    ld h, d
    ld l, e
    inc [hl]
    inc l
    inc l
    ld [hl], $1E            ; counter
    call angle_toward_straight
    jp func_1e03
    .assert $ == $64C5

; Thirty frames straight on, hittable from the eighth; then a wander leg at
; once.
func_0d_64c5:
    call count_down
    jr z, .over
    ld a, [hl]
    cp $16
    jr nz, .move
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
.move:
    call small_move_set0
    jr func_0d_64a2.tick
.over:
    inc [hl]                ; counter 1
    ld l, e
    inc [hl]                ; state 0x0A
    jr func_0d_64a2
    .assert $ <= $64DD
    .org $64DD

; Hopping.
func_0d_64dd:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $64E1
    .dw func_0d_64e7, func_0d_6501, func_0d_64a2
    .assert $ == $64E7

func_0d_64e7:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_speed_z
    ld a, $FE
    ld [hl+], a
    ld [hl], a
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    add a, a
    ld l, hittable_object + obj_angle
    ld [hl], a
    jp func_1e03
    .assert $ <= $6501
    .org $6501

; Bounces until the bounce dies out, hittable once it falls again.
func_0d_6501:
    ld c, $0E
    call func_232b
    jr c, .over
    ld a, $52
    call z, func_0c74       ; landed and bounced
    ld e, hittable_object + obj_speed_z + 1
    ld a, [de]
    and a
    jr nz, .move
    ld h, d
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
.move:
    jp walk_move
.over:
    call step_state
    ld l, hittable_object + obj_speed
    ld [hl], $14
    .assert $ == $6522
; A new leg: one of eight directions, for 15 to 90 frames.
func_0d_6522:
    ld bc, $071C
    call random_masked
    ld h, d
    ld l, hittable_object + obj_angle
    ld [hl], c
    ld hl, drop_in_creature_leg_frames
    ld a, b
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $6536
drop_in_creature_leg_frames:
    .db $0F, $1E, $1E, $3C, $3C, $3C, $5A, $5A
    .assert $ == $653E

; The ground check from the wander on. In the frame after a hole took the
; record, its parent counts it off first.
func_0d_653e:
    push af
    ld e, hittable_object + obj_state
    ld a, [de]
    cp $0A
    jr c, .out
    ld h, d
    ld l, hittable_object + obj_local_3f
    bit 1, [hl]
    jr z, .check
    ld l, hittable_object + obj_counter
    ld a, [hl]
    cp $3B
    jr nz, .check
    ld l, hittable_object + obj_related_object + 1
    ld a, [hl]
    and a
    jp nz, drop_in_creature_count_off
.check:
    pop af
    jp hazard_check_animated
.out:
    pop af
    ret
    .assert $ <= $6562

; The tail of func_0d_653e, in free room at the end of the bank.
    .org $7F58
drop_in_creature_count_off:
    ld h, a
    call drop_in_parent_count_off
    jp func_0d_653e.check
    .assert $ <= $7F60

; H = the page of the child's related_object. A parent's defeat deletes it
; in the frame its children fall, and the page may be taken again: the
; count goes down only while the page still holds an id-0x71 record.
    .org $7E40
drop_in_parent_count_off:
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $71
    ret nz
    ld l, hittable_object + obj_local_30
    dec [hl]
    ret
    .assert $ <= $7E50

; The sub_id jump has rows for sub_ids 1-3 alone (RST 00 drops bit 7):
; from state 8 on, any other sub_id runs nothing, where it would jump
; through the bytes after the table.
    .org $7E00
drop_in_creature_state:
    call sub_id_and_state
    ret c
    ld a, b
    dec a
    and $7F
    cp 3
    ccf
    ret nc
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7E10
