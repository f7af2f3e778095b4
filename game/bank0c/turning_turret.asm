; Hittable object 0x16: a fixed turret on a cell it makes solid. It turns
; clockwise a step every 5 frames and, lined up with the character, flashes
; and fires ten shots; after a burst 40 frames of turning pass before it
; aims again.
    .include "shared_names.inc"

    .bank $0C
    .org $53BA
func_0c_53ba:
    jr z, .run
    sub 3
    ret c                   ; 1 and 2; the others run as 0
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw turret_setup, turret_nothing, turret_nothing, turret_nothing, turret_nothing
    .dw turret_nothing, turret_nothing, turret_nothing, turret_turning, turret_firing
    .assert $ == $53D7

; Entered with A = 0xD7, the low byte of this address, which becomes speed.
turret_setup:
    call start_visible
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], 5
    jp func_2070            ; our cell solid

turret_turning:
    call func_0c_5410
    call count_down2
    ret nz                  ; cooling down
    jr turret_aim

; 8 quiet frames, the sound, ten shots, and turning again.
turret_firing:
    call count_down
    jr z, .done
    ld a, [hl]
    sub $0B
    jr z, .sound
    ret nc
    jp turret_shot
.sound:
    ld a, $A4
    jp func_0c74
.done:
    ld [hl], 5
    ld l, hittable_object + obj_counter2
    ld [hl], $28
    ld l, hittable_object + obj_state
    dec [hl]
turret_nothing:
    ret
    .assert $ <= $5410

    .org $5410
; A step clockwise every 5 frames, with the facing of the new angle.
func_0c_5410:
    call count_down
    ret nz
    ld [hl], 5
    ld l, hittable_object + obj_angle
    ld a, [hl]
    inc a
    and $1F
    ld [hl], a
    ld hl, turret_facing_animations
    rst $10
    ld a, [hl]
    jp func_2772
    .assert $ == $5425

; The facing by angle: three angles round each straight one, five round
; each diagonal.
turret_facing_animations:
    .db 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3, 3, 3, 4
    .db 4, 4, 5, 5, 5, 5, 5, 6, 6, 6, 7, 7, 7, 7, 7, 0
    .assert $ == $5445

; Fire when the character lies at our angle or one step before it (no wrap).
turret_aim:
    call func_1e52
    ld h, d
    ld l, hittable_object + obj_angle
    sub [hl]
    inc a
    cp 2
    ret nc
    ld l, hittable_object + obj_counter
    ld [hl], $14
    ld l, hittable_object + obj_invincible_counter
    ld [hl], $14            ; the flash
    ld l, hittable_object + obj_state
    inc [hl]
    ret
    .assert $ == $545C

; A shot in the free room at the end of the bank; every other one is drawn
; on alternate frames.
    .org $7F52
turret_shot:
    ld b, $29
    call new_linked_secondary
    ret nz
    ld e, hittable_object + obj_counter
    ld a, [de]
    and 1
    ld l, secondary_object + obj_sub_id
    ld [hl], a
    ret
    .assert $ == $7F61
