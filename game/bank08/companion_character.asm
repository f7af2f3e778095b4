; Id 0x31: a character that stands and talks (sub_ids 0 and 3) until its
; script turns it into the companion (sub_id 1), which follows the
; controlled character's trail through room changes, hops after it, and by
; room either walks back to its spot or takes its leave. Sub_id 2 is the
; spawn controller. Game flag 0x0B marks the companion as travelling.
    .include "shared_names.inc"
    .bank $08

    .org $60CD
func_08_60cd:
    call sub_id_below_4
    rst $00
    .dw func_08_60d9, func_08_611c, spawn_controller, func_08_60d9
    .assert $ == $60D9

func_08_60d9:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_60e1, func_08_6116
    .assert $ == $60E1

; Not there while the companion travels. Flag 0x0C clear gives the second
; set of facing animations, and the record keeps that choice.
func_08_60e1:
    call func_239b
    call func_15e9
    ld a, $0B
    call func_30c7
    jp nz, func_3ad9
    ld e, scripted_object + obj_invincible_counter
    xor a
    ld [de], a
    ld e, scripted_object + obj_angle
    dec a
    ld [de], a
    ld a, $0C
    call func_30c7
    jr nz, .script
    ld e, scripted_object + obj_local_37
    ld a, 4
    ld [de], a
.script:
    ld hl, $5813            ; the character's script
    call func_24fe
    ld a, $29
    call func_24f5
    call func_1432
    xor a
    ld [hl], a
    jp func_2646
    .assert $ == $6116

func_08_6116:
    call func_250c
    jp func_2646
    .assert $ == $611C

func_08_611c:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_6128, func_08_6156, func_08_61fb, func_08_626c
    .assert $ == $6128

; The companion starts on the controlled character's spot and survives
; room changes; local_30-local_32 keep the last y, x and direction.
func_08_6128:
    call func_239b
    call func_15e9
    call func_180b
    call func_26ac
    call func_1e4b
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld l, scripted_object + obj_local_30
    ld [hl+], a
    ld e, scripted_object + obj_x
    ld a, [de]
    ld [hl+], a
    ld [hl], 0
    inc l
    ld [hl], 1              ; local_33: not armed for going back
    ld a, [first_character_record + obj_direction]
    ld e, scripted_object + obj_direction
    ld [de], a
    call func_25cb
    .inside $6151
    call func_1e0c
    jp func_229b
    .assert $ <= $6156

; Following. After a vertical step the new local_31 is whatever C holds
; (the gravity, the hop's low byte or the animation's first frame), so
; the frame after it counts as a move too.
    .org $6156
func_08_6156:
    call func_229b
    call func_08_61a4
    ret c
    ld c, $20
    call func_1f04
    ld e, scripted_object + obj_counter
    call z, func_08_6182
    call func_08_628e
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld l, scripted_object + obj_local_30
    cp [hl]
    jr nz, .moved
    ld l, scripted_object + obj_x
    ld a, [hl]
    ld l, scripted_object + obj_local_31
    cp [hl]
    ret z
    ld [hl], a
    jr .tick
.moved:
    ld [hl+], a
    ld [hl], c
.tick:
    jp func_25b8
    .assert $ <= $6182

; The hop timer, on the ground, DE at counter: a hop 16 frames after the
; controlled character left the ground, unless input is frozen or a
; cutscene runs when the delay would start.
    .org $6182
func_08_6182:
    ld a, [de]
    and a
    jr z, .idle
    dec a
    ld [de], a
    ret nz
    ld bc, $FE40
    jp func_2358
.idle:
    ld a, [player_airborne]
    and a
    ret z
    ld a, [freeze_flags]
    and $81
    ret nz
    ld a, [cutscene_active]
    and a
    ret nz
    ld a, $10
    ld [de], a
    ret
    .assert $ <= $61A4

; The room check: carry when it has sent the companion back (state 2), and
; the rest of the frame is skipped.
    .org $61A4
func_08_61a4:
    ld a, [map_group]
    cp 6
    jr nc, func_08_61d7
    ld hl, companion_room_lists
    ld a, [room_index]
    call func_1dbc
    ret nc
    rst $00
    .dw func_08_61bc, func_08_61d2, func_08_61d7
    .assert $ == $61BC

; Go back, once armed and while the transition allows it.
func_08_61bc:
    ld e, scripted_object + obj_local_33
    ld a, [de]
    and a
    ret nz
    ld a, [screen_transition]
    rrca
    ret nc
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    scf
    ret
    .assert $ <= $61D2

; Arm.
    .org $61D2
func_08_61d2:
    ld e, scripted_object + obj_local_33
    xor a
    ld [de], a
    ret
    .assert $ == $61D7

; Leave.
func_08_61d7:
    ld e, scripted_object + obj_state
    ld a, 3
    ld [de], a
    ret
    .assert $ == $61DD

; (room index, action) pairs by map group, a room index of 0 ending each;
; groups 6 and 7 never get here.
companion_room_lists:
    .dw .none, .group1, .none, .group3, .group4, .group5, .none, .none
.none:
    .db $00
.group1:
    .db $67, 1, $77, 0, $00
.group3:
    .db $8A, 2, $B1, 2, $00
.group4:
    .db $F0, 2
.group5:
    .db $00
    .assert $ == $61FB

func_08_61fb:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_6205, func_08_6225, func_08_6243
    .assert $ == $6205

; Going back: the controlled character stands facing down while the
; companion's script runs.
func_08_6205:
    call func_23a0
    call func_181f
    ld a, $0B
    call func_30d3
    ld a, 1
    ld [freeze_flags], a
    ld a, 2
    ld [first_character_record + obj_direction], a
    ld a, $29
    call func_24f5
    ld hl, $5855            ; the walk back
    jp func_24fe
    .assert $ == $6225

func_08_6225:
    ld c, $20
    call func_1f04
    call func_25b8
    call func_229b
    call func_250c
    ret nc
    call func_23a0
    ld bc, $4858
    call func_1e62
    ld e, scripted_object + obj_angle
    ld [de], a
    ret
    .assert $ <= $6243

; At y 0x48 it is the standing character again, in state 0.
    .org $6243
func_08_6243:
    call func_25b8
    call func_1fdb
    ld e, scripted_object + obj_y
    ld a, [de]
    cp $48
    ret c
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld b, 6
    call func_044b
    ld l, scripted_object + obj_enabled
    ld [hl], 1
    xor a
    ld [freeze_flags], a
    call func_1432
    ld [hl], 0
    ld a, $28
    ld [music_playing], a
    jp func_0c74
    .assert $ == $626C

; Leaving, only in frames of the transition's bit 0.
func_08_626c:
    call func_268f
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_6277, func_08_6288
    .assert $ == $6277

func_08_6277:
    call func_23a0
    call func_181f
    ld a, $0B
    call func_30d3
    ld bc, $291A
    jp func_184b
    .assert $ == $6288

func_08_6288:
    call func_1832
func_08_628b:
    jp func_3ad9
    .assert $ == $628E

; A new direction restarts the animation.
func_08_628e:
    ld e, scripted_object + obj_direction
    ld a, [de]
    ld h, d
    ld l, scripted_object + obj_local_32
    cp [hl]
    ret z
    ld [hl], a
    jp func_25cb
    .assert $ == $629A
