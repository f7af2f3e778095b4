; The flying companion (id 0x0D, record D100): its handler and state
; table, the set-up (or the event state), waiting, being mounted, falling
; into any hazard, the ride with its light gravity, the rider getting off,
; the ledge jump and the arrival. It cannot swim: every listed hazard
; takes it.
    .include "shared_names.inc"
    .bank 5

    .org $772B
func_05_772b:
    call func_05_483a
    call func_05_47b3
    call func_05_7737
    jp func_05_48bb
    .assert $ == $7737

func_05_7737:
    ld a, [second_character_record + obj_state]
    rst $00
    .assert $ == $773B
flying_state_table:
    .dw func_05_7755        ; 0 set-up
    .dw func_05_7797        ; 1 waiting
    .dw func_05_785f        ; 2 nothing
    .dw func_05_77ab        ; 3 being mounted
    .dw func_05_77b7        ; 4 falling in
    .dw func_05_780e        ; 5 ridden
    .dw func_05_79c2        ; 6 the rider gets off
    .dw func_05_79f0        ; 7 ledge jump
    .dw func_05_7860        ; 8 flight
    .dw func_05_785f        ; 9 inert
    .dw func_05_7a44        ; 0x0A event
    .dw func_05_785f        ; 0x0B nothing
    .dw func_05_7a0d        ; 0x0C arrival
    .assert $ == $7755

; Before its event is done (bit 7 of the companion's event byte clear) a
; companion not of this save, or one in room 0x2F with bit 5 set or in
; room 0x90 with bit 5 clear, runs the event state.
func_05_7755:
    call func_05_47fd
    ld a, 6
    call func_248d          ; H = D
    ld l, obj_direction
    ld a, 2
    ld [hl+], a
    ld [hl], a              ; angle
    ld a, [character_event_flags + 4]
    ld b, a
    bit 7, b
    jr nz, .plain
    ld a, [companion_id]
    cp $0D
    jr nz, .event
    ld a, [room_index]
    bit 5, b
    jr z, .bit_5_clear
    cp $2F
    jr z, .event
    jr .plain
.bit_5_clear:
    cp $90
    jr nz, .plain
.event:
    ld h, d
    ld l, obj_state
    ld [hl], $0A
    jp func_05_7a44
.plain:
    ld c, 1
    call func_05_4547
    jp func_1dfa
    .assert $ <= $7797

    .org $7797
func_05_7797:
    call func_05_48ef
    call func_2a36
    ld c, 9
    call func_1f60
    jp c, func_05_4552
    .assert $ == $77A5
func_05_77a5:
    call func_05_459f
    ret nc
    jr func_05_77fe
    .assert $ == $77AB

func_05_77ab:
    call func_05_4878
    ret nz
    call func_05_4779
    ld c, $13
    jp func_05_4547
    .assert $ == $77B7

; Sliding to the cell's centre first (not for kind 1), then the falling
; animation to its end; then back at a safe place.
func_05_77b7:
    ld h, d
    ld l, obj_collision_flags
    set 7, [hl]
    ld l, obj_local_37
    ld a, [hl]
    cp $0D
    jr z, .sinks
    ld [hl], $0E
    call func_05_4665
    ret nz
.sinks:
    call func_05_495b       ; HL = counter
    jr nz, .falls
    ld [hl], $FF
    ld l, obj_local_37
    ld a, [hl]
    call func_2a51
    ld e, obj_local_37
    ld a, [de]
    cp $0E
    jr nz, .falls
    ld a, $65
    jp func_0c74
.falls:
    call func_05_491f
    ret nc
    ld a, [controlled_object_page]
    rra
    ld c, 1
    jr nc, .base
    ld c, $13               ; with its rider
.base:
    jp func_05_453d
    .assert $ == $77F3

; After a move: the tile action, the hazard, else the turn.
func_05_77f3:
    call func_05_442a
    call func_05_459f
    ld c, $13
    jp nc, func_05_4525
    .assert $ == $77FE
; A = the hazard kind: animation 0x0D for kind 1, else 0x0E.
func_05_77fe:
    ld h, d
    ld l, obj_local_37
    dec a
    ld a, $0D
    jr z, .kind
    inc a
.kind:
    ld [hl], a
    ld l, obj_counter
    ld [hl], 0
    ret
    .assert $ <= $780E

; Ridden, with gravity 0x10: the lock or B get off, A flies (from the next
; frame); a new steering angle only turns; then the ledge, then the walk.
    .org $780E
func_05_780e:
    ld c, $10
    call func_1f04
    ret nz
    call func_05_459f
    jr c, func_05_77fe
    ld a, [second_character_button_lock]
    and a
    jp nz, func_05_47e2
    ld a, [player_input_pressed]
    rra
    jr c, func_05_7849.flies
    rra
    jp c, func_05_47e2
    ld a, [player_input_angle]
    ld h, d
    ld l, obj_angle
    bit 7, a
    ret nz
    cp [hl]
    ld [hl], a
    ld c, $13
    jp nz, func_05_4525
    call func_05_4717
    ret z
    ld a, $28
    ld [second_character_record + obj_speed], a
    call func_05_441e
    jp func_05_77f3
    .assert $ == $7849

func_05_7849:
    xor a
    ld [player_airborne], a
    ld c, $13
    jp func_05_47f1
; The ridden state's A press (its own room is full): the flight's state.
.flies:
    ld h, d
    ld l, obj_state
    ld [hl], 8
    inc l
    ld [hl], 0
    ld a, $53
    jp func_0c74
    .assert $ == $785F

func_05_785f:
    ret
    .assert $ == $7860

    .org $79C2
func_05_79c2:
    ld a, [second_character_record + obj_sub_state]
    rst $00
    .assert $ == $79C6
    .dw func_05_79cc
    .dw func_05_79d7
    .dw func_05_79df
    .assert $ == $79CC

func_05_79cc:
    call func_23aa
    call func_05_45bf
    ld c, 1
    jp func_05_4547
    .assert $ == $79D7

func_05_79d7:
    ld a, [player_airborne]
    and a
    ret nz
    jp func_23aa
    .assert $ == $79DF

func_05_79df:
    ld c, 9
    call func_1f60
    jp c, func_05_77a5
    ld e, obj_sub_state
    xor a
    ld [de], a
    dec e
    inc a
    ld [de], a              ; state 1
    ret
    .assert $ <= $79F0

; The ledge jump: the wind-up, its flying animation on the last count,
; the flight until the bits behind have come clear.
    .org $79F0
func_05_79f0:
    call func_05_48f8
    jr nc, .flies
    ret nz
    ld c, 9
    jp func_05_4547
.flies:
    call func_05_4439
    call func_05_44b9       ; HL at the angle
    ld l, obj_counter2
    jr nz, .behind
    ld a, [hl]
    and a
    ret z
    jp func_05_7849
.behind:
    ld [hl], a
    ret
    .assert $ == $7A0D

func_05_7a0d:
    ld a, [second_character_record + obj_param]
    rst $00
    .assert $ == $7A11
    .dw func_05_7a15
    .dw func_05_7a24
    .assert $ == $7A15

func_05_7a15:
    call func_05_492c       ; HL = counter2
    ld [hl], $3C
    ld a, $C5
    call func_0c74
    ld c, $0F
    jp func_05_4547
    .assert $ == $7A24

; Walking in until the cell ahead is blocked or the frames are over.
func_05_7a24:
    call func_2a36
    ld h, d
    ld l, obj_speed
    ld [hl], $1E
    call func_05_441e
    ld hl, .steps
    call func_05_493b
    xor a
    ld [second_character_record + obj_param], a
    jp func_05_7755
    .assert $ == $7A3C
; One step by direction, (dy, dx): up, right, down, left.
.steps:
    .db -8, 0, 0, 8, 8, 0, 0, -8
    .assert $ == $7A44

func_05_7a44:
    ld a, [second_character_record + obj_param]
    rst $00
    .assert $ == $7A48
flying_event_steps:
    .dw func_05_7a62        ; 0 set-up of the event
    .dw func_05_7a8d        ; 1 waiting to be talked to
    .dw func_05_7aa7        ; 2 flashing
    .dw func_05_7ab2        ; 3 scripted jump
    .dw func_05_7ac1        ; 4 scripted fall
    .dw func_05_7ad3        ; 5, 6 waiting for bit 5
    .dw func_05_7ad3
    .dw func_05_7a8d        ; 7 as 1
    .dw func_05_7af3        ; 8 scripted fall
    .dw func_05_7b0c        ; 9 walking to its place
    .dw func_05_7b26        ; 0x0A the text
    .dw func_05_7b38        ; 0x0B control back
    .dw func_05_7b61        ; 0x0C leaving
    .assert $ == $7A62
