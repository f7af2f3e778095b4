; Id 0x4C, scenery in fourteen variants by sub_id: no script, no text, no
; contact. Each routine sets the record up on its first frame and then
; animates it, jumps it once (4, 5), blinks it (8) or leaves it still (9).
; Variants 0, 4, 5, 7 and 8 keep running while the runner is restricted.
    .include "shared_names.inc"
    .bank $08

    .org $7280
func_08_7280:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $7284
    .dw func_08_72b8, func_08_72ac, func_08_72ac, func_08_72ac, func_08_7339, func_08_7339
    .dw func_08_72b2, func_08_72ed, func_08_7306, func_08_7324, func_08_72b2, func_08_72b2
    .dw func_08_72b2, func_08_72b2
    .assert $ == $72A0

; Two more of the shape below that no row names.
func_08_72a0:
    call func_08_72de
    jp func_1e15
    .assert $ == $72A6
func_08_72a6:
    call func_08_72de
    jp func_1e1e
    .assert $ == $72AC

func_08_72ac:
    call func_08_72de
    jp func_1e27
    .assert $ == $72B2

func_08_72b2:
    call func_08_72de
    jp func_1e30
    .assert $ == $72B8

; With bit 6 of the room's flag byte an entry with 0x10 frames left drops
; to 2; not on the set-up frame.
func_08_72b8:
    call func_23b9
    jr nz, .running
    inc a
    ld [de], a
    call func_26ac
    call func_15e9
    jp func_1e15
.running:
    call func_1956
    bit 6, [hl]
    jr z, .tick
    ld e, scripted_object + obj_anim_counter
    ld a, [de]
    cp $10
    jr nz, .tick
    ld a, 2
    ld [de], a
.tick:
    jp func_25b8
    .assert $ <= $72DE

; The set-up returns to the caller for its draw flags; later frames drop
; the caller and only tick.
    .org $72DE
func_08_72de:
    call func_23b9
    jr nz, .running
    inc a
    ld [de], a
    jp func_15e9
.running:
    pop hl
    jp func_25b8
    .assert $ <= $72ED

    .org $72ED
func_08_72ed:
    call func_23b9
    jr nz, .tick
    inc a
    ld [de], a
    call func_26ac
    ld a, $9B
    call func_04e7
    call func_15e9
    call func_1e27
.tick:
    jp func_25b8
    .assert $ <= $7306

; Shown on even frames only, the set-up frame too.
    .org $7306
func_08_7306:
    call func_23b9
    jr nz, .tick
    inc a
    ld [de], a
    call func_26ac
    call func_15e9
    call func_1e15
.tick:
    call func_25b8
    ld a, [frame_tick]
    rra
    jp c, func_1e39
    jp func_1e42
    .assert $ <= $7324

; Only with bit 6 of the room's flag byte; never animated.
    .org $7324
func_08_7324:
    call func_23b9
    ret nz
    call func_1956
    bit 6, a
    jp z, func_3ad9
    call func_15e9
    call func_239b
    jp func_1e30
    .assert $ == $7339

; One jump up and to the right, gone on landing.
func_08_7339:
    call func_23b9
    jr nz, .flight
    inc a
    ld [de], a
    call func_26ac
    ld bc, $FE00
    call func_2358
    ld h, d
    ld l, scripted_object + obj_angle
    ld [hl], 1
    ld l, scripted_object + obj_speed
    ld [hl], $28
    ld a, $51
    call func_0c74
    call func_15e9
    jp func_1df1
.flight:
    call func_1fdb
    ld c, $20
    call func_1f04
    ret nz
    ld a, $77
    call func_0c74
    jp func_3ad9
    .assert $ == $736E
