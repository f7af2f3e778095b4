; Id 0x04's attack states. Each one vanishes with a widening wobble, waits
; hidden, comes back elsewhere with a narrowing one, attacks, and then asks
; the scheduler in arena_boss.asm for the next state. Their steps run with
; E on sub_state; most advance it through the HL that count_down leaves.
    .include "shared_names.inc"
    .bank $0F

; ---- state 8: a spread of three shots from a random spot ----

    .org $5224
func_0f_5224:
    inc e                   ; E on sub_state
    ld a, [de]
    rst $00
    .assert $ == $5227
    .dw func_0f_5237, func_0f_523e, func_0f_524c, func_0f_5255
    .dw func_0f_526c, func_0f_5279, func_0f_528e, func_0f_52be
    .assert $ == $5237

func_0f_5237:
    call func_0f_571b
    ld h, d
    ld l, e
    inc [hl]
    ret
    .assert $ == $523E

func_0f_523e:
    call count_down
    jp nz, func_0f_5704
    dec l
    inc [hl]
    call func_0f_5795       ; the spot, and how long to stay away
    jp func_1e39
    .assert $ == $524C

; Hidden until the count runs out; then back with a wobble round the new x.
func_0f_524c:
    call count_down
    ret nz
    dec l
    inc [hl]
    jp func_0f_571b
    .assert $ == $5255

func_0f_5255:
    call count_down
    jp nz, func_0f_5730
    ld [hl], 8
    dec l
    inc [hl]
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld l, hittable_object + obj_x
    ld [hl], a
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp func_1e30
    .assert $ == $526C

func_0f_526c:
    call count_down
    ret nz
    ld [hl], 2
    dec l
    inc [hl]
    ld a, $B3
    jp func_0f_56ec
    .assert $ == $5279

; The aim is taken once, for the first shot; the pair follows it.
func_0f_5279:
    call count_down
    ret nz
    ld [hl], $2D
    dec l
    inc [hl]
    ld a, 5
    call func_2772
    call angle_toward
    ld bc, $003C
    jr func_0f_52a9
    .assert $ == $528E

func_0f_528e:
    call count_down
    jr nz, .pair
    ld [hl], $3C
    dec l
    inc [hl]
    ld a, 2
    jp func_2772
.pair:
    ld a, [hl]
    cp $19
    ret nz
    ld bc, $0264
    call func_0f_52a9
    ld bc, $FE64
    .assert $ == $52A9
; A shot along angle + B at speed C from where the boss stands; none when
; no record is free.
func_0f_52a9:
    ld e, $52
    call func_0f_57d2
    ret nz
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, b
    and $1F
    ld l, secondary_object + obj_angle
    ld [hl], a
    ld l, secondary_object + obj_speed
    ld [hl], c
    jp func_21fd
    .assert $ == $52BE

func_0f_52be:
    call count_down
    ret nz
    jp func_0f_5736
    .assert $ == $52C5

; ---- state 9: four shots along the diagonals from the centre ----

func_0f_52c5:
    inc e                   ; E on sub_state
    ld a, [de]
    rst $00
    .assert $ == $52C8
    .dw func_0f_52d8, func_0f_52df, func_0f_524c, func_0f_52f4
    .dw func_0f_5305, func_0f_533c, func_0f_534e, func_0f_535b
    .assert $ == $52D8

func_0f_52d8:
    call func_0f_571b
    ld h, d
    ld l, e
    inc [hl]
    ret
    .assert $ == $52DF

func_0f_52df:
    call count_down
    jp nz, func_0f_5704
    ld [hl], $78
    dec l
    inc [hl]
    ld l, hittable_object + obj_y
    ld [hl], $58
    ld l, hittable_object + obj_x
    ld [hl], $78
    jp func_1e39
    .assert $ == $52F4

func_0f_52f4:
    call count_down
    jp nz, func_0f_5730
    ld [hl], 8
    dec l
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp func_1e30
    .assert $ == $5305

func_0f_5305:
    call count_down
    ret nz
    ld [hl], $28
    dec l
    inc [hl]
    ld a, $B6
    call func_0f_56ec
    ld a, 9
    call func_2772
    .assert $ == $5317
; Up-left, down-left, down-right, up-right; a shot with no record free is
; skipped.
func_0f_5317:
    ld b, $1C
.shot:
    ld e, $52
    call func_0f_57d2
    jr nz, .next
    ld l, secondary_object + obj_sub_id
    inc [hl]
    ld l, secondary_object + obj_angle
    ld [hl], b
    ld l, secondary_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    call func_21fd
.next:
    ld a, b
    sub 8
    ld b, a
    jr nc, .shot
    ret
    .assert $ <= $533C

    .org $533C
func_0f_533c:
    call count_down
    ret nz
    ld [hl], $28
    dec l
    inc [hl]
    ld a, $B2
    call func_0f_56ec
    ld a, 7
    jp func_2772
    .assert $ == $534E

func_0f_534e:
    call count_down
    ret nz
    ld [hl], $50
    dec l
    inc [hl]
    ld a, 2
    jp func_2772
    .assert $ == $535B

func_0f_535b:
    call count_down
    ret nz
    jp func_0f_5736
    .assert $ == $5362

; ---- state 10: a lunge from beside the controlled character ----

func_0f_5362:
    inc e                   ; E on sub_state
    ld a, [de]
    rst $00
    .assert $ == $5365
    .dw func_0f_52d8, func_0f_5375, func_0f_5382, func_0f_53b5
    .dw func_0f_53d2, func_0f_53e7, func_0f_53fd, func_0f_541b
    .assert $ == $5375

; Hidden where the wobble left it; the placement overwrites x.
func_0f_5375:
    call count_down
    jp nz, func_0f_5704
    ld [hl], $78
    dec l
    inc [hl]
    jp func_1e39
    .assert $ == $5382

; On the side of the controlled character that faces the centre; local_32
; (3 right, 0 left) offsets the lunge's animations.
func_0f_5382:
    call count_down
    ret nz
    dec l
    inc [hl]
    ldh a, [player_y_copy]
    cp $30
    jr c, .y
    sub $18
.y:
    ld l, hittable_object + obj_y
    ld [hl], a
    ldh a, [player_x_copy]
    ld bc, $2803
    cp $78
    jr c, .x
    ld bc, $D800
.x:
    add a, b
    ld l, hittable_object + obj_x
    ld [hl], a
    ld l, hittable_object + obj_local_32
    ld [hl], c
    ld a, l                 ; the pose group has local_32's low byte
    call func_0f_56ec
    ld e, hittable_object + obj_local_32
    ld a, [de]
    add a, 7
    call func_2772
    jp func_0f_571b
    .assert $ == $53B5

func_0f_53b5:
    call count_down
    jp nz, func_0f_5730
    ld [hl], 2
    dec l
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $78
    call angle_toward
    ld e, $50
    call func_0f_57d2       ; none free: no companion
    jp func_1e30
    .assert $ == $53D2

; Runs on into the next step, which moves once in this frame already.
func_0f_53d2:
    call count_down
    ret nz
    ld [hl], 4
    dec l
    inc [hl]
    ld a, $B7
    call func_0f_56ec
    ld e, hittable_object + obj_local_32
    ld a, [de]
    add a, 8
    call func_2772
    .assert $ == $53E7
func_0f_53e7:
    call count_down
    jr nz, func_0f_5408
    ld [hl], $10
    dec l
    inc [hl]
    ld a, $B6
    call func_0f_56ec
    ld e, hittable_object + obj_local_32
    ld a, [de]
    add a, 9
    jp func_2772
    .assert $ == $53FD

func_0f_53fd:
    call count_down
    jr nz, func_0f_5408
    ld [hl], $1E
    dec l
    inc [hl]
    ret
    .assert $ <= $5408

    .org $5408
; Tested before the move: outside y 0x18-0x97 or x 0x18-0xD7 it stops.
func_0f_5408:
    ld e, hittable_object + obj_y
    ld a, [de]
    sub $18
    cp $80
    ret nc
    ld e, hittable_object + obj_x
    ld a, [de]
    sub $18
    cp $C0
    ret nc
    jp func_1fdb
    .assert $ == $541B

func_0f_541b:
    call count_down
    ret nz
    ld a, 2
    call func_2772
    jp func_0f_5736
    .assert $ == $5427

; ---- state 11: the leap and the quake ----

func_0f_5427:
    inc e                   ; E on sub_state
    ld a, [de]
    rst $00
    .assert $ == $542A
    .dw func_0f_52d8, func_0f_5440, func_0f_544d, func_0f_5468
    .dw func_0f_5485, func_0f_549c, func_0f_54c4, func_0f_54e9
    .dw func_0f_5500, func_0f_5515, func_0f_5522
    .assert $ == $5440

func_0f_5440:
    call count_down
    jp nz, func_0f_5704
    ld [hl], $B4
    dec l
    inc [hl]
    jp func_1e39
    .assert $ == $544D

func_0f_544d:
    call count_down
    ret nz
    dec l
    inc [hl]
    ld l, hittable_object + obj_y
    ld [hl], $28
    ld l, hittable_object + obj_x
    ld [hl], $78
    ld a, $B2
    call func_0f_56ec
    ld a, 4
    call func_2772
    jp func_0f_571b
    .assert $ == $5468

func_0f_5468:
    call count_down
    jp nz, func_0f_5730
    ld [hl], $40
    dec l
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    call func_1e30
    ld e, $51
    call func_0f_57d2
    ret nz
    ld bc, $F810            ; 8 up, 16 right
    jp func_2215
    .assert $ == $5485

func_0f_5485:
    call count_down
    ret nz
    dec l
    inc [hl]
    ld l, hittable_object + obj_speed_z
    ld [hl], $40
    inc l
    ld [hl], $FE
    ld a, $B3
    call func_0f_56ec
    ld a, 5
    jp func_2772
    .assert $ == $549C

; The falling pose once the rise has slowed to exactly 0x00C0.
func_0f_549c:
    ld c, $20
    call func_1f04
    jr z, .landed
    ld a, [hl-]
    and a
    ret nz
    ld a, [hl]
    cp $C0
    ret nz
    ld a, $B5
    call func_0f_56ec
    ld a, 6
    jp func_2772
.landed:
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ld a, $78
    ld [hl], a
    ld [screen_shake_timers], a
    ld a, $6F
    jp func_0c74
    .assert $ <= $54C4

    .org $54C4
; The quake's first 15 frames knock a controlled character on the ground
; into its state 0x14, anew on each of them.
func_0f_54c4:
    call count_down
    jr z, .end
    ld a, [hl]
    cp $69
    ret c
    ld a, [first_character_record + obj_z]
    rla
    ret c                   ; in the air
    ld hl, player_state_request
    ld [hl], $14
    inc l
    ld [hl], 0
    ret
.end:
    ld [hl], 4
    dec l
    inc [hl]
    ld a, $B2
    call func_0f_56ec
    ld a, 4
    jp func_2772
    .assert $ == $54E9

; A record taken is all zero, so the increment gives sub_id 1.
func_0f_54e9:
    call count_down
    ret nz
    ld [hl], $18
    dec l
    inc [hl]
    ld e, $51
    call func_0f_57d2
    ret nz
    ld l, secondary_object + obj_sub_id
    inc [hl]
    ld bc, $F810
    jp func_2215
    .assert $ == $5500

func_0f_5500:
    call count_down
    ret nz
    ld [hl], $3C
    dec l
    inc [hl]
    call func_24ad          ; the short effect, if there is room
    ld a, $B3
    call func_0f_56ec
    ld a, 5
    jp func_2772
    .assert $ == $5515

func_0f_5515:
    call count_down
    ret nz
    ld [hl], $3C
    dec l
    inc [hl]
    ld a, 2
    jp func_2772
    .assert $ == $5522

func_0f_5522:
    call count_down
    ret nz
    jp func_0f_5736
    .assert $ == $5529

; ---- state 12: the darkness chase ----

func_0f_5529:
    inc e                   ; E on sub_state
    ld a, [de]
    rst $00
    .assert $ == $552C
    .dw func_0f_52d8, func_0f_5542, func_0f_524c, func_0f_5557
    .dw func_0f_556d, func_0f_5597, func_0f_55a7, func_0f_55cd
    .dw func_0f_5605, func_0f_563b, func_0f_5650
    .assert $ == $5542

func_0f_5542:
    call count_down
    jp nz, func_0f_5704
    ld [hl], $5A
    dec l
    inc [hl]
    ld l, hittable_object + obj_y
    ld [hl], $58
    ld l, hittable_object + obj_x
    ld [hl], $78
    jp func_1e39
    .assert $ == $5557

func_0f_5557:
    call count_down
    jp nz, func_0f_5730
    ld [hl], $5A
    dec l
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    call func_1e30
    ld a, $B4
    jp func_0c74
    .assert $ == $556D

; The flash: an even number of swaps, then the colours set plain anyway.
func_0f_556d:
    call count_down
    jr z, .dark
    ld a, [hl]
    cp $3C
    ret nc
    and 3
    ret nz
    ld l, hittable_object + obj_attributes_base
    ld a, [hl]
    xor 5
    ld [hl+], a
    ld [hl], a
    ret
.dark:
    dec l
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_attributes_base
    ld a, 1
    ld [hl+], a
    ld [hl], a
    ld a, 2
    jp func_3183            ; to black
    .assert $ <= $5597

    .org $5597
func_0f_5597:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, 6
    ld [de], a
    ld a, 4                 ; every cell tile 0xAA
    call func_0f_582a
    jp func_0f_57df
    .assert $ == $55A7

func_0f_55a7:
    call func_042f
    and 7
    ld hl, id04_dark_time_table
    add a, l
    ld l, a
    ld a, [hl]
    ld h, d
    ld l, hittable_object + obj_counter2
    ld [hl-], a
    ld [hl], $3C
    dec l
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], $14
    jp func_31be            ; up from black
    .assert $ == $55C5
id04_dark_time_table:
    .db $32, $50, $50, $5A, $5A, $5A, $5A, $96
    .assert $ == $55CD

; Walk after the controlled character with its d-pad mirrored; the time
; counts on every fourth frame and is looked at only here.
func_0f_55cd:
    ld a, 2
    ld [input_playback_mode], a
    ld a, [frame_tick]
    and 3
    jr nz, .walk
    call count_down2
    jr nz, .walk
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    jp func_313b            ; fast toward white
.walk:
    call count_down
    jr nz, .on
    ld [hl], $50
    dec l
    inc [hl]
    ld a, $B3
    jp func_0f_56ec
.on:
    call angle_toward
    call walk_move
    call func_275f
    jp func_0f_580b
    .assert $ <= $5605

    .org $5605
; Standing still, one shot on the 20th frame.
func_0f_5605:
    ld a, 2
    ld [input_playback_mode], a
    call func_0f_580b
    ld a, [frame_tick]
    and 3
    call z, count_down2
    call count_down
    jr nz, .shot
    ld [hl], $3C
    dec l
    dec [hl]
    ld a, 2
    jp func_2772
.shot:
    ld a, [hl]
    cp $3C
    ret nz
    ld a, 5
    call func_2772
    ld e, $52
    call func_0f_57d2
    ret nz
    ld l, secondary_object + obj_sub_id
    ld [hl], 2
    jp func_21fd
    .assert $ <= $563B

    .org $563B
func_0f_563b:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, 10
    ld [de], a
    ld a, 3
    call func_0f_582a
    ld a, $B1
    ld [restore_palette_header], a
    jp func_04e7
    .assert $ == $5650

func_0f_5650:
    ld h, d
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    call func_3110          ; the colours back at once
    jp func_0f_5736
    .assert $ == $565B

; ---- state 13: a plain teleport ----

func_0f_565b:
    inc e                   ; E on sub_state
    ld a, [de]
    rst $00
    .assert $ == $565E
    .dw func_0f_5237, func_0f_523e, func_0f_524c, func_0f_5668, func_0f_5736
    .assert $ == $5668

; Back and shown, but not touchable until the next state has come back.
func_0f_5668:
    call count_down
    jp nz, func_0f_5730
    dec l
    inc [hl]
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld l, hittable_object + obj_x
    ld [hl], a
    jp func_1e30
    .assert $ == $5679
