; Two records placed every frame from another instead of moving: a ring of
; eight circling the player until the status bar shows full health (id
; 0x30), and the hitbox that hittable object 0x04 carries beside it (id
; 0x50). Neither looks at the status.
    .include "shared_names.inc"

    .bank $10

; 32 pixels from the player, one step anticlockwise every 3 frames; at the
; top with full health shown it leaves and tells its maker (a tail in free
; room, the ring's own being full).
    .org $5959
func_10_5959:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr nz, .circle
    inc a
    ld [de], a
    ld e, secondary_object + obj_counter
    ld a, 3
    ld [de], a
    call func_1e1e
.circle:
    ldh a, [player_y_copy]
    ld b, a
    ldh a, [player_x_copy]
    ld c, a
    ld a, $20
    ld e, secondary_object + obj_angle
    call func_20cc
    call func_10_40a7
    ret nz
    ld [hl], 3
    ld l, secondary_object + obj_angle
    ld a, [hl]
    dec a
    and $1F
    ld [hl], a
    ret nz
    ld a, [hud_health_shown]
    ld hl, player_health_max
    cp [hl]
    ret nz
    jp ring_leave
    .assert $ <= $5995

; Gone when the maker is defeated. Its animation says where beside the maker
; it sits and how large it is; afterwards it waits hidden below the maker.
    .org $5B46
func_10_5b46:
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp $0E
    jp z, func_3eba
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw hitbox_start, hitbox_animate, hitbox_below

; The mirrored animation when the maker faces the other way.
hitbox_start:
    ld a, 1
    ld [de], a
    ld a, obj_y
    call func_211e
    call func_222f
    ld a, obj_local_32
    call func_211e
    ld a, [hl]
    and a
    jr z, .plain
    ld a, 1
.plain:
    jp func_28cf

hitbox_animate:
    call func_28bf
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    cp $FF
    jr z, .over
    bit 7, a
    jr z, .place
    res 7, a
    ld [de], a
    call func_1e27
    ld a, $B1
    call func_0c74
    ld e, secondary_object + obj_anim_param
    ld a, [de]
.place:
    ld hl, attached_hitbox_table
    rst $10
    ld e, secondary_object + obj_radius_y
    ld a, [hli]
    ld [de], a
    inc e
    ld a, [hli]
    ld [de], a
    ld b, [hl]
    inc hl
    ld c, [hl]
    ld a, obj_local_32
    call func_211e
    ld a, [hl]
    and a
    jr z, .side
    xor a
    sub c
    ld c, a
.side:
    jp func_2232
.over:
    ld a, 2
    ld e, secondary_object + obj_state
    ld [de], a
    ld e, secondary_object + obj_radius_y
    ld a, 7
    ld [de], a
    inc e
    ld [de], a
    call func_1e39
    jp hitbox_below
    .assert $ <= $5BC1

; By anim_param: radius_y, radius_x, then the y and x offsets from the maker
; (x turned round when mirrored).
    .org $5BC1
attached_hitbox_table:
    .db 7, 7, $D8, $F1
    .db 11, 7, $E7, $1A
    .db 32, 12, $F7, $19
    .assert $ == $5BCD

; Waiting 32 pixels below the maker until its sub_state is back to 0; a
; tail in free room, the hitbox's own being full.
    .org $7FA0
hitbox_below:
    ld a, obj_sub_state
    call func_211e
    ld a, [hl]
    and a
    jp z, func_3eba
    ld bc, $2000
    jp func_2232
    .assert $ <= $7FC0

; The ring leaves: its maker's count goes down only while the maker's page
; holds the maker (id 0x38), not a freed record nor one that took the page.
    .org $7C70
ring_leave:
    ld a, obj_id
    call func_211e
    ld a, [hl]
    cp $38
    jr nz, .gone
    ld a, obj_local_31
    call func_211e
    dec [hl]
.gone:
    jp func_3eba
    .assert $ <= $7C90
