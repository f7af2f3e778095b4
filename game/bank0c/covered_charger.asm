; Id 0x1B: a charger hidden under a liftable cover (id 0x58, its own
; record). Lined up with the character it rushes out, cover and all; once
; the cover is gone it stands, then wanders for good.
    .include "shared_names.inc"
    .bank $0C

    .org $57C9
func_0c_57c9:
    call hazard_check_animated
    jr z, .run
    sub 3
    ret c                   ; 1 and 2
    jp z, func_27ce         ; defeated
    dec a
    jp nz, knockback_then_check_animated
    ; A touch by a character rushes out of hiding at once, whatever the
    ; rest and the direction.
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    ret nz
    ld e, hittable_object + obj_state
    ld a, [de]
    cp 8
    jr nz, .dispatch
    call angle_toward_straight
    jp charger_hide.rush
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
.dispatch:
    rst $00
    .assert $ == $57EF
    .dw charger_cover, charger_idle, charger_idle, charger_held
    .dw charger_idle, launched_state, charger_idle, charger_idle
    .dw charger_hide, charger_rush, charger_stand, charger_wander
    .assert $ == $5807

; The cover rides on us and points back at us; we keep its page.
charger_cover:
    ld b, $58
    call new_hittable
    ret nz                  ; none free: again next frame
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld [hl], a
    ld c, a
    ld l, hittable_object + obj_related_object
    ld a, hittable_object
    ld [hl+], a
    ld [hl], d
    ld e, hittable_object + obj_related_object2
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    call func_21fd          ; our y, x, z into it
    ld a, $23
    call start_behaviour
    dec l
    ld [hl], $80            ; param: liftable, riding low
    ld l, hittable_object + obj_radius_y
    ld a, 3
    ld [hl+], a
    ld [hl], a
    ld a, c
    cp 2
    ret c
    ld l, hittable_object + obj_collision_flags
    ld [hl], $96
    ret
    .assert $ == $5838

charger_held:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, charger_idle, charger_idle, land_state8
    .assert $ == $5844
charger_idle:
    ret

; Hidden: after the rest, lined up on either axis, not upward, the way clear.
charger_hide:
    call func_0c_58ae
    ret z
    call count_down2
    ret nz
    ld b, $0C
    call func_1fac          ; within 12 pixels on an axis
    ret nc
    call angle_toward_straight
    and a
    ret z                   ; never upward of its own accord
    ld a, 1
    call probe_large
    ret nz
.rush:
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], $38
    ld l, hittable_object + obj_param
    ld [hl], $81            ; the cover rides higher
    jp func_1e0c            ; draw_flags 0xC3
    .assert $ == $586C

charger_rush:
    call func_0c_58ae
    ret z
    call count_down
    jr z, .end
    call large_move_set1
    jp nz, func_275f
.end:
    ld h, d
    ld l, hittable_object + obj_counter2
    ld [hl], $1E            ; the rest
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_param
    ld [hl], $80
    jp func_1e39            ; hidden again
    .assert $ <= $588D

    .org $588D
; Exposed: a while standing, then the first leg is drawn in state 11.
charger_stand:
    call count_down
    jp z, charger_stood
    jr charger_wander.tick
    .assert $ <= $5897

    .org $5897

; Legs of 40 frames in eight directions; walls never end one.
charger_wander:
    call count_down
    jr z, .draw
    call walk_move
    jr .tick
.draw:
    ld [hl], $28
    call func_042f
    and $1C
    ld e, hittable_object + obj_angle
    ld [de], a
.tick:
    jp func_275f
    .assert $ == $58AE

; The cover check: Z (and exposed) once the cover has cleared our link.
func_0c_58ae:
    ld e, hittable_object + obj_related_object2 + 1
    ld a, [de]
    and a
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0A
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld l, hittable_object + obj_collision_flags
    ld [hl], $9B
    ld l, hittable_object + obj_radius_y
    ld a, 6
    ld [hl+], a
    ld [hl], a
    call func_1e0c          ; draw_flags 0xC3
    xor a
    ret
    .assert $ == $58CB

; The end of the standing time, in the free room at the end of the bank.
    .org $7EF0
charger_stood:
    inc [hl]
    ld l, hittable_object + obj_state
    ld [hl], $0B
    jp func_275f
    .assert $ <= $7F00
