; The capture shots (id 0x44) and the beam (id 0x45) of one hittable
; object. A capture shot that touches the player hands it to that maker;
; one struck back by a type-3 party flies home and stuns the maker if it
; meets it. The beam's spawner drops a segment under its maker every frame
; while the maker lives and is not frozen; each segment falls until the
; ground under it is solid.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A. Any status without a type-3
; collision behind it is a capture, health 0 included.
    .org $7352
func_10_7352:
    jr z, capture_shot_run
    ld h, d
    ld l, secondary_object + obj_collision_result
    ld a, [hl]
    cp $83
    jr z, capture_shot_reflect
    ; The maker only learns of it while its slot still holds that object.
    ld a, obj_id
    call func_211e
    ld a, [hl]
    cp $7F
    jr nz, .request
    ld l, hittable_object + obj_local_36
    ld [hl], 1
.request:
    ld a, $13
    ld [player_state_request], a
    jr capture_shot_delete
capture_shot_reflect:
    ld l, secondary_object + obj_state
    ld [hl], 2
    ld l, secondary_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    .assert $ == $737B
    call capture_shot_velocity
    call func_1e52
    ld [first_character_record + obj_knockback_angle], a
    ld a, $18
    ld [first_character_record + obj_knockback_counter], a
    ld a, $52
    call func_0c74
; The wall test looks along the angle the record holds now: on the first
; run that is still the maker's.
capture_shot_run:
    call func_10_407e
    jr z, capture_shot_delete
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw capture_shot_setup, capture_shot_fly, capture_shot_back
    .assert $ == $739D

; DE = the state field.
capture_shot_setup:
    ld a, 1
    ld [de], a
    call func_1e27
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld hl, sweep_angle_table
    rst $10
    ld a, [hl]
    ld e, secondary_object + obj_angle
    .assert $ == $73AD
    ld [de], a
; A = the angle: twice the deltas of speed 0x46, 3.5 pixels a frame.
capture_shot_velocity:
    .assert $ == $73AE
    ld c, a
    ld b, $46
    ld a, 2
    jp func_210a

capture_shot_fly:
    .assert $ == $73B6
    call func_1fc6
    jp func_28bf

; Back at the maker it knocks it away from the player and freezes it.
capture_shot_back:
    .assert $ == $73BC
    ld a, obj_knockback_angle
    call func_211e
    push hl
    call func_1d18
    pop hl
    jr nc, capture_shot_fly
    push hl
    call func_1e52
    pop hl
    call capture_knock_angle
    inc l
    ld [hl], $18
    inc l
    ld [hl], $78
.sound:
    ld a, $4E
    call func_0c74
capture_shot_delete:
    jp func_3eba
    .assert $ == $73DE

; The knock-back angle into the maker, A = the way from the shot to the
; player, HL at the maker's knockback_angle. A record that took the maker's
; page is neither knocked back nor frozen; the sound and the shot's end
; stay. In free room past the bank's last routine.
    .org $7EC0
capture_knock_angle:
    xor $10
    ld c, a
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $7F
    jr nz, .other
    ld l, hittable_object + obj_knockback_angle
    ld [hl], c
    ret
.other:
    pop hl
    jp capture_shot_back.sound
    .assert $ <= $7ED2

    .org $73DE
; The sweep's angles by sub_id: shot 15 goes straight up, then
; anticlockwise two steps at a time.
sweep_angle_table:
    .db $02, $04, $06, $08, $0A, $0C, $0E, $10
    .db $12, $14, $16, $18, $1A, $1C, $1E, $00
    .assert $ == $73EE

; A = the status, with the flags of OR A. Only the player's body lets a
; segment through; the spawner has no collision of its own.
func_10_73ee:
    jr z, beam_run
    dec a
    jr nz, capture_shot_delete
    ld h, d
    ld l, secondary_object + obj_collision_result
    ld a, [hl]
    cp $80
    jr nz, capture_shot_delete
beam_run:
    ld h, d
    ld l, secondary_object + obj_sub_id
    ld a, [hl]
    and a
    jr nz, beam_segment
    ld l, secondary_object + obj_state
    ld [hl], 1
    ; A deleted maker reads all zero, so the spawner goes with it.
    ld a, obj_health
    call func_211e
    ld a, [hl]
    and a
    jr z, capture_shot_delete
    ld l, hittable_object + obj_freeze_counter
    ld a, [hl]
    and a
    ret nz
    call func_3ea7
    ret nz
    ld [hl], $45
    inc l
    ld [hl], 1
    ld l, secondary_object + obj_related_object
    ld e, secondary_object + obj_related_object
    ld a, [de]
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl], a
    ret

; HL = the sub_id field.
beam_segment:
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    jr nz, beam_falling
    inc [hl]
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld a, obj_y
    call func_211e
    ld bc, $0F00
    call func_2232
    xor a
    ld [de], a
    ld bc, $5010
    ld a, 8
    call func_210a
    jp func_1e27
; Tested before each move, so the ground stops it at its first solid
; quarter.
beam_falling:
    call func_1475
    jr nz, capture_shot_delete
    jp func_1fc6
    .assert $ == $7452
