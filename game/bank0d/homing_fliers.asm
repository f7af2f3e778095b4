; Ids 0x41 and 0x4C, one handler. Sub_id 0 watches the controlled
; character, rises when it comes near and flies at it, homing for a while,
; until it leaves the room area. Sub_id 1 waits while two id-0x41 records
; are active, then enters at the corner opposite the character, glides in,
; pauses and dives, faster and faster, and starts over once out of the
; area. No ground-hazard check.
    .include "shared_names.inc"
    .bank $0D

    .org $5B5A
func_0d_5b5a:
    jr z, .run
    cp 3
    jp z, func_27ce
    cp 5
    jp z, knockback_step_set2
    ret
.run:
    call homing_flier_state
    jr nc, .by_sub_id
    rst $00
    .assert $ == $5B6D
    .dw func_0d_5b83, func_0d_5b92, func_0d_5b92, func_0d_5b92
    .dw func_0d_5b92, launched_state, func_0d_5b92, func_0d_5b92
.by_sub_id:
    ld a, b
    rst $00
    .assert $ == $5B7F
    .dw func_0d_5b93, func_0d_5c16
    .assert $ == $5B83

; The diver keeps its sub_id as a speed it never moves by.
func_0d_5b83:
    ld a, b
    and a
    jp nz, start_behaviour
    ld a, $32
    call start_behaviour
    jp func_1dfa
    .assert $ <= $5B92

    .org $5B92
func_0d_5b92:
    ret
    .assert $ == $5B93
func_0d_5b93:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $5B97
    .dw func_0d_5b9d, func_0d_5bc4, func_0d_5bf7
    .assert $ == $5B9D

; Until the character is within 48 pixels up or down and 24 across.
func_0d_5b9d:
    call homing_flier_aim
    ld h, d
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    add a, $30
    cp $61
    ret nc
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    add a, $18
    cp $31
    ret nc
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_counter
    ld [hl], $19
    ld l, hittable_object + obj_local_30
    ld [hl], 2
    ret
    .assert $ <= $5BC4

; A pixel up every fourth frame; then the flight, turned a little off the
; character's line and not brought back into 0-31.
    .org $5BC4
func_0d_5bc4:
    call homing_flier_aim
    call count_down
    jr z, .fly
    ld a, [hl]
    and 3
    jr nz, .tick
    ld l, hittable_object + obj_z
    dec [hl]
.tick:
    jp func_275f
.fly:
    inc l
    ld [hl], $5A            ; counter2: the homing frames
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    call angle_toward
    call func_042f
    and 4
    add a, a
    sub 4                   ; +4 or -4
    ld h, d
    ld l, e
    add a, [hl]
    ld [hl], a
    jr .tick
    .assert $ <= $5BF7

; A turn toward the character every eighth homing frame, then straight on.
    .org $5BF7
func_0d_5bf7:
    call func_0d_5d09
    jp nc, func_2e28
    call count_down2
    jr z, .move
    ld a, [hl]
    and 7
    jr nz, .move
    call func_1e52
    call func_1f92
    call func_0d_5cf2
.move:
    call func_1fdb
    jp func_275f
    .assert $ == $5C16

func_0d_5c16:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $5C1A
    .dw func_0d_5c26, func_0d_5c55, func_0d_5c9d, func_0d_5cb1
    .dw func_0d_5ccb, func_0d_5ce0
    .assert $ == $5C26

; Only id 0x41 counts, whatever this record's id; this record too.
func_0d_5c26:
    ld bc, $0010            ; B the count, C the pages
    ld h, $D0
.page:
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $41
    jr nz, .next
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp 9
    jr c, .next
    inc b
.next:
    inc h
    dec c
    jr nz, .page
    ld c, $3C
    ld a, b
    and a
    jr z, .wait
    ld c, $F0
    dec a
    ret nz
.wait:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    inc l
    inc l
    ld [hl], c
    ld l, hittable_object + obj_local_30
    ld [hl], 2
    ret
    .assert $ <= $5C55

; The corner by the character's quadrant.
    .org $5C55
func_0d_5c55:
    call count_down
    ret nz
    ld hl, homing_flier_corners
    ldh a, [player_y_copy]
    cp $40
    jr c, .upper
    ld l, low(homing_flier_corners + 8)
.upper:
    ldh a, [player_x_copy]
    cp $50
    jr c, .row
    inc l
    inc l
    inc l
    inc l
.row:
    ld a, [hl+]
    ld e, hittable_object + obj_y
    ld [de], a
    ldh [hram_temp + 5], a
    ld a, [hl+]
    ld e, hittable_object + obj_x
    ld [de], a
    ldh [hram_temp + 4], a
    ld a, [hl+]
    ld e, hittable_object + obj_local_32
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    call homing_flier_aim
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $14
    ld l, hittable_object + obj_z
    ld [hl], $FA
    jp func_1dfa
; The end of the speed ramp, in the room left here.
homing_flier_ramp_end:
    ld e, hittable_object + obj_speed
    ld [de], a
    ret
    .assert $ <= $5C9D

    .org $5C9D
func_0d_5c9d:
    call func_0d_5d15
    jr nc, .tick
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    call homing_flier_aim
.tick:
    jp func_275f
    .assert $ <= $5CB1

; The dive sets off on the angle taken on arrival; the point noted here is
; never read.
    .org $5CB1
func_0d_5cb1:
    call count_down
    jr nz, .tick
    ld [hl], $18
    inc l
    ld [hl], 0
    ld l, e                 ; state
    inc [hl]
    ld l, hittable_object + obj_speed
    ld [hl], 5
    ld l, hittable_object + obj_local_32
    ldh a, [player_y_copy]
    jp homing_flier_note_tail
.tick:
    jp func_275f
    .assert $ <= $5CCB

    .org $5CCB
func_0d_5ccb:
    call func_0d_5d46
    jr nc, .leave
    call func_0d_5ceb
    call func_0d_5d30
    call func_1fdb
.tick:
    jp func_275f
.leave:
    ld l, e                 ; the test leaves H on our page
    inc [hl]
    jr .tick
    .assert $ == $5CE0

func_0d_5ce0:
    ld h, d
    ld l, e
    ld [hl], 8
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    jp func_1e39
    .assert $ == $5CEB

; Not reloaded: the next re-aim comes 256 frames on.
func_0d_5ceb:
    call count_down
    ret nz
    .assert $ == $5CEF
homing_flier_aim:
    call angle_toward
    .assert $ == $5CF2
; Straight up or down keeps the animation; the leftward half takes
; local_30, the rightward half local_30 + 1.
func_0d_5cf2:
    ld h, d
    ld l, hittable_object + obj_angle
    ld a, [hl]
    and $0F
    ret z
    bit 4, [hl]
    ld l, hittable_object + obj_local_30
    ld a, [hl+]
    jr nz, .left
    inc a
.left:
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ <= $5D09

; Carry while y < 0x88 and x < 0xA8, unsigned: off the top or the left
; edge is out too.
    .org $5D09
func_0d_5d09:
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl+]
    inc l
    cp $88
    ret nc
    ld a, [hl]
    cp $A8
    ret
    .assert $ == $5D15

; Carry on arrival at (local_32, local_33), within a pixel short on each
; axis; otherwise a step toward it, NZ and no carry.
func_0d_5d15:
    ld h, d
    ld l, hittable_object + obj_local_32
    call point_and_own_position     ; A = x
    sub c
    inc a
    cp 2
    jr nc, .step
    ldh a, [hram_temp + 5]
    sub b
    inc a
    cp 2
    ret c
.step:
    call move_toward_point
    jp homing_flier_glide_tail
    .assert $ <= $5D30

; Up to 0x7F and held there; the speed by its sixteenths.
    .org $5D30
func_0d_5d30:
    ld e, hittable_object + obj_counter2
    ld a, [de]
    cp $7F
    jr z, .speed
    inc a
    ld [de], a
.speed:
    swap a
    and $0F
    add a, low(homing_flier_dive_speeds)
    ld l, a
    ld h, high(homing_flier_dive_speeds)
    ld a, [hl]
    jp homing_flier_ramp_end
    .assert $ <= $5D46

    .org $5D46

func_0d_5d46:
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl+]
    inc l
    cp $88
    ret nc
    ld a, [hl]
    cp $A8
    ret
    .assert $ == $5D52

homing_flier_dive_speeds:
    .db $0A, $14, $1E, $28, $32, $3C, $46, $50
    .assert $ == $5D5A
; Start y, x and target y, x by quadrant: above and left of the middle,
; above and right, below and left, below and right.
homing_flier_corners:
    .db $60, $A0, $70, $90
    .db $60, $00, $70, $10
    .db $20, $A0, $10, $90
    .db $20, $00, $10, $10
    .assert $ == $5D6A

; Tails that did not fit their rooms, in the free room at the end of the
; bank.
    .org $7F40
homing_flier_glide_tail:
    call func_0d_5cf2
    or 1
    ret
homing_flier_note_tail:
    ld [hl+], a
    ldh a, [player_x_copy]
    ld [hl], a
    jp func_275f
    .assert $ <= $7F50

; The sub_id jump has rows for sub_ids 0 and 1 alone (RST 00 drops bit 7):
; from state 8 on, any other sub_id runs nothing, where it would jump
; through the bytes after the table.
    .org $7D10
homing_flier_state:
    call sub_id_and_state
    ret c
    ld a, b
    and $7F
    cp 2
    ccf
    ret nc
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7D20
