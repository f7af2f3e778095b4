; Id 0x93: with sub_id 0 a still ornament that stays only at progress
; stages 6 and 7, with an id-0x84 record below it; with sub_id 1 an object
; that sinks to the ground with a companion, shedding sparks and sounds.
    .include "shared_names.inc"
    .bank $0A

    .org $525F
func_0a_525f:
    call setup_sub_id_row_below_2 ; A = sub_id
    rst $00
    .dw .ornament, .descending

.ornament:
    call func_23b9          ; nothing after the set-up
    ret nz
    call func_0a_5298
    call func_1e15          ; draw_flags 0x80
    ld a, [progress_stage]  ; tested once, here
    ld b, 4
    cp 6
    jr z, .below
    cp 7
    jp nz, func_3ad9        ; the palette stays loaded
    ld a, 1
    call func_25cb
    ld b, 8
.below:
    call func_3ac6          ; none free, no later try
    ret nz
    ld [hl], $84
    inc l
    ld [hl], 4
    call func_21fd          ; at this record's y, x, z
    ld l, scripted_object + obj_y
    ld a, [hl]
    add a, b
    ld [hl], a
    ret
    .assert $ == $5298

; Palette header 0xAB, the graphics and state + 1.
func_0a_5298:
    ld a, $AB
    call func_04e7
    call func_15e9
    jp func_239b
    .assert $ == $52A3

func_0a_525f.descending:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_0a_525f.setup, func_0a_525f.descend
func_0a_525f.setup:
    call func_0a_5298       ; leaves HL on the state, H = D
    ld l, scripted_object + obj_y
    ld [hl], $65
    ld l, scripted_object + obj_x
    ld [hl], $50
    ld l, scripted_object + obj_z
    ld [hl], $8B
    ld a, 2
    call func_25cb
    ld a, [frame_tick]
    cpl
    inc a
    ld e, scripted_object + obj_local_38
    ld [de], a              ; frame_tick + local_38: the frames since now
    call func_0a_5338
    .assert $ == $52CA
func_0a_525f.descend:
    ld h, d
    ld l, scripted_object + obj_z
    ld a, [hl]
    cp $ED
    jp nc, func_3ad9        ; on the ground
    ld l, scripted_object + obj_z_fraction
    ld a, [hl]
    add a, $80              ; half a pixel down
    ld [hl+], a
    jr nc, func_0a_525f.schedule
    inc [hl]
func_0a_525f.schedule:
    ld a, [frame_tick]
    ld l, scripted_object + obj_local_38
    add a, [hl]
    ld c, a
    and $0F
    call z, func_0a_52f3
    ld a, c
    and $3F
    ld a, $83
    call z, func_0c74
    jp func_229b            ; draw flags and priority
    .assert $ == $52F3

; A spark (id 0x84, sub_id 3) on the ground under this record, at a random
; offset; none when no record is free. C and DE kept.
func_0a_52f3:
    call func_3ac6
    ret nz
    ld [hl], $84
    inc l
    ld [hl], 3
    push de
    ld l, scripted_object + obj_y
    ld e, l
    ld a, [de]
    ld [hl], a
    ld l, scripted_object + obj_x
    ld e, l
    ld a, [de]
    ld [hl], a
    ld l, scripted_object + obj_y
    ld e, scripted_object + obj_z
    call func_1fd3          ; (y, x_fraction) += (z, speed)
    call func_041a
    and $07
    add a, a
    ld de, spark_offsets
    call func_0068
    ld l, scripted_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [hl], a
    inc de
    ld l, scripted_object + obj_x
    ld a, [de]
    add a, [hl]
    ld [hl], a
    pop de
    ret
    .assert $ <= $5328

    .org $5328

; (dy, dx) of a spark by a random index.
spark_offsets:
    .db $10, $02, $10, $FE, $08, $05, $08, $FB, $0C, $08
.at_5332:
    .db $0C, $F8, $06, $0B, $06, $F5
    .assert $ == $5338

; The companion: id 0x84, sub_id 8, here, linked to this record.
func_0a_5338:
    ld bc, $8408
    call func_24b1
    ret nz
    ld l, scripted_object + obj_related_object
    ld [hl], scripted_object
    inc l
    ld [hl], d
    ret
    .assert $ == $5346
