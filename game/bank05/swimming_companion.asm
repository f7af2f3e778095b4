; The swimming companion (id 0x0C, record D100): its handler and state
; table, the set-up, waiting (with the pick-up offer), being mounted,
; falling into a kind-2 hazard, the ride with its walk step and water
; check, the rider getting off, the ledge jump, the wait for its event, the
; arrival and the resume; the blocked-cell test and the drift on water.
; Every listed hazard but kind 2 is water to it.
    .include "shared_names.inc"
    .bank 5

    .org $72CE
func_05_72ce:
    call func_05_483a
    call func_05_47b3
    call func_05_72de
    xor a
    ld [second_character_blocked], a ; companion_solid_contact
    jp func_05_48bb
    .assert $ == $72DE

func_05_72de:
    ld a, [second_character_record + obj_state]
    rst $00
    .assert $ == $72E2
swimming_state_table:
    .dw func_05_72fe        ; 0 set-up
    .dw func_05_732f        ; 1 waiting
    .dw func_05_736e        ; 2 held, thrown, set down
    .dw func_05_74b6        ; 3 being mounted
    .dw func_05_74c2        ; 4 falling in
    .dw func_05_74df        ; 5 ridden
    .dw func_05_7576        ; 6 the rider gets off
    .dw func_05_75a8        ; 7 ledge jump
    .dw func_05_75be        ; 8 charge
    .dw func_05_7549        ; 9 inert
    .dw func_05_7678        ; 0x0A waiting for its event
    .dw func_05_7613        ; 0x0B swimming back
    .dw func_05_7629        ; 0x0C arrival
    .dw func_05_7655        ; 0x0D resume
    .assert $ == $72FE

; Until its event is done it waits solid, listed for the A button.
func_05_72fe:
    call func_05_47fd       ; H = D
    ld l, obj_direction
    ld a, 2
    ld [hl+], a
    ld [hl], a              ; angle
    ld l, obj_draw_flags
    ld [hl], $81
    ld a, [character_event_flags + 3]
    rla
    jr nc, .event
    ld c, $1C
    jp func_05_4547
.event:
    ld l, obj_state
    ld [hl], $0A
    ld l, obj_radius_y
    ld [hl], 4
    inc l
    ld [hl], 8
    ld l, obj_local_3f
    ld a, $24
    ld [hl], a
    call func_2a51
    ld e, obj_local_3d
    jp func_1af2
    .assert $ <= $732F

; Standing (in water its first frame again every frame); the mount within
; 9 pixels, else the pick-up offer; after a dismount neither until the
; character has been 9 pixels away.
    .org $732F
func_05_732f:
    call func_05_48ef
    ld c, $40
    call func_1f04
    ret nz
    call func_05_459f
    jr nc, .dry
    cp 2
    ret z                   ; falls in
    call func_05_7703
    ld a, 4
    call func_05_74a6
    jr .radii
.dry:
    ld e, obj_local_38
    ld a, [de]
    and a
    jr z, .radii
    xor a
    ld [de], a
    ld c, $1C
    call func_05_4547
.radii:
    ld a, 6
    call func_248d
    ld e, obj_local_3b
    ld a, [de]
    and a
    jp nz, func_05_7596
    ld c, 9
    call func_1f60
    jp c, func_05_4552
    jp func_05_769e
    .assert $ <= $736E

; A = the water offset: waiting, its standing animation.
    .org $74A6
func_05_74a6:
    ld e, obj_local_38
    ld [de], a
    ld h, d
    ld l, obj_state
    ld [hl], 1
    inc l
    ld [hl], 0
    ld c, $1C
    jp func_05_4547
    .assert $ == $74B6

func_05_74b6:
    call func_05_4878
    ret nz
    call func_05_4779
    ld c, 0
    jp func_05_4547
    .assert $ == $74C2

func_05_74c2:
    call func_05_4665
    ret nz
    call func_05_495b       ; HL = counter
    jr nz, .falls
    inc [hl]
    ld a, $65
    call func_0c74
    ld a, $25
    jp func_2a51
.falls:
    call func_05_491f
    ret nc
    ld c, 0
    jp func_05_453d
    .assert $ == $74DF

; Ridden: B or the lock get off (not in water), A charges; a new steering
; angle only turns; then the ledge, then the walk.
func_05_74df:
    ld c, $40
    call func_1f04
    ret nz
    ld a, [second_character_button_lock]
    and a
    jp nz, func_05_47e2
    ld a, [player_input_pressed]
    rra
    jp c, func_05_754a
    rra
    jp c, func_05_47e2
    ld a, [player_input_angle]
    ld h, d
    ld l, obj_angle
    bit 7, a
    jr nz, func_05_750c.water
    cp [hl]
    ld [hl], a
    ld c, 0
    jp nz, func_05_4525     ; a new angle only turns
    call func_05_4717
    ret z
    .assert $ == $750C
; A step along the angle: the step sound, the speed on land or in water.
func_05_750c:
    ld hl, second_character_record + obj_anim_param
    ld a, [hl]
    rla
    ld a, $88
    call c, func_0c74
    ld e, obj_local_38
    ld a, [de]
    and a
    ld a, $1E
    jr z, .speed
    ld a, $28
.speed:
    ld e, obj_speed
    ld [de], a
    call func_05_441e
    call func_2a36
    .assert $ == $7529
; Kind 2 falls in; water sets state 5, drifts and gives offset 4.
.water:
    call func_05_459f
    ld b, 0
    jr nc, .offset
    cp 2
    ret z
    ld h, d
    ld l, obj_state
    ld [hl], 5
    call func_05_7703
    ld b, 4
.offset:
    ld e, obj_local_38
    ld a, [de]
    cp b
    ld a, b
    ld [de], a
    ret z
    ld c, 0
    jp func_05_453d
    .assert $ == $7549

func_05_7549:
    ret
    .assert $ == $754A

    .org $7576
func_05_7576:
    ld a, [second_character_record + obj_sub_state]
    rst $00
    .assert $ == $757A
    .dw func_05_7580
    .dw func_05_758b
    .dw func_05_7593
    .assert $ == $7580

func_05_7580:
    call func_23aa
    call func_05_45bf
    ld c, $1C
    jp func_05_4547
    .assert $ == $758B

func_05_758b:
    ld a, [player_airborne]
    and a
    ret nz
    jp func_23aa
    .assert $ == $7593

func_05_7593:
    call func_05_769e
    .assert $ == $7596
func_05_7596:
    ld c, 9
    call func_1f60
    ret c
    .assert $ == $759C
; Waiting again; A = 0, DE at local_3b.
func_05_759c:
    ld e, obj_sub_state
    xor a
    ld [de], a
    dec e
    inc a
    ld [de], a              ; state 1
    ld e, obj_local_3b
    dec a
    ld [de], a
    ret
    .assert $ == $75A8

; Over once the bits behind have been seen and have come clear.
func_05_75a8:
    call func_05_48f8
    ret c
    call func_05_4439
    call func_05_44b9       ; HL at the angle
    ld l, obj_counter2
    jr nz, .behind
    ld a, [hl]
    and a
    ret z
    jp func_05_766f
.behind:
    ld [hl], a
    ret
    .assert $ == $75BE

    .org $7629
func_05_7629:
    ld a, [second_character_record + obj_param]
    rst $00
    .assert $ == $762D
    .dw func_05_7631
    .dw func_05_7640
    .assert $ == $7631

func_05_7631:
    call func_05_492c       ; HL = counter2
    ld [hl], $3C
    ld a, $C4
    call func_0c74
    ld c, 0
    jp func_05_4547
    .assert $ == $7640

; Walking in until the cell ahead is blocked or the frames are over.
func_05_7640:
    call func_05_750c
    ld h, d
    ld l, obj_state
    ld [hl], $0C
    ld hl, swim_step_offsets
    call func_05_493b
    xor a
    ld [second_character_record + obj_param], a
    jp func_05_72fe
    .assert $ == $7655

func_05_7655:
    ld h, d
    ld l, obj_local_3c
    ld a, [hl]
    and a
    jr nz, func_05_766f
    ld l, obj_sub_state
    ld [hl], a
    dec l
    inc a
    ld [hl], a              ; state 1
    ld l, obj_local_3b
    ld [hl], a
    ld l, obj_enabled
    res 1, [hl]
    ld c, $1C
    jp func_05_4547
    .assert $ <= $766F

    .org $766F
func_05_766f:
    xor a
    ld [player_airborne], a
    ld c, 0
    jp func_05_47f1
    .assert $ == $7678

; Solid until its event is done, then it takes the character on at once.
func_05_7678:
    call func_05_485a
    call func_05_4418
    call func_2a36
    ld h, d
    ld l, obj_draw_flags
    ld [hl], $C7
    ld a, [character_event_flags + 3]
    rla
    ret nc
    ld [hl], $C1
    ld a, $FF
    ld [hud_refresh_flags], a
    ld c, $1C
    call func_05_4547
    jp func_05_4948
    .assert $ <= $769E

; The character may pick the companion up unless it faces up, the cell
; beyond is blocked, or it stands on a blocking collision byte.
    .org $769E
func_05_769e:
    ld a, [player_face_up]
    and a
    ret nz
    ld a, [first_character_record + obj_direction]
    call func_05_76c6
    ret z
    ld a, [first_character_record + obj_y]
    ld b, a
    ld a, [first_character_record + obj_x]
    ld c, a
    call func_14a5
    cp $0C
    ret z
    cp $0F
    ret z
    cp $11
    ret z
    cp $19
    ret z
    jp func_2b75
    .assert $ <= $76C6

; Z when the cell 8 pixels away in direction A is blocked; for a diagonal
; of the character the other direction of the diagonal decides: the
; character's direction XOR bits 2-3 of its angle.
    .org $76C6
func_05_76c6:
    call func_05_76e4
    ret z
    ld hl, first_character_record + obj_angle
    ld a, [hl]
    bit 7, a
    ret nz
    and 4
    xor 4
    ret nz
    ld a, [hl-]
    rrca
    rrca
    xor [hl]                ; the direction
    and 3
    jr func_05_76e4
    .assert $ <= $76E4
    .org $76E4
func_05_76e4:
    add a, a
    add a, low(swim_step_offsets)
    ld l, a
    ld h, high(swim_step_offsets)
    call func_05_44ae       ; B = the tile, A = its collision byte
    cp $0C
    ret z
    cp $11
    ret z
    cp $19
    ret z
    ld a, b
    cp $DD
    ret z
    cp $DE
    ret z
    cp $DF
    ret
    .assert $ <= $7703

; On tiles 0xFE and 0xFF the water carries it down 0.75 pixel a frame, out
; of the room's bottom edge.
    .org $7703
func_05_7703:
    call func_1432
    cp $FE
    ret c
    ld h, d
    ld l, obj_y_fraction
    ld a, [hl]
    add a, $C0
    ld [hl+], a
    jr nc, .moved
    inc [hl]
.moved:
    ld a, [room_edge_limits + 3]
    cp [hl]
    ret nc
    ld a, $82
    ld [transition_direction], a
    ret
    .assert $ <= $7723

    .org $7723
; One step by direction, (dy, dx): up, right, down, left.
swim_step_offsets:
    .db -8, 0, 0, 8, 8, 0, 0, -8
    .assert $ == $772B
