; Id 0x53, a harmless flyer of area variant 2, 8 pixels up: a dash away
; from the room corner it is in, a slow-down, a glide and a hover, over and
; over. Only the room's boundary byte stops a leg early. It looks at no
; status, so a frozen flyer darts on.
    .include "shared_names.inc"
    .bank $0D

    .org $669D
func_0d_669d:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $66A1
    .dw func_0d_66ad, func_0d_66c6, func_0d_670c, func_0d_6720
    .dw func_0d_6747, func_0d_6762
    .assert $ == $66AD

func_0d_66ad:
    ld a, [area_variant]
    cp 2
    jp nz, func_2e28
    ld h, d
    ld l, e
    inc [hl]                ; state 1
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    ld l, hittable_object + obj_attributes_base
    ld [hl+], a
    ld [hl], a              ; attributes: the palette
    ld l, hittable_object + obj_z
    ld [hl], $F8
    jp func_1dfa
    .assert $ == $66C6

; The dash's angle: the quadrant's base plus 0, 2, 4 or 6, toward the
; room's middle.
func_0d_66c6:
    ld h, d
    ld l, e
    inc [hl]                ; state 2
    inc l
    inc l
    ld [hl], 3              ; counter
    ld l, hittable_object + obj_speed
    ld [hl], $50
    call func_042f
    and 6
    ld c, a
    ld b, 0
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl]
    cp $40
    jr c, .upper
    inc b
.upper:
    ld l, hittable_object + obj_x
    ld a, [hl]
    cp $50
    jr c, .left
    inc b
    inc b
.left:
    ld a, b
    ld hl, darter_angle_table
    rst $10
    ld a, [hl]
    add a, c
    and $1F
    ld e, hittable_object + obj_angle
    ld [de], a
    cp $10
    ld a, 1                 ; rightwards
    jr c, .animation
    xor a
.animation:
    jp func_2772
    .assert $ <= $6708

    .org $6708
darter_angle_table:
    .db $08, $02, $12, $18
    .assert $ == $670C

func_0d_670c:
    call func_0d_676c
    jr nz, .end
    call count_down
    jr nz, .tick
.end:
    call step_state
    inc l
    inc l
    ld [hl], $0C            ; counter
.tick:
    jp func_275f
    .assert $ == $6720

; Speed - 5 on each odd count: 0x32 after a whole slow-down.
func_0d_6720:
    call func_0d_676c
    jr nz, .end
    call count_down
    jr z, .end
    bit 0, [hl]
    jr z, .tick
    ld l, hittable_object + obj_speed
    ld a, [hl]
    sub 5
    ld [hl], a
    jr .tick
.end:
    call step_state
    call func_042f
    and 7
    add a, $18
    ld e, hittable_object + obj_counter
    ld [de], a
.tick:
    jp func_275f
    .assert $ <= $6747

    .org $6747
func_0d_6747:
    call func_0d_676c
    jr nz, .end
    call count_down
    jr nz, .tick
.end:
    call func_042f
    and $7F
    add a, $20
    ld e, hittable_object + obj_counter
    ld [de], a
    call step_state
.tick:
    jp func_275f
    .assert $ <= $6762

    .org $6762
func_0d_6762:
    call count_down
    jr nz, func_0d_6747.tick
    ld l, e
    ld [hl], 1              ; state 1
    jr func_0d_6747.tick
    .assert $ == $676C

; A move along angle at speed unless the boundary byte lies ahead: NZ then,
; unmoved; else Z.
func_0d_676c:
    ld a, 2
    call probe_small
    ret nz
    call func_1fdb
    xor a
    ret
    .assert $ == $6777
