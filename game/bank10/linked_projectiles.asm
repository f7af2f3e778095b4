; Id 0x51, an attack of hittable id 0x04: a flickering flash, a bolt that
; waits, then flies at the controlled character leaving trail pieces, and
; those pieces. A record linked to its maker vanishes once the maker is in
; state 0x0E; the unlinked trail pieces read address 0x0004, which never
; holds 0x0E.
    .include "shared_names.inc"

    .bank $10

    .org $5BCD
func_10_5bcd:
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp $0E
    jp z, func_3eba
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw linked_flash, linked_bolt, linked_trail

; Seen on its first run and every second one after; gone on its 64th.
linked_flash:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .run
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_counter
    ld [hl], $40
    ld l, secondary_object + obj_damage
    ld [hl], $F0
    ld l, secondary_object + obj_draw_flags
    ld [hl], $02
    ld a, $5C
    call func_0c74
.run:
    call func_10_40a7
    jp z, func_3eba
    jp linked_flicker

linked_bolt:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw linked_bolt_start, linked_bolt_wait, linked_bolt_flying

linked_bolt_start:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_tile_base
    ld a, [hl]
    add a, $0E
    ld [hl], a
    ld l, secondary_object + obj_counter
    ld [hl], $18
    ld a, 4
    call func_28cf
    jp func_1e27

linked_trail:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jp nz, linked_trail_run
    inc a
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_angle
    ld a, [hl]
    ld c, 1
    cp $0C
    jr c, linked_trail_shape
    inc c
    cp $19
    jr c, linked_trail_shape
    inc c
    jr linked_trail_shape
    .assert $ == $5C44

; Trail pieces' radius_y, radius_x: animations 1 and 3, then 2.
    .org $5C44
linked_trail_radii:
    .db $08, $0A, $0A, $0A
    .assert $ == $5C48

; The counter's zero is decremented to 0xFF, and the offset it was made
; with is undone.
linked_bolt_wait:
    call func_10_40a7
    jp nz, func_28bf
    dec [hl]
    ld l, secondary_object + obj_state
    ld [hl], 2
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_attributes_base
    ld a, 5
    ld [hl+], a
    ld [hl], a
    ld l, secondary_object + obj_y
    ld a, [hl]
    add a, 8
    ld [hl+], a
    inc l
    ld a, [hl]
    sub $10
    ld [hl], a
    call func_1e5a
    ld e, secondary_object + obj_angle
    ld [de], a
    ld c, a
    ld b, $50
    ld a, 2
    jp func_210a

; Once the counter is down to 0 it stays there, and a trail piece is made
; on every run.
linked_bolt_flying:
    call func_10_4072
    jr nc, .free
    ld b, $56
    call func_24af
    jr nz, .gone
    ld a, $3C
    call func_24a7
.gone:
    jp func_3eba
.free:
    call func_10_40a7
    ld a, [hl]
    and 7
    jr nz, .move
    call func_3ea7
    jr nz, .move
    ld [hl], $51
    inc l
    ld [hl], 2
    ld l, secondary_object + obj_angle
    ld e, l
    ld a, [de]
    ld [hl], a
    call func_21fd
.move:
    call func_1fc6
    jp func_28bf

; Animation 1-3 by the angle, the radii by the animation.
linked_trail_shape:
    ld a, c
    dec a
    and 1
    add a, a
    add a, LOW(linked_trail_radii)
    ld l, a
    ld h, HIGH(linked_trail_radii)
    ld a, [hl+]
    ld e, secondary_object + obj_radius_y
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ld a, c
    call func_28cf
    jp func_1e30
    .assert $ <= $5CC2

; The trail piece ends with its animation; tails in free room, the
; behaviour's own being full.
    .org $7FC8
linked_trail_run:
    ld h, d
    ld l, secondary_object + obj_anim_param
    bit 7, [hl]
    jp nz, func_3eba
; Toggle the flicker bit, then animate.
linked_flicker:
    ld h, d
    ld l, secondary_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
    jp func_28bf
    .assert $ <= $7FE0

