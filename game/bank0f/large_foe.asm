; Id 0x05: the large foe of the arena mode, ten kinds of records by sub_id.
; The entry applies the status and runs the sub_id's routine; only the
; body's hits count. The spawner makes the body and its eight limb records
; in one frame once nine records are free, notes their pages for the others,
; and goes.
    .include "shared_names.inc"
    .bank $0F

    .org $5C9B
func_0f_5c9b:
    jr z, .dispatch
    cp 3
    ret c                   ; frozen
    jr nz, .hit
; Defeated: whatever the record, state 14 runs at once, even while the
; body flashes.
    ld h, d
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], $0E
    inc l
    ld [hl], 0
    ld a, 1
    ld l, hittable_object + obj_health
    ld [hl], a
    ld [interaction_disable], a
    jr .dispatch
; A hit or knock-back hurts only the body, and only by the types its
; reaction row lets lower its health; each one restarts the flashing.
.hit:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jr nz, .dispatch
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    and $7F
    sub 4
    cp 6
    jr nc, .dispatch
    ld h, d
    ld l, hittable_object + obj_invincible_counter
    ld [hl], $3C
    ld l, hittable_object + obj_local_37
    ld [hl], 1
    ld l, hittable_object + obj_local_31
    ld [hl], 6
    inc l
    ld [hl], 4
    ld a, 6
    call func_0f_66c3
.dispatch:
    jp large_foe_sub_id_bound
    .assert $ == $5CE1
.by_sub_id:
    ld e, hittable_object + obj_state
    rst $00
    .assert $ == $5CE4
    .dw func_0f_5cf8, func_0f_5d32, func_0f_61bd, func_0f_61ef, func_0f_6221
    .dw func_0f_63f8, func_0f_6451, func_0f_648a, func_0f_64ad, func_0f_64ea
    .assert $ == $5CF8

; The spawner. The fight's start is made again every frame it waits (once
; the shutters have ended the hold, such a start leaves it ended); the
; player state it asks for is withdrawn at once.
func_0f_5cf8:
    ld a, $05
    ld b, $8A
    call boss_late_start
    xor a
    ld [player_state_request], a
    inc a
    ld [object_gfx_load_request], a
    ld [interaction_disable], a
    ld b, 9
    call large_foe_records
    ret nz                  ; tried again next frame
; Nine are free, so none of the creations below can fail.
    ld bc, $0502            ; id 5; the first limb record's sub_id
    call new_hittable
    ld e, hittable_object + obj_enabled
    ld a, [de]
    ld l, hittable_object + obj_enabled
    ld [hl], a              ; the body's defeat is the placement's
    ld a, h
    ld hl, giant_body_page
    ld [hl+], a
.large_foe_limb:
    push hl
    call new_hittable
    ld [hl], c
    ld a, h
    pop hl
    ld [hl+], a             ; giant_part_pages, in sub_id order
    inc c
    ld a, c
    cp 10
    jr nz, .large_foe_limb
    jp func_2e28
    .assert $ == $5D32

    .org $66C3
; Pose A for the body on page D, drawn by the arena mode when it sees the
; request.
func_0f_66c3:
    ld e, hittable_object + obj_local_30
    ld [de], a
    or $80
    ld [giant_pose_request], a
    ret
    .assert $ == $66CC

    .org $7FB6
; A sub_id past the ten of the table runs nothing; RST 00 drops bit 7, so
; one with it runs the row of the sub_id without it. In free room: the
; dispatch's room is full.
large_foe_sub_id_bound:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 10
    ret nc
    jp func_0f_5c9b.by_sub_id
    .assert $ <= $7FC1

; Nine records free, Z; else NZ, and the start made again next frame knows
; it may come late (boss_late_start). In free room where a routine nothing
; enters lies.
    .org $76B5
large_foe_records:
    call func_20b5
    ret z
    ld a, d                 ; not 0
    jr boss_try_failed
    .assert $ <= $76BC
