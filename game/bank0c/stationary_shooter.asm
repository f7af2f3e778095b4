; Id 0x25: a fixed shooter that opens now and then and may fire a
; projectile (secondary id 0x31) that homes on the character. Sub_id 1
; looks different, fires at every opening and rests longer.
    .include "shared_names.inc"
    .bank $0C

    .org $5F6A
func_0c_5f6a:
    jr z, .run
    cp 3
    ret c                   ; 1 and 2
    jp z, func_27ce         ; defeated
    ; Hit or knocked back: only the last hit moves it.
    ld e, hittable_object + obj_health
    ld a, [de]
    and a
    jp z, knockback_step
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw shooter_start, shooter_idle, shooter_idle, shooter_idle
    .dw shooter_idle, shooter_idle, shooter_idle, shooter_idle
    .dw shooter_closed, shooter_open

; Sub_id 1 has another picture and reaction row; speed keeps the picture.
shooter_start:
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], $5A
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    and a
    jr z, .speed
    ld l, hittable_object + obj_tile_base
    ld a, [hl]
    add a, 4
    ld [hl], a
    ld l, hittable_object + obj_collision_reaction_row
    ld [hl], $54
.speed:
    call start_behaviour
    jp func_1e30            ; draw_flags 0x83
shooter_idle:
    ret

; Open: at 20 frames in, one chance to fire (always for sub_id 1).
shooter_open:
    call count_down
    jr nz, .open
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld bc, object80_25_rest_time_table
    call func_006d
    ld a, [bc]
    ld [hl], a
    ld l, hittable_object + obj_state
    ld [hl], 8
    xor a
    jp func_2772
.open:
    ld a, [hl]
    cp $28
    ret nz
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jr z, .fire
    call func_042f
    and 3
    ret nz
.fire:
    ld b, $31
    jp new_linked_secondary
    .assert $ <= $5FE4

    .org $5FE4
; Closed frames after an opening, by sub_id (0 and 1 only).
object80_25_rest_time_table:
    .db $78, $B4
    .assert $ == $5FE6

; Its room ran out: the closed phase lives in the free room at the end of
; the bank.
    .org $7FB0
shooter_closed:
    call count_down
    ret nz
    ld [hl], $3C
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld a, 1
    jp func_2772
    .assert $ <= $7FC0
