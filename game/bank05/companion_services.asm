; Services the companions share (D = the companion's page): the facing and
; animation from the rider's input, the wanted animation, the draw
; priority, the rider's flashing palette, the counter step and test, and
; the player-side objects they launch.
    .include "shared_names.inc"
    .bank 5

; A player-side object B with sub_id C on pages D7-DB; NZ when none is free.
    .org $450E
func_05_450e:
    call func_2c40
    ret nz
    jr func_05_4514.make
    .assert $ == $4514
; The same in the record D600 only.
func_05_4514:
    ld hl, $D600
    ld a, [hl]
    and a
    ret nz
.make:
    inc [hl]                ; enabled
    inc l
    ld [hl], b
    inc l
    ld [hl], c
    ld l, obj_damage
    ld [hl], $F9
    xor a
    ret
    .assert $ == $4525

; The rider takes the companion's facing and turns to the input; a new
; facing restarts the animation of base C, else it ticks.
func_05_4525:
    ld e, obj_direction
    ld a, [de]
    ld [first_character_record + obj_direction], a
    ld e, obj_state
    ld a, [de]
    cp $0C
    jp z, func_2a36
    call func_2aab          ; A = the rider's direction
    ld h, d
    ld l, obj_direction
    cp [hl]
    jp z, func_2a36
    .assert $ == $453D
; The facing from the angle (0xFF gives left).
func_05_453d:
    ld e, obj_angle
    ld a, [de]
    add a, a
    swap a
    and 3
    dec e
    ld [de], a
    .assert $ == $4547
; Animation C + direction + local_38.
func_05_4547:
    ld h, d
    ld l, obj_direction
    ld a, [hl]
    add a, c
    ld l, obj_local_38
    add a, [hl]
    jp func_2a51
    .assert $ == $4552

; The wanted animation, started once.
    .org $485A
func_05_485a:
    ld h, d
    ld l, obj_local_3f
    ld a, [hl]
    ld l, obj_local_30
    cp [hl]
    ret z
    jp func_2a51
    .assert $ == $4865

; The rider's palette C, every other 4 frames.
func_05_4865:
    ld hl, first_character_record + obj_attributes_base
    ld a, [frame_tick]
    and 4
    ld a, [hl+]
    jr nz, .store
    and $F8
    or c
.store:
    ld [hl], a
    ret
    .assert $ <= $4878

; One priority level in front of a standard record in the same place.
    .org $48EF
func_05_48ef:
    call func_229b          ; B = its priority, DE = draw_flags
    ld a, b
    dec a
    or $C0
    ld [de], a
    ret
    .assert $ == $48F8

; Z when the counter is 0 or has just reached it.
    .org $4917
func_05_4917:
    ld h, d
    ld l, obj_counter
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret
    .assert $ == $491F

    .org $495B
func_05_495b:
    ld h, d
    ld l, obj_counter
    ld a, [hl]
    and a
    ret
    .assert $ == $4961
