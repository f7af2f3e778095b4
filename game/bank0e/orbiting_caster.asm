; Id 0x7F: a caster that comes in as four flickering images spiralling to
; the middle of the room, of which the first stays. It then circles the
; controlled character sending out volleys, may dash across the top of the
; room dropping a trail, and fires a ring of sixteen shots from the middle.
; sub_id 0 is the placed starter, 1-4 the images (1 the one that fights).
    .include "shared_names.inc"
    .bank $0E

    .org $7B41
func_0e_7b41:
    jr z, .run
    cp 3
    jp z, func_0e_450f
    cp 4
    jr z, .hit
    ; Frozen or knocked back: the push goes on, counted once more here.
    ld h, d
    ld l, hittable_object + obj_knockback_counter
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ld l, hittable_object + obj_anim_param
    bit 0, [hl]
    jr z, .push
    dec l                   ; anim_counter: the next entry now
    ld [hl], 1
    call func_275f
.push:
    jp knockback_step
.hit:
    ld h, d
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    and $7F
    cp 4
    jr c, .run
    cp 10
    jr c, .flag
    cp $1D
    jr z, .pushed
    ld l, hittable_object + obj_freeze_counter
    ld a, [hl]
    and a
    ret nz
    jr .run
.flag:
    ld l, hittable_object + obj_local_30
    ld [hl], 1
    ld l, hittable_object + obj_freeze_counter
    ld [hl], 0
    ret
.pushed:
    ld l, hittable_object + obj_knockback_counter
    ld [hl], $0D
    inc l                   ; freeze_counter
    ld [hl], $2D
    call func_1e52
    xor $10
    ld e, hittable_object + obj_knockback_angle
    ld [de], a
    ld a, $4E
    jp func_0c74
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7B9C
    .dw func_0e_7bb6, func_0e_7bcc, func_0e_7c10, func_0e_7c10
    .dw func_0e_7c10, func_0e_7c10, func_0e_7c10, func_0e_7c10
    .dw func_0e_7c11, func_0e_7c63, orbiting_caster_circle_steps, func_0e_7d07
    .dw func_0e_7dd0
    .assert $ == $7BB6

; An image flies at 1.5 pixels a frame; the starter opens the fight.
func_0e_7bb6:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ld a, $3C
    jp nz, start_behaviour
    ld a, $7F
    ld b, $88
    call func_0e_4565
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 1
    ret
    .assert $ <= $7BCC

    .org $7BCC
; Once the hold is over and four records are free: the images 4 to 1 at
; the edges, the last one made taking over our placement.
func_0e_7bcc:
    ld a, [object_hold_counter]
    and a
    ret nz
    ld b, 4
    call func_20b5
    ret nz
    ld c, 4
.image:
    ld b, $7F
    call new_hittable
    ld [hl], c
    ld a, c
    add a, a
    add a, c
    ld de, orbiting_caster_images - 3
    call func_0068
    ld l, hittable_object + obj_y
    ld a, [de]
    ld [hl], a
    inc de
    ld l, hittable_object + obj_x
    ld a, [de]
    ld [hl], a
    inc de
    ld l, hittable_object + obj_angle
    ld a, [de]
    ld [hl], a
    dec c
    jr nz, .image
    ldh a, [active_object_page]
    ld d, a
    ld e, hittable_object + obj_enabled
    ld a, [de]
    ld l, e
    ld [hl], a
    jp func_2e28
    .assert $ == $7C04
; y, x and angle of each image, on the rays from the middle (0x58, 0x78).
orbiting_caster_images:
    .db $08, $78, $00
    .db $58, $D8, $08
    .db $A8, $78, $10
    .db $58, $18, $18
    .assert $ == $7C10

func_0e_7c10:
    ret
    .assert $ == $7C11

; The spiral: a pixel nearer the middle and an angle step on every other
; frame, flickering all along; only image 1 is left at the end.
func_0e_7c11:
    ld h, d
    ld l, hittable_object + obj_sub_state
    ld a, [hl]
    and a
    jr nz, .spin
    inc [hl]
    inc l                   ; counter
    ld [hl], $70
    ld l, hittable_object + obj_z
    ld [hl], $FE
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    dec a
    ld a, $8D
    call z, func_0c74
.spin:
    call flicker
    ld a, [frame_tick]
    rrca
    ret c
    call count_down
    jr z, .arrived
    ld a, [hl]
    ld bc, $5878
    ld e, hittable_object + obj_angle
    call func_20cc
    ld e, hittable_object + obj_angle
    ld a, [de]
    inc a
    and $1F
    ld [de], a
    ret
.arrived:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jp nz, func_2e28
    ld [hl], $1E
    ld l, hittable_object + obj_state
    inc [hl]
    call func_1e30
    ld a, $73
    call func_0c74
    ld a, $2E
    ld [music_playing], a
    jp func_0c74
    .assert $ == $7C63

; A pause, then the shadow (retried until a record is free) and the fight.
func_0e_7c63:
    call count_down
    ret nz
    inc [hl]
    ld bc, $020B
    call func_0e_4553
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    inc l
    ld [hl], a
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ret
    .assert $ == $7C7A

; The chase and the circling, by sub_state.
orbiting_caster_circle_steps:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $7C7D
    .dw func_0e_7c85, func_0e_7cac, func_0e_7cc3, func_0e_7cf9
    .assert $ == $7C85

; A new circling phase; a ring shot that was lost sends a volley at once.
func_0e_7c85:
    ld h, d
    ld l, e
    inc [hl]
    inc l                   ; counter
    ld [hl], $B4
    inc l                   ; counter2
    ld [hl], $5A
    ld l, hittable_object + obj_speed
    ld [hl], $46
    ld l, hittable_object + obj_local_34
    ld [hl], $08
    xor a
    ld l, hittable_object + obj_local_30
    ld [hl], a
    ld l, hittable_object + obj_local_36
    ld b, [hl]
    ld [hl], a
    or b
    jp z, func_275f
.volley:
    ld b, $46
    call new_linked_secondary
    ld a, 1
    jp func_2772
    .assert $ == $7CAC

; Straight at the character, walls or not, until it is near.
func_0e_7cac:
    ld c, $40
    call func_1f60
    jr c, .near
    call angle_toward
    call func_1fdb
.tick:
    jp func_275f
.near:
    ld h, d
    ld l, hittable_object + obj_sub_state
    ld [hl], 2
    jr .tick
    .assert $ == $7CC3

; Around the character a quarter turn off the line to it, at a kept
; distance, until the slow count runs out or a hit ends it.
func_0e_7cc3:
    call func_0e_7e84
    jr z, .over
    call func_0e_7ece
    jr nz, .tick
    call count_down
    call z, func_0e_7eb5
    call angle_toward       ; the line to it, then turned off it
    ld c, a
    ld h, d
    ld l, hittable_object + obj_local_34
    add a, [hl]
    and $1F
    ld [de], a
    call func_0e_7e8d
    call large_move_set1
    jr nz, .tick
    ld h, d                 ; a wall: round the other way
    ld l, hittable_object + obj_local_34
    xor a
    sub [hl]
    ld [hl], a
    ld a, $C9
    call func_0c74
    jr .tick
.over:
    ld l, e                 ; HL still on the record
    inc [hl]
.tick:
    jp func_275f
    .assert $ <= $7CF9

    .org $7CF9
; Dash (11) or, one time in 0x60 of 256, the ring at once (12).
func_0e_7cf9:
    ld h, d
    ld l, e
    xor a
    ld [hl-], a
    call func_041a
    cp $60
    ld [hl], 11
    ret nc
    inc [hl]
    ret
    .assert $ == $7D07

; The dash, by sub_state.
func_0e_7d07:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $7D0A
    .dw func_0e_7d1a, func_0e_7d24, func_0e_7d4d, func_0e_7d5a
    .dw func_0e_7d6b, func_0e_7d7e, func_0e_7d92, func_0e_7dc2
    .assert $ == $7D1A

; Out of the collision pass, and straight into the fade-out.
func_0e_7d1a:
    ld h, d
    ld l, e
    inc [hl]
    inc l                   ; counter
    ld [hl], $1E
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    .assert $ == $7D24

; Flickering out; then hidden at the top corner of the other half, with
; the opposite corner as the target.
func_0e_7d24:
    call count_down
    jp nz, flicker
    ld [hl], $14
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_z
    ld [hl], 0
    ld l, hittable_object + obj_x
    ld a, [hl]
    cp $78
    ld bc, $20D4
    jr c, .from_left
    ld bc, $D41C
.from_left:
    ld [hl], b
    ld l, hittable_object + obj_local_32
    ld [hl], c
    dec l
    ld a, $20
    ld [hl], a
    ld l, hittable_object + obj_y
    ld [hl], a
    jp func_1e39
    .assert $ == $7D4D

func_0e_7d4d:
    call count_down
    ret nz
    ld [hl], $1E
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_z
    ld [hl], $FE
    ret
    .assert $ == $7D5A

; Flickering in, then shown and hittable.
func_0e_7d5a:
    call count_down
    jp nz, flicker
    ld [hl], $0F
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    jp func_1e30
    .assert $ == $7D6B

func_0e_7d6b:
    call count_down
    jr nz, func_0e_7d92.tick
    ld [hl], 5
    ld l, e
    inc [hl]
    ld b, $45               ; the trail
    call new_linked_secondary
    ld a, 2
    jp func_2772
    .assert $ == $7D7E

; The last frames before the dash, then one of four speeds.
func_0e_7d7e:
    call count_down
    jr nz, func_0e_7d92.sound
    ld l, e
    inc [hl]
    call func_042f
    and 3
    ld hl, orbiting_caster_dash_speeds
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_speed
    ld [de], a
    .assert $ == $7D92

; Across the top to within 2 pixels of the target, walls or not.
func_0e_7d92:
    ld h, d
    ld l, hittable_object + obj_local_31
    call point_and_own_position
    sub c
    add a, 2
    cp 5
    jr nc, .move
    ldh a, [hram_temp + 5]
    sub b
    add a, 2
    cp 5
    jr nc, .move
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l                   ; counter
    ld [hl], 8
    xor a
    jp func_2772
.move:
    call move_toward_point
.sound:
    ld a, [frame_tick]
    and 7
    ld a, $A8
    call z, func_0c74
.tick:
    jp func_275f
    .assert $ == $7DC2

; Standing still; then the trail ends and the ring follows.
func_0e_7dc2:
    call count_down
    jr nz, func_0e_7d92.sound
    ld l, e
    xor a
    ld [hl-], a
    inc [hl]
    call orbiting_caster_trail_end
    jr func_0e_7d92.tick
    .assert $ == $7DD0

; The ring, by sub_state.
func_0e_7dd0:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $7DD3
    .dw func_0e_7de5, func_0e_7df1, func_0e_7e02, func_0e_7e16
    .dw func_0e_7e2a, func_0e_7e38, func_0e_7e48, func_0e_7e68
    .dw func_0e_7e76
    .assert $ == $7DE5

func_0e_7de5:
    ld h, d
    ld l, e
    inc [hl]
    inc l                   ; counter
    ld [hl], $1E
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    jr func_0e_7d92.tick
    .assert $ == $7DF1

func_0e_7df1:
    call count_down
    jp nz, flicker
    ld [hl], $14
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_z
    ld [hl], 0
    jp func_1e39
    .assert $ == $7E02

; Hidden; then back in the middle, straight into the fade-in.
func_0e_7e02:
    call count_down
    ret nz
    ld [hl], $1E
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_y
    ld [hl], $58
    ld l, hittable_object + obj_x
    ld [hl], $78
    ld l, hittable_object + obj_z
    ld [hl], $FE
    .assert $ == $7E16

func_0e_7e16:
    call count_down
    jp nz, flicker
    ld [hl], $14
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    call func_1e30
    jp func_275f
    .assert $ == $7E2A

func_0e_7e2a:
    call count_down
    jr nz, func_0e_7e48.tick
    ld [hl], $14
    ld l, e
    inc [hl]
    ld a, 4
    jp func_2772
    .assert $ == $7E38

func_0e_7e38:
    call count_down
    jr nz, func_0e_7e48.tick
    ld [hl], $20
    ld l, e
    inc [hl]
    ld a, $D2
    call func_0c74
    jr func_0e_7e48.tick
    .assert $ == $7E48

; A ring shot on every odd count, its direction the count halved: 15 down
; to 0.
func_0e_7e48:
    call count_down
    jr z, .done
    ld a, [hl]
    srl a
    jr nc, .tick
    ld c, a
    ld b, $44
    call new_linked_secondary
    jr nz, .tick
    ld l, secondary_object + obj_sub_id
    ld [hl], c
    jr .tick
.done:
    ld [hl], $0C
    ld l, e
    inc [hl]
.tick:
    jp func_275f
    .assert $ <= $7E68

    .org $7E68
func_0e_7e68:
    call count_down
    jr nz, func_0e_7e48.tick
    ld [hl], $0F
    ld l, e
    inc [hl]
    ld a, 3
    jp func_2772
    .assert $ == $7E76

func_0e_7e76:
    call count_down
    jp nz, func_275f
    ld l, e
    xor a
    ld [hl-], a
    ld [hl], 10
    jp func_2772
    .assert $ == $7E84

; The slow count of the circling: counter2 on every 8th frame; Z once it
; is out.
func_0e_7e84:
    ld a, [frame_tick]
    and 7
    ret nz
    jp count_down2
    .assert $ == $7E8D

; Keeps the circling distance, C = the angle to the character: the sum of
; the distances, in 8 bits, in steps of 16; 0x40-0x5F is right.
func_0e_7e8d:
    ld h, d
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    jr nc, .dy
    cpl
    inc a
.dy:
    ld b, a
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    jr nc, .dx
    cpl
    inc a
.dx:
    add a, b
    and $F0
    cp $60
    jr nc, .move
    cp $40
    ret nc
    ld a, c                 ; too near: away from it
    xor $10
    ld c, a
.move:
    ld b, $1E
    jp probe_move_angle
    .assert $ <= $7EB5

    .org $7EB5
; The volley chance, HL = counter: 0x60 in 256 while counter2 is 0x0F or
; more.
func_0e_7eb5:
    ld [hl], $3C
    inc l                   ; counter2
    ld a, [hl]
    cp $0F
    ret c
    dec l
    call func_041a
    cp $60
    ret nc
    ld [hl], $5A
    jp func_0e_7c85.volley
    .assert $ <= $7EC8

    .org $7ECE
; The hit flag ends the circling (NZ), but not while an entry with
; parameter 1 is shown.
func_0e_7ece:
    ld h, d
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    dec a
    ret z
    ld l, hittable_object + obj_local_30
    bit 0, [hl]
    ret z
    ld [hl], 0
    ld l, hittable_object + obj_sub_state
    inc [hl]
    ret
    .assert $ == $7EDF
orbiting_caster_dash_speeds:
    .db $5A, $64, $6E, $78
    .assert $ == $7EE3

; The trail's end: health 0 and out of the collision pass, for the trail
; alone. Where none could be made, related_object2 still names the record
; released before (or nothing, 0x0000, the cartridge's RAM switch), which
; keeps what it has.
    .org $7F07
orbiting_caster_trail_end:
    ld a, obj_id
    call func_2122
    ld a, [hl]
    cp $45
    ret nz
    jp clear_health_related2
    .assert $ <= $7F13
