; Id 0x79, a platform of six sizes (sub_id bits 0-2) running a movement
; program of bank 0x15 (bits 3-7 pick it); it carries the character that
; stands on it.
    .include "shared_names.inc"
    .bank $09

    .org $4478
func_09_4478:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, platform_running
    .assert $ == $4480
.set_up:
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld b, a
    and 7
    ld [de], a
    ld a, b
    rrca
    rrca
    rrca
    and $1F
    ld e, scripted_object + obj_local_32
    ld [de], a
    call func_15e9
    ld e, scripted_object + obj_speed
    ld a, $14
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, a
    ld hl, platform_radius_table
    rst $10
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    call func_2495
    ld e, $15
    ld hl, $4680            ; the program of the room section
    call func_008a
    ld e, $15
    ld hl, $469D            ; up to its first wait or move
    call func_008a
    jp func_1e30
    .assert $ == $44BC

; [radius_y][radius_x] by size.
platform_radius_table:
    .db 8, 8, 16, 8, 24, 8, 8, 16, 8, 24, 16, 16
    .assert $ == $44C8

; The character's update clears the claim every frame; the first platform
; under it this frame takes it.
platform_running:
    ld a, [player_attached_page]
    cp d
    jr z, .mine
    and a
    jr nz, .step
    call platform_standing
    jr nc, .step
    ld a, d
    ld [player_attached_page], a
    jr .step
.mine:
    call platform_standing
    jr c, .step
    xor a
    ld [player_attached_page], a
.step:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw platform_waiting, platform_moving
    .assert $ == $44ED

; Carry when the point 5 pixels below the character lies in the box.
platform_standing:
    ld hl, first_character_record + obj_y
    ld a, [hl+]
    add a, 5
    ld b, a
    inc hl
    ld c, [hl]
    jp func_1ba7
    .assert $ == $44F9

platform_waiting:
    call func_2387
    ret nz
    ld e, $15
    ld hl, $469D
    jp func_008a
    .assert $ <= $4506

    .org $4506
; Held while an item acts: neither moving nor counting.
platform_moving:
    ld a, [player_item_busy]
    and a
    ret nz
    call func_1fdb
    ld a, [player_attached_page]
    cp d
    jr nz, .count
    ld a, [first_character_record + obj_state]
    dec a
    jr nz, .count
    ld e, scripted_object + obj_angle
    ld a, [de]
    ld c, a
    ld e, scripted_object + obj_speed
    ld a, [de]
    ld b, a
    call func_22d9
.count:
    jr platform_waiting
    .assert $ <= $4528
