; Id 6: the object the controlled character sends out and that comes back.
; It flies out steered by local_34 (the item-use record keeps writing it),
; turns back on a hit, a wall tile, the room's edge or the end of its
; range, curves home, homes in, hides and follows the controlled object
; for three frames, then goes. Sub-id 1 is faster, flies longer and works
; the tiles it passes.
    .include "shared_names.inc"
    .bank 7

    .org $553A
func_07_553a:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_07_5548, func_07_5590, func_07_55e7, func_07_55f8, func_07_5614
    .assert $ == $5548

; Set-up: speed and range by the sub-id, more damage with items 0x0D and
; 0x29 equipped.
func_07_5548:
    call func_07_497b
    ld e, player_object + obj_sub_id
    ld a, [de]
    add $18
    call func_165b          ; E = A
    call func_23a5          ; HL = the state
    ld a, e
    rrca
    jr c, .strong
    ld bc, $4128            ; speed, frames out
    jr .speed
.strong:
    ld l, player_object + obj_collision_flags
    ld [hl], $96
    ld l, player_object + obj_attributes_base
    ld a, $0C
    ld [hl+], a
    ld [hl], a
    ld bc, $5F78
.speed:
    ld l, player_object + obj_speed
    ld [hl], b
    ld l, player_object + obj_counter
    ld [hl], c
    ld a, $0D
    call func_236b
    ld b, $FF
    jr z, .bonus
    ld a, $29
    call func_236b
    ld b, $FE
    jr nz, .look
.bonus:
    ld l, player_object + obj_damage
    ld a, [hl]
    add b
    ld [hl], a
.look:
    call func_1e27
    xor a
    jp func_07_49ca
    .assert $ == $5590

; Out. Frames that turn back do not count down the range.
func_07_5590:
    call func_07_5638
    ld e, player_object + obj_collision_result
    ld a, [de]
    and a
    jr nz, .turn
    call func_14b5
    jr nc, .bounds
    call func_07_4b7d
    jr nz, func_07_55d3
.bounds:
    call func_215d
    jr nc, .turn
    ld e, player_object + obj_local_34
    ld a, [de]
    call func_1f92
    call func_2391
    jr nz, func_07_5623.move
; Home at once near the room's far edges, else only when the controlled
; character lies more than 8 steps off the heading (no wrap at 32).
.turn:
    call func_1e5a
    ld h, d
    ld l, player_object + obj_angle
    ld c, a
    ld e, player_object + obj_y
    ld a, [de]
    cp $F1
    jr nc, .snap
    ld e, player_object + obj_x
    ld a, [de]
    cp $F1
    jr nc, .snap
    ld a, c
    sub [hl]
    add $08
    cp $11
    jr c, .keep
.snap:
    ld [hl], c
.keep:
    jr func_07_55d3.back
    .assert $ == $55D3

; A wall tile: an effect record id 7 there and straight back.
func_07_55d3:
    call func_07_4b69
    ld e, player_object + obj_angle
    ld a, [de]
    xor $10
    ld [de], a
.back:
    call func_23a5
    ld l, player_object + obj_related_object
    xor a
    ld [hl+], a
    ld [hl], a              ; the maker steers no more
    jr func_07_5623.move
    .assert $ <= $55E7

    .org $55E7
; Turning back one step a frame, until within -10 ... +9 pixels.
func_07_55e7:
    call func_1e5a
    call func_1f92
    ld bc, $140A
    call func_07_5642
    call c, func_23a5
    jr func_07_5623
    .assert $ == $55F8

; Homing straight in, until within -2 ... +1 pixels: then hidden, out of
; the pass, four frames to go.
func_07_55f8:
    call func_1e5a
    ld e, player_object + obj_angle
    ld [de], a
    ld bc, $0402
    call func_07_5642
    jr nc, func_07_5623
    call func_23a5
    inc l
    inc l
    ld [hl], $04            ; counter
    ld l, player_object + obj_collision_flags
    ld [hl], $00
    jp func_1e39
    .assert $ == $5614

; Hidden, at the controlled object until the counter runs out.
func_07_5614:
    call func_2391
    jp z, func_2c29
    ld a, [controlled_object_page]
    ld h, a
    jp func_222f
    .assert $ <= $5623

    .org $5623
; The tile action, then the move; a sound each time the animation asks.
func_07_5623:
    call func_07_5638
.move:
    call func_1fdb
    ld h, d
    ld l, player_object + obj_anim_param
    ld a, [hl]
    ld [hl], $00
    and a
    ld a, $78
    call nz, func_0c74
    jp func_07_49c1
    .assert $ == $5638

; Tile action 7 under the record, for sub-ids other than 0.
func_07_5638:
    ld e, player_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    ld a, $07
    jp func_2b36
    .assert $ == $5642

; Carry when the record lies within -C ... B-C-1 pixels of the controlled
; character on both axes.
func_07_5642:
    ld e, player_object + obj_y
    ld a, [de]
    ld hl, first_character_record + obj_y
    sub [hl]
    add c
    cp b
    ret nc
    ld e, player_object + obj_x
    ld a, [de]
    ld l, obj_x
    sub [hl]
    add c
    cp b
    ret
    .assert $ == $5655
