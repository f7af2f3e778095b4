; Ids 0x3D, 0x49, 0x4A and 0x48: chargers that walk the four main
; directions with a guard part in front, face the character when it comes
; within 40 pixels, and charge it. Each frame the guard closes while the
; character stands in the front arc of the facing (or a knock-back runs)
; and opens otherwise. Id 0x48 runs the same code with its own entry: the
; pull item drags it, it charges faster and turns more often, has no
; aim-freeze chase and no launched state, and its sub_id 2 is met once.
    .include "shared_names.inc"
    .bank $0D

    .org $5586
func_0d_5586:
    call hazard_check_animated
    call func_0d_558f
    jp func_0d_5761
    .assert $ == $558F

; A defeat or a hazard after the knock-back ends the frame before the
; guard update: both drop the return into it.
func_0d_558f:
    jr z, .run
    cp 3
    jr z, .defeated
    cp 5
    ret nz                  ; frozen or hit
    jp knockback_then_check_animated
.defeated:
    pop hl
    jp func_27ce
.run:
    call aim_freeze_override
    jr z, .dispatch
    ld h, d
    ld l, hittable_object + obj_speed
    ld [hl], $19
; State 3 reads its sub_state table with E one on.
.dispatch:
    call guarding_charger_state
    rst $00
    .assert $ == $55AD
.states:
    .dw func_0d_55c3, func_0d_560a, func_0d_560a, func_0d_55de
    .dw guarding_charger_chase, launched_state, func_0d_560a, func_0d_560a
    .dw guarding_charger_walk, guarding_charger_face, guarding_charger_charge
    .assert $ == $55C3

; The first frame, once a guard part can be made.
func_0d_55c3:
    ld b, $1D
    call new_linked_secondary
    ret nz
    call angle_random_straight
    ld a, $14
    call start_visible
    ld l, hittable_object + obj_counter
    ld [hl], 1
    ld l, hittable_object + obj_local_3f
    set 4, [hl]             ; the aim-freeze override applies
    jp func_0d_5750
    .assert $ <= $55DE
    .org $55DE

; Carried by a player-side object: sub_state 3 is the fall.
func_0d_55de:
    inc e                   ; sub_state
    ld a, [de]
    rst $00
    .assert $ == $55E1
.sub_states:
    .dw step_sub_state, func_0d_55e9, func_0d_55e9, func_0d_55ea
    .assert $ == $55E9
func_0d_55e9:
    ret
; Down again it faces the character 16 frames and charges.
func_0d_55ea:
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $10
    ld b, 9
    jp land
    .assert $ == $55F4

; The aim frozen: after the aim point, re-aimed every 16th frame.
guarding_charger_chase:
    ld a, [aim_freeze]
    and a
    jp z, func_0d_564e
    call reaim
    call face_angle
    call small_move_set0
    call func_275f
    jp func_275f
    .assert $ == $560A
func_0d_560a:
    ret

; Walking legs; a wall turns it, and a turn costs the frame its tick.
guarding_charger_walk:
    call func_0d_5720
    jp c, func_0d_56f9
.leg:
    call count_down
    jp z, func_0d_5706
    call walk_move
    jr nz, .tick
    call bounce_set1
    jp nz, face_angle
.tick:
    jp func_275f
    .assert $ == $5625

guarding_charger_face:
    call count_down
    ret nz
    ld [hl], $60
    dec l
    dec l
    inc [hl]                ; state 10
    ld a, $19
    jr func_0d_564e.speed
    .assert $ == $5632

; Homing in every fourth frame; pressed against a wall it animates on.
guarding_charger_charge:
    call count_down
    jr z, func_0d_564e
    ld a, [hl]
    and 3
    jr nz, .move
    call func_1e52
    call func_1f92
    call face_angle
.move:
    call walk_move
    call func_275f
    jp func_275f
    .assert $ == $564E

; Back to walking along the main direction nearest the angle; counter is
; left as it is, 0 after a charge.
func_0d_564e:
    ld a, $14
    call start_behaviour
    ld l, hittable_object + obj_angle
    ld a, [hl]
    add a, 4
    and $18
    ld [hl], a
    call func_0d_5750
    jp func_275f
.speed:
    ld e, hittable_object + obj_speed
    ld [de], a
    ret
    .assert $ == $5665

func_0d_5665:
    call pulled_or_hazard_check
    call func_0d_566e
    jp func_0d_5786
    .assert $ == $566E

func_0d_566e:
    jr z, .run
    cp 3
    jr z, .defeated
    cp 5
    ret nz                  ; frozen or hit
    jp knockback_then_check_animated
; Sub_id 2 is defeated once for the whole game.
.defeated:
    pop hl
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 2
    jr nz, .defeat
    ld hl, unique_enemy_defeated
    set 2, [hl]
.defeat:
    jp func_27ce
    .org $568C
.run:
    call guarding_charger_state
    rst $00
    .assert $ == $5690
.states:
    .dw quick_charger_first, func_0d_560a, func_0d_560a, func_0d_55de
    .dw func_0d_560a, func_0d_560a, func_0d_560a, func_0d_560a
    .dw quick_charger_walk, quick_charger_face, quick_charger_charge
    .assert $ == $56A6

quick_charger_first:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 2
    jr nz, .first
    ld a, [unique_enemy_defeated]
    bit 2, a
    jp nz, quick_charger_gone
.first:
    jp func_0d_55c3
    .assert $ == $56B8

quick_charger_walk:
    call func_0d_5738
    jp c, func_0d_56f9
    jp guarding_charger_walk.leg
; The new leg's turn toward the character.
new_leg_toward:
    call angle_toward_straight
    jp face_angle
    .assert $ <= $56D0
    .org $56D0

quick_charger_face:
    call count_down
    ret nz
    ld [hl], $60
    dec l
    dec l
    inc [hl]                ; state 10
    ld a, $1E
    jr func_0d_564e.speed
    .assert $ == $56DD

; Homing in every second frame.
quick_charger_charge:
    call count_down
    jp z, func_0d_564e
    bit 0, [hl]
    jr nz, .move
    call func_1e52
    call func_1f92
    call face_angle
.move:
    call walk_move
    call func_275f
    jp func_275f
    .assert $ == $56F9

; The character is near: face it for 16 frames (only walking gets here).
func_0d_56f9:
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]                ; state 9
    ld l, hittable_object + obj_counter
    ld [hl], $10
    call angle_toward
    jr func_0d_5718.face
    .assert $ == $5706

; A new leg of 80-143 frames, toward the character one time in eight.
func_0d_5706:
    ld bc, $3F07
    call random_masked
    ld a, b
    add a, $50
    ld e, hittable_object + obj_counter
    ld [de], a
    ld a, c
    and a
    jr z, new_leg_toward
    jr func_0d_5718
    .assert $ == $5718
    .org $5718
func_0d_5718:
    call angle_random_straight
.face:
    jp face_angle
    .assert $ == $571E

; Carry when the character is within 40 pixels on both axes, once counter2
; has run out (aim_y stands for the character's y here).
    .org $5720
func_0d_5720:
    call count_down2
    ret nz
    ldh a, [aim_y]
    ld l, hittable_object + obj_y
    sub [hl]
    add a, $28
    cp $51
    ret nc
    ldh a, [player_x_copy]
    ld l, hittable_object + obj_x
    sub [hl]
    .inside $5734
    add a, $28
    cp $51
    ret
    .assert $ == $5738

; Id 0x48's copy of the same test.
func_0d_5738:
    call count_down2
    ret nz
    ldh a, [aim_y]
    ld l, hittable_object + obj_y
    sub [hl]
    add a, $28
    cp $51
    ret nc
    ldh a, [player_x_copy]
    ld l, hittable_object + obj_x
    sub [hl]
    .inside $574C
    add a, $28
    cp $51
    ret
    .assert $ == $5750

; counter2 = the arming delay of the sub_id; then the facing.
func_0d_5750:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld hl, guarding_charger_delays
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter2
    ld [de], a
    jp face_angle
    .assert $ == $575E
guarding_charger_delays:
    .db $14, $10, $0C
    .assert $ == $5761

; The guard: closed (row 0x52, local_30 0) or open (0x20 for id 0x49, else
; 0x11; local_30 1). A frozen record is open.
func_0d_5761:
    ld e, hittable_object + obj_freeze_counter
    ld a, [de]
    and a
    jr nz, .open
    call func_0d_57a2
    ld bc, $5200
    jr nz, .set
.open:
    ld e, hittable_object + obj_id
    ld a, [de]
    ld bc, $2001
    cp $49
    jr z, .set
    ld b, $11
.set:
    ld e, hittable_object + obj_collision_reaction_row
    ld a, b
    ld [de], a
    ld e, hittable_object + obj_local_30
    ld a, c
    ld [de], a
    ret
    .assert $ <= $5786
    .org $5786

; Id 0x48's guard: closed row 0x53, open 0x1F.
func_0d_5786:
    ld e, hittable_object + obj_freeze_counter
    ld a, [de]
    and a
    jr nz, .open
    call func_0d_57a2
    ld bc, $5300
    jr nz, .set
.open:
    ld bc, $1F01
.set:
    ld e, hittable_object + obj_collision_reaction_row
    ld a, b
    ld [de], a
    ld e, hittable_object + obj_local_30
    ld a, c
func_0d_579e:
    ld [de], a
    ret
    .assert $ <= $57A2
    .org $57A2

; NZ when guarding: a knock-back runs, or the angle to the character is in
; the arc of the facing. Entered with E at freeze_counter.
func_0d_57a2:
    dec e                   ; knockback_counter
    ld a, [de]
    and a
    ret nz
    call func_1e52
    ld b, a
    ld e, hittable_object + obj_direction
    ld a, [de]
    rrca
    rrca
    rrca                    ; 32 bits a facing
    add a, b
    ld hl, guarding_charger_arcs
    jp func_0205
    .assert $ == $57B7
; The arc of each facing as a set of 32 angles; facing left runs the other
; way round (19-24).
guarding_charger_arcs:
    .db $3F, $00, $00, $00
    .db $00, $3F, $00, $00
    .db $00, $00, $3F, $00
    .db $00, $00, $F8, $01
    .assert $ == $57C7

; Id 0x48 sub_id 2 once defeated: gone at once, and uncounted, without
; the guard update (the launched state's ending does the rest).
quick_charger_gone:
    pop hl
    jp launched_state + 4
    .assert $ == $57CB

; A = state for the state jumps of both entries, E on it; a state past
; their eleven rows runs nothing, as an idle one, where it would jump
; through the bytes after the table. RST 00 drops bit 7: a state from 0x80
; runs the row of its low bits. The second test flips bit 7, so that 11-0x7F
; stay past the rows.
    .org $7DB0
guarding_charger_state:
    ld e, hittable_object + obj_state
    ld a, [de]
    cp 11
    ret c
    xor $80
    cp 11
    ret c
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7DC0
