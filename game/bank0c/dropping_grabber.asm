; Id 0x28: an invisible spawner (sub_id 0) that keeps one grabber alive
; while grabbers are left to defeat (its y), and the grabber (sub_id 1):
; it drops onto the character from 96 pixels up, lies a while, rises out of
; sight and drops again. A touch as it comes down seizes the character,
; whose own state then ends in a room change.
    .include "shared_names.inc"
    .bank $0C

    .org $6139
func_0c_6139:
    jr z, .run
    cp 3
    ret c                   ; 1 and 2
    jr nz, .not_defeated
    ; The spawner has one grabber less to wait for.
    call grabber_unlink
    jr z, .defeat
    ld l, hittable_object + obj_y
    dec [hl]
.defeat:
    jp func_27ca
.not_defeated:
    cp 4
    jp nz, knockback_step
    ; The character's touch, unless we are being knocked back: it comes
    ; along at our place.
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    ret nz
    ld e, hittable_object + obj_knockback_counter
    ld a, [de]
    and a
    ret nz
    ld h, d
    ld l, hittable_object + obj_local_30
    ld [hl], 1
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld [first_character_record + obj_y], a
    ld l, hittable_object + obj_x
    ld a, [hl]
    ld [first_character_record + obj_x], a
    ret
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw grabber_start, grabber_spawner, grabber_idle, grabber_idle
    .dw grabber_idle, grabber_launched, grabber_idle, grabber_idle
    .dw grabber_drop, grabber_fall, grabber_ground, grabber_rise
    .dw grabber_wait, grabber_hold

grabber_start:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    jp nz, start_behaviour  ; speed = sub_id
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $B4
    ld l, hittable_object + obj_related_object2
    ld [hl], hittable_object
grabber_idle:
    ret

; The spawner: gone once y reaches 0; otherwise a new grabber now and then,
; only while none lives and the character stands on a free cell.
grabber_spawner:
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl]
    and a
    jr nz, .left
    call func_249f
    call func_30e3          ; defeated for the room
    jp func_2e28
.left:
    ld l, hittable_object + obj_related_object2 + 1
    ld a, [hl]
    and a
    ret nz
    call count_down
    ret nz
    ld [hl], $78
    ld hl, first_character_record + obj_y
    ld b, [hl]
    ld l, obj_x
    ld c, [hl]
    call func_14a5
    ret nz
    ld b, $28
    call new_hittable       ; sub_id 1
    ret nz
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    ld e, hittable_object + obj_related_object2 + 1
    ld a, h
    ld [de], a
    ret

; The spawner (NZ, H = its page) has no grabber alive any more.
grabber_unlink:
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    and a
    ret z
    ld h, a
    ld l, hittable_object + obj_related_object2 + 1
    ld [hl], 0
    ret

grabber_launched:
    call launched_frame
    ret c
    call grabber_unlink     ; the spawner's y stays
    jp func_2e28

; 96 pixels above the character's place, in the collision pass as type
; 0x35, which the character's touch reaches.
grabber_drop:
    call step_state
    ld l, hittable_object + obj_collision_flags
    ld [hl], $B5
    ld l, hittable_object + obj_z
    ld [hl], $A0
    ld a, [first_character_record + obj_y]
    ld l, hittable_object + obj_y
    ld [hl], a
    ld a, [first_character_record + obj_x]
    ld l, hittable_object + obj_x
    ld [hl], a
    ld a, $59
    call func_0c74
    jp func_1dfa            ; draw_flags 0xC1

grabber_fall:
    ld c, $0E
    call func_1f04
    jr nz, .air
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ld l, hittable_object + obj_state
    inc [hl]
    ret
.air:
    call func_0c_6294
    ld e, hittable_object + obj_local_30
    ld a, [de]
    and a
    ret z
    ld e, hittable_object + obj_z
    ld a, [de]
    ld [first_character_record + obj_z], a
    ret

grabber_ground:
    call count_down
    jr nz, .count
    ld l, hittable_object + obj_state
    inc [hl]
    ret
.count:
    ld a, [hl]
    cp $15
    ret nc
    cp $14
    jr nz, .low
    ld a, 1
    jp func_2772
.low:
    dec a
    jr nz, .held
    ld l, hittable_object + obj_collision_flags
    ld a, [hl]
    and $80
    or $28
    ld [hl], a
.held:
    ld l, hittable_object + obj_local_30
    bit 0, [hl]
    ret z
    xor a
    ld [first_character_record + obj_draw_flags], a
    ret

grabber_rise:
    call func_0c_6294
    ld h, d
    ld l, hittable_object + obj_z
    ld a, [hl]
    sub 2
    ld [hl], a
    cp $A0
    ret nc
    call func_1e39          ; hidden; H = D
    ld l, hittable_object + obj_local_30
    bit 0, [hl]
    ld l, hittable_object + obj_state
    jr z, .wait
    ld [hl], $0D
    ret
.wait:
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $78
    ret

grabber_wait:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_speed_z
    xor a
    ld [hl+], a
    ld [hl], a
    jp func_2772            ; animation 0

; The character's own state ends the capture on sub_state 2.
grabber_hold:
    ld a, 2
    ld [first_character_record + obj_sub_state], a
    ret
    .assert $ <= $6294

    .org $6294
; By z: flicker high up, visible from 72 pixels down, left alone lower.
func_0c_6294:
    ld e, hittable_object + obj_z
    ld a, [de]
    and a
    ret z
    cp $B8
    jp c, flicker
    cp $BC
    ret nc
    jp func_1dfa            ; draw_flags 0xC1
    .assert $ == $62A4
