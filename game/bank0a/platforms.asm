; The solid platforms: id 0xA1 follows a path program of bank 0x0D, id
; 0xA2 does so with a conveyor on its top face, id 0xA3 stands still and
; blinks, hides and comes back. All three share one body of contact code
; that lets the controlled character stand on them, pushes it out of their
; box and crushes it against a wall.
;
; The character's record is read at 0xD000 directly; only the overlap test
; and the pushes go through controlled_object_page.
    .include "shared_names.inc"
    .bank $0A

; ---------------------------------------------------------------------------
; Id 0xA1: the path platform
; ---------------------------------------------------------------------------
    .org $6075
func_0a_6075:
    call func_0a_6358       ; standing test: the step-off is of no interest
    call func_0a_607e
    jp func_0a_624c
    .assert $ == $607E

; States below 8 are the set-up; 8-12 the legs and the wait.
func_0a_607e:
    ld e, scripted_object + obj_state
    ld a, [de]
    sub 8
    jr c, .setup
    rst $00
    .assert $ == $6086
    .dw func_0a_60ba, func_0a_60cb, func_0a_60e8, func_0a_6105, func_0a_6122
    .assert $ == $6090
.setup:
    call path_platform_table ; HL = 0D:7A3C, the path of each sub_id
    call func_2d7a          ; speed, direction, first leg
    call func_15e9
    ld e, scripted_object + obj_direction
    ld a, [de]
    ld hl, platform_size_table
    rst $18
    ld e, scripted_object + obj_radius_y
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ld e, scripted_object + obj_direction
    ld a, [de]              ; the size is also the animation
    call func_25cb
    jp func_1e27            ; draw_flags 0x82
    .assert $ == $60B0

; radius_y, radius_x by direction; the fifth size no path names.
platform_size_table:
    .db $09, $0F
    .db $09, $17
    .db $19, $07
    .db $19, $0F
    .db $09, $07
    .assert $ == $60BA

; Up: nothing to carry, the snap of the contact code lifts the character.
func_0a_60ba:
    ld h, d
    ld l, scripted_object + obj_local_32
    ld a, [hl]
    ld l, scripted_object + obj_y
    cp [hl]
    jp c, func_1fdb
    ld [hl], a
    jp func_0a_63d5
    .assert $ <= $60CB

    .org $60CB
func_0a_60cb:
    ld h, d
    ld l, scripted_object + obj_x
    ld a, [hl]
    ld l, scripted_object + obj_local_33
    cp [hl]
    jr nc, .arrived
    ld c, $08
    call platform_carry
    jp func_1fdb
.arrived:
    ld a, [hl]
    ld l, scripted_object + obj_x
    ld [hl], a
    jp func_0a_63d5
    .assert $ <= $60E8

    .org $60E8
func_0a_60e8:
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld l, scripted_object + obj_local_32
    cp [hl]
    jr nc, .arrived
    ld c, $10
    call platform_carry
    jp func_1fdb
.arrived:
    ld a, [hl]
    ld l, scripted_object + obj_y
    ld [hl], a
    jp func_0a_63d5
    .assert $ <= $6105

    .org $6105
func_0a_6105:
    ld h, d
    ld l, scripted_object + obj_local_33
    ld a, [hl]
    ld l, scripted_object + obj_x
    cp [hl]
    jr nc, .arrived
    ld c, $18
    call platform_carry
    jp func_1fdb
.arrived:
    ld [hl], a
    jp func_0a_63d5
    .assert $ <= $6122

    .org $6122
; The wait between legs, also the conveyor's: n frames for a count of n.
func_0a_6122:
    call func_2387
    ret nz
    jp func_0a_63d5
    .assert $ == $6129

; ---------------------------------------------------------------------------
; Id 0xA2: the conveyor platform
; ---------------------------------------------------------------------------
func_0a_6129:
    call func_25b8          ; the belt runs every frame
    call func_0a_6358
    call nz, func_0a_638d   ; stepped off this frame
    call func_0a_6138
    jp func_0a_624c
    .assert $ == $6138

func_0a_6138:
    ld e, scripted_object + obj_state
    ld a, [de]
    sub 8
    jr c, .setup
    rst $00
    .assert $ == $6140
    .dw func_0a_6164, func_0a_6172, func_0a_6180, func_0a_619c, func_0a_6122
    .assert $ == $614A
.setup:
    call conveyor_table     ; HL = 0D:7B2F, the path of each sub_id
    call func_2d7a
    call func_15e9
    ld h, d
    ld l, scripted_object + obj_radius_y
    ld [hl], $08
    inc l
    ld [hl], $0C
    ld e, scripted_object + obj_direction
    ld a, [de]              ; the belt's direction is its animation
    call func_25cb
    jp func_1e27            ; draw_flags 0x82
    .assert $ == $6164

func_0a_6164:
    ld h, d
    ld l, scripted_object + obj_local_32
    ld a, [hl]
    ld l, scripted_object + obj_y
    cp [hl]
    jr c, conveyor_moving_step
    ld [hl], a
    jp func_0a_63d5
    .assert $ <= $6172

    .org $6172
func_0a_6172:
    ld h, d
    ld l, scripted_object + obj_x
    ld a, [hl]
    ld l, scripted_object + obj_local_33
    cp [hl]
    jr c, conveyor_moving_step
    ld a, [hl]
    ld l, scripted_object + obj_x
    jr func_0a_619c.arrived
    .assert $ <= $6180

    .org $6180
func_0a_6180:
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld l, scripted_object + obj_local_32
    cp [hl]
    jr nc, .arrived
    ld c, $10
    call platform_carry
    jr conveyor_moving_step
.arrived:
    ld a, [hl]
    ld l, scripted_object + obj_y
    ld [hl], a
    jp func_0a_63d5
    .assert $ <= $619C

    .org $619C
func_0a_619c:
    ld h, d
    ld l, scripted_object + obj_local_33
    ld a, [hl]
    ld l, scripted_object + obj_x
    cp [hl]
    jr c, conveyor_moving_step
.arrived:
    ld [hl], a
    jp func_0a_63d5
    .assert $ <= $61AA

    .org $61AA
; Move, then the belt pushes a character standing on it.
conveyor_moving_step:
    call func_1fdb
    ld a, [player_attached_page]
    cp d
    ret nz
    ld h, d
    ld l, scripted_object + obj_angle
    ld a, [hl]
    rrca
    rrca
    ld l, scripted_object + obj_direction
    add a, [hl]
    ld hl, conveyor_push_table
    rst $18
    ld a, [hl+]
    ld c, a
    ld b, [hl]
    jp func_22d9
    .assert $ <= $61C6

    .org $61C6
; (angle, speed) of the push by leg and belt direction: with the belt the
; character outruns the platform, against it it still drifts the belt's way.
conveyor_push_table:
    .db $08, $14, $18, $14  ; up
    .db $08, $28, $18, $0F  ; right
    .db $08, $14, $18, $14  ; down
    .db $08, $0F, $18, $28  ; left
    .assert $ == $61D6

; ---------------------------------------------------------------------------
; Id 0xA3: the vanishing platform
; ---------------------------------------------------------------------------
; Visible 120 frames, blinking 30, hidden 150, blinking 30; solid but while
; hidden.
func_0a_61d6:
    ld e, scripted_object + obj_state
    ld a, [de]
    cp 3
    jr z, .run
    call func_0a_6358
    call func_0a_624c
.run:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $61E7
    .dw func_0a_61f1, func_0a_6219, func_0a_6223, func_0a_6236, func_0a_623f
    .assert $ == $61F1

; The phase to start in by sub_id, so that platforms placed together take
; turns.
func_0a_61f1:
    call vanishing_sub_id   ; A = sub_id
    ld hl, vanishing_phase_table
    rst $18
    ld e, scripted_object + obj_state
    ld a, [hl+]
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, [hl]
    ld [de], a
    ld h, d
    ld l, scripted_object + obj_radius_y
    ld a, $08
    ld [hl+], a
    ld [hl], a
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    ret nz                  ; the others stay as made until they are shown
    jp func_1e30            ; draw_flags 0x83
    .assert $ == $6213

; state, counter by sub_id.
vanishing_phase_table:
    .db $04, $3C
    .db $03, $78
    .db $01, $3C
    .assert $ == $6219

func_0a_6219:
    call func_0a_63a7
    ret nz
    ld [hl], $1E
    ld l, scripted_object + obj_state
    inc [hl]
    ret
    .assert $ == $6223

func_0a_6223:
    call func_0a_63a7
    jp nz, vanishing_blink
    ld [hl], $96
    ld l, scripted_object + obj_state
    inc [hl]
    jp func_1e39            ; hidden
    .assert $ <= $6236

    .org $6236
func_0a_6236:
    call func_0a_63a7
    ret nz
    jp vanishing_return
    .assert $ <= $623F

    .org $623F
func_0a_623f:
    call func_0a_63a7
    jp nz, vanishing_blink
    ld [hl], $78
    jp vanishing_shown
    .assert $ <= $624C

; ---------------------------------------------------------------------------
; Contact with the controlled character
; ---------------------------------------------------------------------------
    .org $624C
; Push the character out of the box, or request its crush state when a
; wall keeps it inside. Only the character's ordinary state is solid to us.
func_0a_624c:
    ld a, [first_character_record + obj_state]
    dec a
    ret nz
    call func_1c07          ; overlap
    ret nc
    call func_0a_62dd
    jr nc, .side
    call func_0a_632a
    jp z, func_0a_63af      ; open behind: onto the face
    call func_0a_62a8
    ret c
    ld a, [player_attached_page]
    cp d
    jr nz, .away
    ldh a, [hram_temp + 1]
    cp 3
    jr z, .away
    call func_0a_63af
    ldh a, [hram_temp + 1]
    rrca                    ; the right point: go left
    ld c, $08
    jr nc, .push
    ld c, $18
    jr .push
.side:
    call func_0a_630b
    jp z, func_0a_63bd      ; open behind: beside the box
    call func_0a_62a8
    ret c
    ld a, [first_character_record + obj_y]
    ld h, d
    ld l, scripted_object + obj_y
    cp [hl]
    sbc a, a                ; above the centre row: down, else up
    and $10
    ld c, a
    jr .push
.away:
    ld a, [first_character_record + obj_x]
    ld h, d
    ld l, scripted_object + obj_x
    cp [hl]
    sbc a, a                ; left of the centre: left, else right
    and $10
    add a, $08
    ld c, a
.push:
    ld b, $14
    jp func_22d9
    .assert $ <= $62A8

    .org $62A8
; Carry when the character's centre is inside the box widened by 2 pixels
; left and right; the crush request is then made.
func_0a_62a8:
    ld h, d
    ld l, scripted_object + obj_radius_y
    ld a, [hl]
    ld b, a
    add a, a
    inc a
    ld c, a
    ld l, scripted_object + obj_y
    ld a, [first_character_record + obj_y]
    sub [hl]
    add a, b
    cp c
    ret nc
    ld l, scripted_object + obj_radius_x
    ld a, [hl]
    add a, 2
    ld b, a
    add a, a
    inc a
    ld c, a
    ld l, scripted_object + obj_x
    ld a, [first_character_record + obj_x]
    sub [hl]
    add a, b
    cp c
    ret nc
    ld l, scripted_object + obj_angle
    bit 3, [hl]             ; the carry of the test stays to the end
    ld a, 0
    jr nz, .argument        ; a sideways leg
    inc a
.argument:
    ld [player_state_request_args], a
    ld a, $11
    ld [player_state_request], a
    ret
    .assert $ <= $62DD

    .org $62DD
; Carry when the character is in the columns of the box (widened by 5, or
; 4 in the air) and outside the rows 2 short of its edges.
func_0a_62dd:
    ld a, [player_airborne]
    and a
    ld a, 5
    jr z, .margin
    dec a
.margin:
    ld h, d
    ld l, scripted_object + obj_radius_x
    add a, [hl]
    ld b, a
    add a, a
    inc a
    ld c, a
    ld l, scripted_object + obj_x
    ld a, [first_character_record + obj_x]
    sub [hl]
    add a, b
    cp c
    ret nc
    ld l, scripted_object + obj_radius_y
    ld a, [hl]
    sub 2
    ld b, a
    add a, a
    inc a
    ld c, a
    ld l, scripted_object + obj_y
    ld a, [first_character_record + obj_y]
    sub [hl]
    add a, b
    cp c
    ccf
    ret
    .assert $ <= $630B

    .org $630B
; The two points beside the character away from the box, upper first:
; Z when both are clear.
func_0a_630b:
    ld h, d
    ld l, scripted_object + obj_x
    ld a, [first_character_record + obj_x]
    cp [hl]
    jr nc, .right
    sub 9
.right:
    add a, 4
    ld c, a
    ld a, [first_character_record + obj_y]
    sub 4
    ld b, a
    call func_14a5
    ret nz
    ld a, b
    add a, 8
    ld b, a
    jp func_14a5
    .assert $ <= $632A

    .org $632A
; The two points above or below the character away from the box: bit 1 of
; 0xFF8B for the left one, bit 0 for the right one; Z when both are clear.
func_0a_632a:
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [first_character_record + obj_y]
    cp [hl]
    jr nc, .below
    sub 15
.below:
    add a, 9
    ld b, a
    ld e, 0
    ld a, [first_character_record + obj_x]
    sub 3
    ld c, a
    call func_14a5
    jr z, .right
    ld e, 2
.right:
    ld a, c
    add a, 5
    ld c, a
    call func_14a5
    jr z, .done
    inc e
.done:
    ld hl, hram_temp + 1
    ld a, e
    ld [hl], a
    and a
    ret
    .assert $ <= $6358

    .org $6358
; Whether the character stands on the top face; Z but on the frame it
; steps off.
func_0a_6358:
    call func_1c07          ; overlap
    jr nc, .off
    ld e, scripted_object + obj_radius_y
    ld a, [de]
    ld b, a
    ld e, scripted_object + obj_y
    ld a, [de]
    sub b
    sub 2
    ld b, a
    ld a, [first_character_record + obj_y]
    cp b
    jr nc, .off
    call func_0a_62dd
    jr nc, .off
    ld h, d
    ld l, scripted_object + obj_local_34
    ld a, [hl]
    and a
    jr nz, .on
    inc [hl]
    call func_0a_63dd       ; only on the first frame
.on:
    ld a, d
    ld [player_attached_page], a
    xor a
    ret
.off:
    ld h, d
    ld l, scripted_object + obj_local_34
    ld a, [hl]
    and a
    ret z
    ld [hl], 0
    ret
    .assert $ == $638D

; The conveyor flings a character that leaves it on a sideways leg.
func_0a_638d:
    ld e, scripted_object + obj_angle
    ld a, [de]
    bit 3, a
    ret z
    ld e, scripted_object + obj_direction
    ld a, [de]
    swap a
    add a, $08
    ld hl, first_character_record + obj_knockback_angle
    ld [hl-], a
    ld [hl], $FC            ; invincible_counter
    ld l, player_object + obj_knockback_counter
    ld [hl], $0C
    ret
    .assert $ <= $63A7

    .org $63A7
; Count a phase down: Z when it was over or is now; HL = counter.
func_0a_63a7:
    ld h, d
    ld l, scripted_object + obj_counter
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret
    .assert $ == $63AF

; Onto the face or under it: only the pixel byte moves.
func_0a_63af:
    ld hl, first_character_record + obj_radius_y
    ld e, scripted_object + obj_radius_y
    ld a, [de]
    add a, [hl]
    ld b, a
    ld e, scripted_object + obj_y
    ld l, player_object + obj_y
    jr func_0a_63bd.place
    .assert $ == $63BD

; Beside the box: left of it also when level with the centre.
func_0a_63bd:
    ld hl, first_character_record + obj_radius_x
    ld e, scripted_object + obj_radius_x
    ld a, [de]
    add a, [hl]
    ld b, a
    ld e, scripted_object + obj_x
    ld l, player_object + obj_x
.place:
    ld a, [de]
    cp [hl]
    jr nc, .before
    add a, b
    ld [hl], a
    ret
.before:
    sub b
    ld [hl], a
    ret
    .assert $ <= $63D5

    .org $63D5
; The next leg; a character standing on the platform takes its fractions.
func_0a_63d5:
    call func_2d8e
    ld a, [player_attached_page]
    cp d
    ret nz
    .assert $ == $63DD
func_0a_63dd:
    ld e, scripted_object + obj_y_fraction
    ld a, [de]
    ld [first_character_record + obj_y_fraction], a
    ld e, scripted_object + obj_x_fraction
    ld a, [de]
    ld [first_character_record + obj_x_fraction], a
    ret
    .assert $ == $63EA

; ---------------------------------------------------------------------------
; Tails in the bank's free room
; ---------------------------------------------------------------------------
    .org $7F80
; A character standing on the platform goes along: C = the leg's angle.
platform_carry:
    ld a, [player_attached_page]
    cp d
    ret nz
    ld e, scripted_object + obj_speed
    ld a, [de]
    ld b, a
    jp func_22d9

; Blinking: bit 7 of draw_flags only. HL is on the record's page.
vanishing_blink:
    ld l, scripted_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
    ret

; Out of hiding: HL = counter.
vanishing_return:
    ld [hl], $1E
    ld l, scripted_object + obj_state
    inc [hl]
    ld a, $7B
    jp func_0c74

; Shown again: HL on the record's page.
vanishing_shown:
    ld l, scripted_object + obj_state
    ld [hl], 1
    jp func_1e30            ; draw_flags 0x83
    .assert $ <= $7FA8      ; the tile sweep's tail follows

; The set-ups' sub_id checks: a sub_id past its id's table (no placement
; list makes one) deletes the record before its set-up reads a path or a
; phase from what follows the table, and the frame ends there: the path and
; conveyor platforms run no contact code on the cleared record.
    .org $7C10
path_platform_table:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F                 ; as the path look-up doubles it
    cp 21
    ld hl, $7A3C
    ret c
    pop hl                  ; not back to the set-up
    pop hl                  ; nor to the contact code
    jp func_3ad9
conveyor_table:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F                 ; as the path look-up doubles it
    cp 5
    ld hl, $7B2F
    ret c
    pop hl
    pop hl
    jp func_3ad9
vanishing_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 3
    ret c
    pop hl
    jp func_3ad9
    .assert $ <= $7C40
