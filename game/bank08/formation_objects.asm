; Id 0x4F, sub_ids 2-4: the formation of the first scene. Four formation
; objects (sub_id 2, param 0-3) blink, rise, orbit the centre (0x48, 0x82),
; jump to their corners and dash back; the param-0 leader plays the
; sounds, pans the view while it rises and makes eight sparks (sub_id 3)
; that fly inward from 56 pixels out. Each dash leaves two trailing copies
; (sub_id 4). The phase is the scene step byte.
    .include "shared_names.inc"
    .bank $08

; Spark set-up: hidden for its random wait, aimed back at the centre.
    .org $7750
func_08_7750:
    call func_08_77ba
    ld e, scripted_object + obj_param
    ld a, [de]
    add a, a
    add a, a
    add a, $10
    and $1F
    ld e, scripted_object + obj_angle
    ld [de], a
    ld e, scripted_object + obj_speed
    ld a, $78
    ld [de], a
    call func_1e15
    jp func_1e39
    .assert $ == $776A

; Copy set-up: param 0 keeps the default animation.
func_08_776a:
    ld e, scripted_object + obj_param
    ld a, [de]
    and a
    jp z, func_1e30
    ld a, 5
    call func_25cb
    jp func_1e27
    .assert $ <= $777B

; Spark animation: param + 6, or param + 0x11 for a spark from the centre.
    .org $7784
func_08_7784:
    ld h, d
    ld l, scripted_object + obj_local_32
    ld a, [hl]
    and a
    ld a, 6
    jr z, .start
    ld a, $11
.start:
    ld l, scripted_object + obj_param
    add a, [hl]
    jp func_25cb
    .assert $ <= $7796

; Spark placement, shown at once: 56 pixels out in its own direction, or
; the centre itself when local_32 is set.
    .org $7796
func_08_7796:
    ld h, d
    ld l, scripted_object + obj_local_32
    ld a, [hl-]
    and a
    jr nz, .centre
    ld e, scripted_object + obj_param
    ld a, [de]
    add a, a
    add a, a
    ld e, scripted_object + obj_direction
    ld [de], a
    ld a, [hl-]
    ld c, a
    ld b, [hl]
    ld a, $38
    call func_20cc
    jr .show
.centre:
    ld a, [hl-]
    ld e, scripted_object + obj_x
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_y
    ld [de], a
.show:
    jp func_1e42
    .assert $ == $77BA

; 1-8 frames.
func_08_77ba:
    call func_041a
    and 7
    inc a
    ld e, scripted_object + obj_counter2
    ld [de], a
    ret
    .assert $ == $77C4

; The formation object, by sub_state.
    .org $77FE
func_08_77fe:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_7814, func_08_783b, func_08_785e, func_08_786a, func_08_7887
    .dw func_08_78a0, func_08_78c5, func_08_7901, func_08_7915
    .assert $ == $7814

; Its route and start point; the blink begins in this same frame.
func_08_7814:
    call func_23a0
    ld a, $7C
    call func_08_7957
    ld e, scripted_object + obj_param
    ld a, [de]
    add a, a
    ld hl, formation_route_table
    rst $18
    ld e, scripted_object + obj_angle
    ld a, [hl+]
    ld [de], a
    ld e, scripted_object + obj_local_30
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    xor a
    call func_08_791f
    ld e, scripted_object + obj_counter
    ld a, $3C
    ld [de], a
    .assert $ == $783B

; Blinking; whatever the parity it ends visible.
func_08_783b:
    call func_2387
    ld e, scripted_object + obj_draw_flags
    jr nz, .blink
    ld a, [de]
    .inside $7844
    or $80
    ld [de], a
    jp func_23a0
.blink:
    ld a, [de]
    xor $80
    ld [de], a
    ret
    .assert $ == $784E

; By param: rise angle, target height, frames before and after the rise.
; The two delays add up to 150 frames, so all four reach the orbit
; together.
formation_route_table:
    .db $1C, $30, $3C, $5A
    .db $04, $30, $46, $50
    .db $1C, $60, $50, $46
    .db $04, $60, $5A, $3C
    .assert $ == $785E

func_08_785e:
    ld h, d
    ld l, scripted_object + obj_local_31
    dec [hl]
    ret nz
    ld l, scripted_object + obj_speed
    ld [hl], $78
    jp func_23a0
    .assert $ == $786A

; The rise; the frame that ends it does not move the view.
func_08_786a:
    call func_1fdb
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld c, a
    ld l, scripted_object + obj_local_30
    cp [hl]
    jr c, .top
    ld l, scripted_object + obj_param
    ld a, [hl]
    and a
    ret nz
    jp func_08_7a1e
.top:
    xor a
    call func_08_7941
    jp func_23a0
    .assert $ <= $7887

    .org $7887
func_08_7887:
    ld h, d
    ld l, scripted_object + obj_local_32
    dec [hl]
    ret nz
    ld l, scripted_object + obj_sub_state
    inc [hl]
    ld l, scripted_object + obj_counter
    ld [hl], $A0
    ld l, scripted_object + obj_param
    ld a, [hl]
    and a
    ret nz
    ld a, $FE
    ld bc, $4882
    jp func_08_7968
    .assert $ == $78A0

; The orbit places the object absolutely, 32 pixels from the centre.
func_08_78a0:
    call func_2387
    jr z, .corner
    ld l, scripted_object + obj_angle
    ld a, [hl]
    inc a
    and $1F
    ld [hl], a
    ld e, scripted_object + obj_angle
    ld bc, $4882
    ld a, $20
    jp func_20cc
.corner:
    call func_1e42
    ld l, scripted_object + obj_counter
    ld [hl], $28
    ld a, 4
    call func_08_791f
    jp func_23a0
    .assert $ == $78C5

; The dash begins; two copies, param 1 then 0, follow it. When no record
; is free the copies stop there and the dash goes on.
func_08_78c5:
    call func_2387
    ret nz
    ld [hl], $3C
    ld l, scripted_object + obj_speed
    ld [hl], $14
    ld a, 4
    call func_08_7941
    ld bc, $0114            ; param, delay
.copy:
    call func_3ac6
    jr nz, .done
    ld [hl], $4F
    ld l, scripted_object + obj_sub_id
    ld [hl], 4
    ld l, scripted_object + obj_param
    ld [hl], b
    ld l, scripted_object + obj_counter
    ld [hl], c
    call func_21fd
    ld e, scripted_object + obj_speed
    ld a, [de]
    ld [hl], a
    ld l, scripted_object + obj_angle
    ld e, l
    ld a, [de]
    ld [hl], a
    ld c, $0A
    dec b
    jr z, .copy
.done:
    jp func_23a0
    .assert $ <= $7901

    .org $7901
func_08_7901:
    call func_1fdb
    call func_2387
    ret nz
    ld a, $0C
    ld [room_scene_step], a
    ld a, $79
    call func_08_7957
    jp func_23a0
    .assert $ == $7915

func_08_7915:
    ld a, [room_scene_step]
    cp $0D
    ret nz
    jp func_3ad9
    .assert $ <= $791F

; y, x = row A + param of the point table.
    .org $791F
func_08_791f:
    ld h, d
    ld l, scripted_object + obj_param
    add a, [hl]
    ld hl, formation_point_table
    rst $18
    ld e, scripted_object + obj_y
    ld a, [hl+]
    ld [de], a
    inc e
    inc e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ <= $7931

; y, x by param: start points, then corner points.
    .org $7931
formation_point_table:
    .db $60, $98, $60, $68, $90, $98, $90, $68
    .db $30, $68, $30, $98, $60, $68, $60, $98
    .assert $ == $7941

; angle = byte A + param: the orbit's start, then the dash's.
func_08_7941:
    ld h, d
    ld l, scripted_object + obj_param
    add a, [hl]
    add a, low(formation_angle_table)
    ld l, a
    ld h, high(formation_angle_table)
    ld a, [hl]
    ld e, scripted_object + obj_angle
    ld [de], a
    ret
    .assert $ == $794F

formation_angle_table:
    .db $1C, $04, $14, $0C
    .db $0C, $14, $04, $1C
    .assert $ == $7957

; Only the leader is heard.
func_08_7957:
    ld e, scripted_object + obj_param
    ld c, a
    ld a, [de]
    and a
    ret nz
    ld a, c
    jp func_0c74
    .assert $ == $7961

; Eight sparks, param 7 down to 0, around centre (B, C) with lifetime A;
; this first entry would make them start at the centre. A full table ends
; it at once, without the sound.
func_08_7961:
    ldh [hram_temp + 1], a
    ld a, 1
    jp func_08_7968.flag
    .assert $ == $7968

func_08_7968:
    ldh [hram_temp + 1], a
    xor a
.flag:
    ldh [hram_temp + 2], a
    ld a, 8
    ldh [hram_temp + 3], a
.spark:
    call func_3ac6
    ret nz
    ld [hl], $4F
    ld l, scripted_object + obj_sub_id
    ld [hl], 3
    ld l, scripted_object + obj_counter
    ldh a, [hram_temp + 1]
    ld [hl], a
    ld l, scripted_object + obj_local_30
    ld [hl], b
    ld l, scripted_object + obj_local_31
    ld [hl], c
    ld l, scripted_object + obj_local_32
    ldh a, [hram_temp + 2]
    ld [hl], a
    ld l, scripted_object + obj_param
    ldh a, [hram_temp + 3]
    dec a
    ldh [hram_temp + 3], a
    ld [hl], a
    jr nz, .spark
    .inside $7996
    ld a, $5C
    jp func_0c74
    .assert $ == $799A

; The spark: a lifetime of 0xFF never runs out; a flight ends at the
; animation entry whose parameter is 0xFF.
func_08_799a:
    ld h, d
    ld l, scripted_object + obj_counter
    ld a, [hl]
    inc a
    jr z, .alive
    dec [hl]
    jp z, func_3ad9
.alive:
    call func_23be
    jr nz, .flying
    call func_238c
    ret nz
    call func_08_7784
    call func_08_7796
    jp func_23a0
.flying:
    call func_1fdb
    call func_25b8
    ld h, d
    ld l, scripted_object + obj_anim_param
    ld a, [hl]
    inc a
    ret nz
    ld l, scripted_object + obj_sub_state
    ld [hl], a
    call func_08_77ba
    jp func_1e39
    .assert $ <= $79D1

; The copy stands for its delay, then follows; phase 0x0C removes it before
; it takes a step.
    .org $79D1
func_08_79d1:
    call func_23be
    jr nz, .moving
    call func_2387
    ret nz
    jp func_23a0
.moving:
    ld a, [room_scene_step]
    cp $0C
    jp z, func_3ad9
    jp func_1fdb
    .assert $ <= $79E9

; The leader's view follow, C = its y: only while y is 0x40-0x4F.
    .org $7A1E
func_08_7a1e:
    ld a, c
    sub $40
    cp $10
    ret nc
    ld [display_regs_next + 1], a
    ldh [camera_y], a
    ret
    .assert $ <= $7A34
