; Two projectiles of hittable objects. The aimed drop (id 0x33) picks a
; point low in the room near the player's column, 32 pixels ahead on the
; side the pad holds, flies there at 2 pixels a frame, rests 120 frames at
; y 0x98 and goes. The returning projectile (id 0x38) waits 20 frames at
; its thrower, flies to where the player stood when it was thrown, then
; back to a second record, and on arrival clears its thrower's
; related_object2 and goes. Neither looks at the status: hits change
; nothing, and neither tests walls.
    .include "shared_names.inc"

    .bank $10

    .org $68F8
func_10_68f8:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw drop_aim, drop_fly, drop_rest
    .assert $ == $6902

; Left wins over Right; the target x is kept to 8..0x98.
drop_aim:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $50
    ld a, [player_input_held]
    and $30
    jr z, .lead
    bit 5, a
    ld a, $E0
    jr nz, .lead
    ld a, $20
.lead:
    ld hl, $D000 + player_object + obj_x
    add a, [hl]
    ld c, a
    sub 8
    cp $90
    jr c, .aim
    ld c, 8
    cp $D0
    jr nc, .aim
    ld c, $98
.aim:
    ld b, $A0
    call func_1e62
    ld e, secondary_object + obj_angle
    ld [de], a
    jp func_1e1e
    .assert $ == $6936

    .org $6938
; The first move may already reach the resting line.
drop_fly:
    call func_1fdb
    ld h, d
    ld l, secondary_object + obj_y
    ld a, [hl]
    cp $98
    jr c, .animate
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $78
.animate:
    jp func_28bf
    .assert $ == $694D

; Deleted on the 120th run: through the returning projectile's delete.
drop_rest:
    call func_10_40a7
    jr z, returner_delete
    jr drop_fly.animate
    .assert $ == $6954

; A thrower that cleared the page byte of related_object ends the record
; wherever it is, without being told.
    .org $6955
func_10_6955:
    ld e, secondary_object + obj_related_object + 1
    ld a, [de]
    and a
returner_delete:
    jp z, func_3eba
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw returner_setup, returner_wait, returner_out, returner_back
    .assert $ == $6968

; Shown above its thrower only when the thrower faces up.
returner_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $50
    ld l, secondary_object + obj_counter
    ld [hl], $14
    ld a, obj_direction
    call func_211e
    ld a, [hl]
    and a
    jp z, func_1e27
returner_setup_facing:
    jp func_1e1e
    .assert $ == $6980

; Neither moving nor animating while it waits; DE = the state on entry.
returner_wait:
    call func_10_40a7
    ret nz
    inc a
    ld [de], a
    call func_1e1e
    .assert $ == $6989

; Within 8 pixels on both axes (as bytes) it turns back, after one more
; move.
returner_out:
    ld h, d
    ld l, secondary_object + obj_local_30
    ld b, [hl]
    inc l
    ld c, [hl]
    call func_1e62
    ld e, secondary_object + obj_angle
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_local_30
    ldh a, [hram_temp + 5]  ; y
    sub [hl]
    add a, 8
    cp $11
    jr nc, .move
    inc l
    ldh a, [hram_temp + 4]  ; x
    sub [hl]
    add a, 8
    cp $11
    jr nc, .move
    ld l, secondary_object + obj_state
    inc [hl]
.move:
    call func_1fdb
    jp func_28bf
    .assert $ <= $69B7

; The return target is followed as it moves; within 4 pixels on both axes
; the thrower is told and the record goes, without a last move.
    .org $69B7
returner_back:
    ld a, obj_y
    call func_2122
    ld b, [hl]
    ld l, hittable_object + obj_x
    ld c, [hl]
    push bc
    call func_1e62
    ld e, secondary_object + obj_angle
    ld [de], a
    pop bc
    ldh a, [hram_temp + 5]
    sub b
    add a, 4
    cp 9
    jr nc, returner_out.move
    ldh a, [hram_temp + 4]
    sub c
    add a, 4
    cp 9
    jr nc, returner_out.move
    jp returner_arrived
    .assert $ <= $69E7

; The arrival, in free room past the bank's last routine: the thrower is
; told only while its link still names this record, so a thrower gone, or
; a record that took its page, is not written.
    .org $7EA0
returner_arrived:
    ld a, obj_related_object2 + 1
    call func_211e
    ld a, [hl]
    cp d
    jr nz, .gone
    xor a
    ld [hl-], a
    ld [hl], a
.gone:
    jp func_3eba
    .assert $ <= $7EB0
