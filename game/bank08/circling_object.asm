; Id 0x50, made by a script's call into bank 0x15: it appears with music
; 0x0F, blinks and hovers, then either stays in place (param non-zero) or
; flies off the top and comes back circling the character on a shrinking
; spiral whose centre chases it, until it sits 16 pixels above it. Its
; arrival is bit 1 of room_vars byte 0; 0x07 there sends it away.
    .include "shared_names.inc"
    .bank $08

    .org $4F64
func_08_4f64:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .appearing, .blinking, func_08_502e, func_08_5053, func_08_507c, func_08_5089
    .assert $ == $4F74
.appearing:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .start, .effect, .graphics
    .assert $ == $4F7E
.start:
    call func_26ac
    ld l, scripted_object + obj_sub_state
    ld [hl], 1
    inc l
    ld [hl], 1              ; counter
    ld l, scripted_object + obj_z
    ld [hl], 0
    ld a, $0F
    ld [music_playing], a
    jp func_0c74
    .assert $ <= $4F95
    .org $4F95
func_08_4f64.effect:
    call func_2387
    ret nz
    ld [hl], $10
    ld l, scripted_object + obj_sub_state
    ld [hl], 2
    jp func_08_4fd0
    .assert $ <= $4FA3
; Visible from here; an id-0x84 record marks the spot (with this record's
; counter for the one that stays).
    .org $4FA3
func_08_4f64.graphics:
    call func_2387
    ret nz
    call func_15e9
    call func_1e15
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    inc l
    ld [hl], 0
    inc l
    ld e, scripted_object + obj_param
    ld a, [de]
    and a
    jr nz, .stays
    ld [hl], $78
    call func_08_4fd3
    jr .tick
.stays:
    ld [hl], $3C
    call func_08_4fd8
.tick:
    jp func_08_5079
    .assert $ <= $4FD0

    .org $4FD0
func_08_4fd0:
    jp func_24ad
    .assert $ == $4FD3
func_08_4fd3:
    ld b, $84
    jp func_24af
    .assert $ == $4FD8
; The counter goes to the marker only when one was made: the maker's H is
; no page then, and the byte would land in the sound driver's echo.
func_08_4fd8:
    ld bc, $8407
    call func_24b1
    ret nz
    jp circling_marker_counter
    .ds 2, $08
    .assert $ == $4FE4
func_08_4fe4:
    ld bc, $8401
    jp func_24b1
    .assert $ == $4FEA

; Blinking: shown on odd frames. At the end it reports its arrival in
; place, or sets off upward.
func_08_4f64.blinking:
    call func_08_50f6
    call func_2387
    jr z, func_08_4f64.done
    call func_08_5079
    ld a, [frame_tick]
    rrca
    jp c, func_1e42
    jp func_1e39
func_08_4f64.done:
    call func_1e42
    ld e, scripted_object + obj_param
    ld a, [de]
    and a
    jr z, func_08_4f64.fly
    ld l, scripted_object + obj_state
    ld [hl], 5
func_08_4f64.report:
    ld hl, room_vars
    set 1, [hl]
    jp func_08_5079
func_08_4f64.fly:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 2
    ld l, scripted_object + obj_z
    ld [hl], 0
    ld l, scripted_object + obj_angle
    ld [hl], 0
    ld l, scripted_object + obj_local_3a
    ld [hl], $30
    ld l, scripted_object + obj_speed
    ld [hl], $14
    ld a, $4F
    call func_0c74
    .assert $ == $502E

; Up at 0.5 pixel a frame until above row 0x10, then onto the character.
func_08_502e:
    call func_1fdb
    ld e, scripted_object + obj_y
    ld a, [de]
    cp $10
    jp nc, func_08_5079
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 3
    ld l, scripted_object + obj_counter
    ld [hl], 4
    ld l, scripted_object + obj_local_3b
    ld [hl], 0
    ld a, [first_character_record + obj_y]
    ld [de], a
    ld a, [first_character_record + obj_x]
    ld e, scripted_object + obj_x
    ld [de], a
    call func_08_50b4
    .assert $ == $5053

; The spiral: the arrival test judges the position placed the frame
; before; then the centre's step, the radius, the place on the orbit and
; the orbit's angle; an id-0x84 record every 8 frames.
func_08_5053:
    call func_08_50dd
    jr c, .arrived
    call func_08_5099
    call func_08_50c2
    ld a, [de]
    inc e                   ; local_3b, the orbit angle
    call func_20cc
    call func_08_50d0
    ld a, [frame_tick]
    and 7
    call z, func_08_4fe4
    jp func_08_5079
.arrived:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 4
    jr func_08_4f64.report
    .assert $ <= $5079

    .org $5079
func_08_5079:
    jp func_25b8
    .assert $ == $507C

; Only 0x07 exactly sends it away.
func_08_507c:
    call func_08_50f6
    ld a, [room_vars]
    cp $07
    jp z, func_3ad9
    jr func_08_5079
    .assert $ == $5089

func_08_5089:
    call func_08_50f6
    ld a, [room_vars]
    cp $07
    jr nz, func_08_5079
    call func_08_4fd0
    jp func_3ad9
    .assert $ == $5099

; The centre (kept in local_38-local_39, its fractions in the position's)
; one step toward the character; B, C = the new centre.
func_08_5099:
    ld h, d
    ld l, scripted_object + obj_local_38
    ld a, [hl+]
    ld b, [hl]
    ld l, scripted_object + obj_y
    ld [hl], a
    ld l, scripted_object + obj_x
    ld [hl], b
    ld hl, first_character_record + obj_y
    ld b, [hl]
    ld l, obj_x
    ld c, [hl]
    call func_1e62
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_1fdb
    .assert $ == $50B4
func_08_50b4:
    ld h, d
    ld l, scripted_object + obj_y
    ld b, [hl]
    ld l, scripted_object + obj_x
    ld c, [hl]
    ld l, scripted_object + obj_local_38
    ld [hl], b
    inc l
    ld [hl], c
    ret
    .assert $ <= $50C2

; One pixel less every 4 frames, down to 0; DE = local_3a.
    .org $50C2
func_08_50c2:
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    and a
    ret z
    call func_2387
    ret nz
    ld [hl], 4
    ld l, e
    dec [hl]
    ret
    .assert $ == $50D0

; One step round every other frame: a turn in 64 frames.
func_08_50d0:
    ld a, [frame_tick]
    rrca
    ret nc
    ld e, scripted_object + obj_local_3b
    ld a, [de]
    inc a
    and $1F
    ld [de], a
    ret
    .assert $ == $50DD

; Carry: y within 20 to 12 pixels above the character, x within 2.
func_08_50dd:
    ld a, [first_character_record + obj_y]
    add a, $F0
    ld h, d
    ld l, scripted_object + obj_y
    sub [hl]
    add a, 4
    cp 9
    ret nc
    ld a, [first_character_record + obj_x]
    ld l, scripted_object + obj_x
    sub [hl]
    add a, 2
    cp 5
    ret
    .assert $ == $50F6

; The marker's counter, in the bank's free room.
    .org $7FC0
circling_marker_counter:
    ld e, scripted_object + obj_counter
    ld a, [de]
    ld l, e
    ld [hl], a
    ret
    .assert $ == $7FC6
