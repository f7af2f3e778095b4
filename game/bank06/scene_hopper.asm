; The second character as a companion that moves by small hops (id 0x0F).
; Variant 0 hops on the spot and, in the rhythm of its animation, cues the
; scene's partner through screen_vars and throws out effect objects;
; variant 1 hops in from the left edge to the controlled character, takes it
; along and hops out again, then reports the end of its part in room_vars.
    .include "shared_names.inc"
    .bank 6

hopper_done                     equ room_vars + 31
controlled_speed                equ object_records + player_object + obj_speed
controlled_speed_z              equ object_records + player_object + obj_speed_z
controlled_x                    equ object_records + player_object + obj_x
controlled_draw_flags           equ object_records + player_object + obj_draw_flags

    .org $69D8
func_06_69d8:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_69e1, hopper_running
    .assert $ <= $69E1

    .org $69E1
; State 0.
func_06_69e1:
    call func_06_6a07
    ld e, player_object + obj_sub_id
    ld a, [de]
    and a
    jr z, func_06_69fe
    ld h, d
    ld l, player_object + obj_speed
    ld [hl], $50
    ld l, player_object + obj_angle
    ld [hl], 8              ; right
    .assert $ == $69F3
; The next hop.
func_06_69e1.hop:
    ld bc, $FE00
    call func_2358
    .inside $69FA
    ld a, 2
    jp func_2a51
    .assert $ == $69FE

; A new cycle: no cue, the hopping animation from its start.
func_06_69fe:
    xor a
    .inside $6A00
    ld [screen_vars], a
    ld a, $1E
    jp func_2a51
    .assert $ == $6A07

    .org $6A15
hopper_running:
    ld e, player_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw .on_the_spot, body_06_6a65
    .assert $ == $6A1D
.on_the_spot:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .hopping, func_06_6a44
    .assert $ == $6A25
; Small hops until the animation gives the cue; the height at the cue is
; kept until the cycle ends.
.hopping:
    call func_2a36
    ld e, player_object + obj_anim_param
    ld a, [de]
    and a
    jr z, .height
    ld a, 1
    ld [screen_vars], a
    ld e, player_object + obj_sub_state
    ld [de], a
.height:
    ld c, $20
    call func_1f04
    ret nz
    ld bc, $FF20
    jp func_2358
    .assert $ <= $6A44

    .org $6A44
; After the cue: an effect object by each param, a new cycle at 0xFF.
func_06_6a44:
    call func_2a36
    ld h, d
    ld l, player_object + obj_anim_param
    ld a, [hl]
    and a
    ret z
    ld [hl], 0
    inc a
    jr z, .again
    .assert $ == $6A52
; An effect object above and to the right; none when no record is free.
func_06_6a52:
    call func_3ac6
    ret nz
    ld [hl], $07            ; id
    ld bc, $F812            ; y - 8, x + 0x12
    jp func_2215
    .assert $ == $6A5E
func_06_6a44.again:
    ld e, player_object + obj_sub_state
    xor a
    ld [de], a
    jp func_06_69fe
    .assert $ == $6A65

; Fetching the controlled character.
body_06_6a65:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .start, .hop_in, func_06_6ab4, body_06_6abd, func_06_6aca, body_06_6add
    .dw body_06_6aea, hopper_hide, hopper_turn, body_06_6b39, hopper_pause
    .assert $ == $6A7F
.start:
    ld a, 1
    ld [de], a
    .assert $ == $6A82
; Hops to the right; arrival puts it on the ground at once, in the air or
; not. No test while x is 0x80 or more: it comes in over the left edge.
.hop_in:
    call func_1fdb
    ld e, player_object + obj_x
    ld a, [de]
    cp $80
    jr nc, .in_air
    add $18
    ld hl, controlled_x
    cp [hl]
    jr c, .in_air
    ld h, d
    ld l, player_object + obj_sub_state
    ld [hl], 3
    inc l
    ld [hl], $3C            ; counter
    ld l, player_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
    jp func_2a36
.in_air:
    ld c, $40
    call func_1f04
    ret nz
    ld l, player_object + obj_sub_state
    ld [hl], 2
    inc l
    ld [hl], 8              ; counter
    jp func_2a36
    .assert $ == $6AB4

; On the ground between hops.
func_06_6ab4:
    call func_2391
    ret nz
    dec l
    dec [hl]                ; sub_state 1
    jp func_06_69e1.hop
    .assert $ == $6ABD

body_06_6abd:
    call func_2391
    ret nz
    ld [hl], $5A
    dec l
    inc [hl]                ; sub_state 4
    ld a, $14
    jp func_2a51
    .assert $ == $6ACA

func_06_6aca:
    call func_2a36
    call func_2391
    ret nz
    ld [hl], $0C
    dec l
    inc [hl]                ; sub_state 5
    ld a, $1F
    call func_2a51
    jp func_06_6a52
    .assert $ == $6ADD

body_06_6add:
    call func_2391
    ret nz
    ld [hl], $3C
    dec l
    inc [hl]                ; sub_state 6
    ld a, $1E
    jp func_2a51
    .assert $ == $6AEA

; The controlled character jumps over to the companion.
body_06_6aea:
    call func_2391
    ret nz
    ld [hl], $1E
    dec l
    inc [hl]                ; sub_state 7
    ld a, $FF
    ld [equipped_item], a
    ld a, $81
    ld [player_airborne], a
    ld hl, controlled_speed
    ld [hl], $14
    ld hl, controlled_speed_z
    ld [hl], $00
    inc l
    ld [hl], $FE
    ld l, player_object + obj_angle
    ld [hl], $18            ; left
    ld a, $53
    jp func_0c74
    .assert $ == $6B12

; Hidden and held still: it is carried along.
hopper_hide:
    call func_2391
    ret nz
    ld [hl], $14
    dec l
    inc [hl]                ; sub_state 8
    xor a
    ld [controlled_draw_flags], a
    inc a
    ld [freeze_flags], a
    ret
    .assert $ <= $6B24

    .org $6B24
hopper_turn:
    call func_2391
    ret nz
    dec l
    inc [hl]                ; sub_state 9
    ld l, player_object + obj_angle
    ld [hl], $18            ; left
    .assert $ == $6B2E
hopper_hop_out:
    ld a, $1C
    call func_2a51
    ld bc, $FE00
    jp func_2358
    .assert $ == $6B39

; Hops to the left; past the edge (x below 0x10 or from 0x90 on) it only
; moves, keeping its height, and reports its part done every frame.
body_06_6b39:
    call func_1fdb
    ld e, player_object + obj_x
    ld a, [de]
    sub $10
    add a
    jr nc, .in_air
    ld a, 1
    ld [hopper_done], a
    ret
.in_air:
    ld c, $40
    call func_1f04
    ret nz
    ld l, player_object + obj_sub_state
    ld [hl], 10
    inc l
    ld [hl], 8              ; counter
    jp func_2a36
    .assert $ <= $6B5A

    .org $6B5A
hopper_pause:
    call func_2391
    ret nz
    dec l
    dec [hl]                ; sub_state 9
    jr hopper_hop_out
    .assert $ <= $6B64
