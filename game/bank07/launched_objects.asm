; Ids 0x20-0x24, the small objects an item throws: one handler for the
; five. A spread member (sub_id 1-3) flies straight until a wall, a contact
; or the screen's edge stops it; a placed one (sub_id 0) hops forward and
; falls. What each does then goes by its id through five-word tables. Ids
; 0x21 and 0x23 lie on the ground a while after landing.
    .include "shared_names.inc"
    .bank 7

    .org $4CC3
func_07_4cc3:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $4CC7
object20_state_table:
    .dw func_07_4ccf, func_07_4d3c, object20_lying, func_07_4e7b

; The set-up: rising a little, heading the way the thrower faces. A placed
; id 0x23 drops straight from 8 pixels up; the others are launched from
; the offset of their direction. Id 0x24 draws the kind it will turn into
; and collides as that kind already.
func_07_4ccf:
    call func_07_497b
    xor a
    call func_07_49ca
    call func_1dfa
    call func_23a5
    ld bc, $FFE0
    call func_2358
    call func_2c37          ; HL = direction
    ld e, player_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .spread
    ld e, player_object + obj_id
    ld a, [de]
    cp $23
    ld a, $1E
    jr nz, .speed
    ld l, player_object + obj_angle
    ld [hl], $FF            ; no sideways move
    ld l, player_object + obj_z
    ld a, [hl]
    add a, $F8
    ld [hl], a
    ret
.spread:
    ld hl, object20_spread_angles - 1
    rst $10
    ld e, player_object + obj_angle
    ld a, [de]
    add a, [hl]
    and $1F
    ld [de], a
    ld hl, spread_shot_count
    inc [hl]
    ld a, $78
.speed:
    ld e, player_object + obj_speed
    ld [de], a
    ld hl, object20_launch_offsets
    call func_07_4a1e
    ld e, player_object + obj_id
    ld a, [de]
    cp $24
    ret nz
    call func_042f
    and $03
    ld e, player_object + obj_param
    ld [de], a
    add a, $9B
    ld e, player_object + obj_collision_flags
    ld [de], a
    ret
    .assert $ == $4D2D
; By sub_id 1-3: 0, +2, -2 of the 32 angle steps.
object20_spread_angles:
    .db $00, $02, $FE
; By direction: dy, dx, dz.
object20_launch_offsets:
    .db $FC, $00, $FE
    .db $01, $04, $FE
    .db $05, $00, $FE
    .db $01, $FB, $FE
    .assert $ == $4D3C

; Flight or fall. A contact is looked at first, then (spread members) the
; wall at the present spot before the move.
func_07_4d3c:
    call func_07_49b0
    jp nz, func_07_4d9d
    ld e, player_object + obj_sub_id
    ld a, [de]
    and a
    jr z, .placed
    call func_07_4fdf
    jr nz, func_07_4d8a
    call func_2142
    jp nc, func_07_4e6a
    jp func_1fdb
.placed:
    ld l, player_object + obj_local_3b
    bit 0, [hl]
    jr z, .move
    ld l, player_object + obj_speed
    ld [hl], $00
.move:
    call func_215d
    jp nc, func_07_4e6a
    call func_1fdb
    ld c, $1C
    call func_07_4b24
    jp c, func_07_4e6a
    ret z                   ; still in the air
    ld a, $52
    call func_0c74
    call func_07_49c1
    ld e, player_object + obj_id
    ld a, [de]
    sub $20
    rst $00
    .assert $ == $4D80
object20_landing_table:
    .dw func_07_4db4, func_07_4dba, func_07_4e6a, func_07_4dd6, func_07_4e25

; A spread member stopped by a wall.
func_07_4d8a:
    call func_07_49c1
    ld e, player_object + obj_id
    ld a, [de]
    sub $20
    rst $00
    .assert $ == $4D93
object20_wall_table:
    .dw func_07_4db4, func_07_4dd0, func_07_4dd0, func_07_4df4, func_07_4e25

; A contact: out of the collision pass, then by id.
func_07_4d9d:
    call func_07_49c1
    ld e, player_object + obj_collision_flags
    xor a
    ld [de], a
    ld e, player_object + obj_id
    ld a, [de]
    sub $20
    rst $00
    .assert $ == $4DAA
object20_contact_table:
    .dw func_07_4db4, func_07_4dd0, func_07_4dd0, func_07_4db4, func_07_4e08

; The end, still colliding.
func_07_4db4:
    call func_07_4e2c
    jp func_1e27
    .assert $ == $4DBA

; Id 0x21 down: it lies and draws aim to itself.
func_07_4dba:
    ld a, $27
    call func_07_4e34
    ld a, $02
    call func_29c5
    ld l, player_object + obj_collision_flags
    res 7, [hl]
    ld a, $01
    call func_07_49ca
    jp func_1e30
    .assert $ == $4DD0

func_07_4dd0:
    ld e, player_object + obj_collision_flags
    xor a
    ld [de], a
    jr func_07_4e2c
    .assert $ == $4DD6

; Id 0x23 down: its tile action, then it lies with a smaller box.
func_07_4dd6:
    call func_07_4def
    ld a, $25
    call func_07_4e34
    ld a, $02
    call func_29c5          ; A kept: 2, the radii too
    ld l, player_object + obj_collision_flags
    ld [hl], $00
    ld l, player_object + obj_radius_y
    ld [hl+], a
    ld [hl], a
    .inside $4DED
    jp func_1e27
    .assert $ <= $4DEF

    .org $4DEF
func_07_4def:
    .inside $4DF0
    ld a, $0D
    .inside $4DF2
    jp func_2b36
    .assert $ == $4DF4

; Id 0x23 stopped by a wall: its tile action and a short blink out.
func_07_4df4:
    call func_07_4def
    ld a, $26
    call func_07_4e34
    ld a, $03
    call func_29c5
    ld l, player_object + obj_collision_flags
    res 7, [hl]
    jp func_1e27
    .assert $ == $4E08

; Id 0x24 touched turns into the kind it drew, and that kind's contact
; runs; a contact that hit its weak side (bit 6) ends it as itself.
func_07_4e08:
    ld h, d
    ld l, player_object + obj_collision_result
    bit 6, [hl]
    jr nz, func_07_4e25
    ld l, player_object + obj_param
    ld a, [hl]
    add a, $20
    ld l, player_object + obj_id
    ld [hl], a
    call func_07_497b
    xor a
    call func_07_49ca
    ld h, d
    ld l, player_object + obj_health
    dec [hl]                ; 0 from the set-up
    jp func_07_4d9d
    .assert $ == $4E25

func_07_4e25:
    ld e, player_object + obj_collision_flags
    xor a
    ld [de], a
    call func_1e27
    .assert $ == $4E2C
func_07_4e2c:
    ld h, d
    ld l, player_object + obj_state
    ld [hl], $03
    ld l, player_object + obj_id
    ld a, [hl]
    .assert $ == $4E34
; Look A (0x20-0x27): colours, tiles, a count and a sound.
func_07_4e34:
    add a, a
    ld hl, object20_look_table - 4 * $20
    rst $18
    ld a, [hl+]
    ld e, player_object + obj_attributes_base
    ld [de], a
    inc e
    ld [de], a
    ld a, [hl+]
    inc e
    ld [de], a              ; tile_base
    ld a, [hl+]
    ld e, player_object + obj_counter
    ld [de], a
    ld a, [hl]
    jp func_0c74
    .assert $ == $4E4A
; Looks 0x20-0x27: attributes, tile base, counter, sound.
object20_look_table:
    .db $0A, $06, $3A, $72  ; 20
    .db $0B, $10, $3C, $D0  ; 21
    .db $09, $18, $00, $72  ; 22
    .db $09, $28, $32, $90  ; 23
    .db $08, $18, $00, $7B  ; 24
    .db $09, $28, $B4, $90  ; 25 id 0x23 lying
    .db $09, $28, $1E, $90  ; 26 id 0x23 against a wall
    .db $0B, $3C, $96, $85  ; 27 id 0x21 lying
    .assert $ == $4E6A

; The end of every record of these ids: a spread member leaves the count.
func_07_4e6a:
    ld e, player_object + obj_sub_id
    ld a, [de]
    and a
    jr z, .delete
    ld hl, spread_shot_count
    ld a, [hl]
    and a
    jr z, .delete
    dec [hl]
.delete:
    jp func_2c29
    .assert $ == $4E7B

func_07_4e7b:
    ld e, player_object + obj_id
    ld a, [de]
    sub $20
    rst $00
    .assert $ == $4E81
object20_ending_table:
    .dw func_07_4e8b, func_07_4ebe, func_07_4ebe, func_07_4f0f, func_07_4ebe

; Id 0x20 ending: its count runs out into tile action 0x0C; touched, it
; goes when its animation says; it settles to the ground, and vanishes
; over tiles 0xFA-0xFD when the animation asks.
func_07_4e8b:
    call func_2391
    jr z, .expired
    call func_07_49c1
    ld e, player_object + obj_anim_param
    ld a, [de]
    ld b, a
    call func_07_49b0
    jr z, .untouched
    ld l, player_object + obj_collision_flags
    ld [hl], $00
    bit 7, b
    jr nz, .delete
.untouched:
    ld l, player_object + obj_z_fraction
    ld a, [hl+]
    or [hl]
    ld c, $1C
    jp nz, func_1f04
    bit 6, b
    ret z
    call func_2264
    ret nc
    jr .delete
.expired:
    ld a, $0C
    call func_2b36
.delete:
    jp func_07_4e6a
    .assert $ == $4EBE

; The burst: out of the collision pass until its animation ends.
func_07_4ebe:
    ld e, player_object + obj_collision_flags
    xor a
    ld [de], a
    call func_07_49c1
    ld e, player_object + obj_anim_param
    ld a, [de]
    rlca
    ret nc
    .inside $4ECB
    jp func_07_4e6a
    .assert $ == $4ECD

; Lying, by id: only ids 0x21 and 0x23 get here. The entry that serves
; this address starts two bytes before it, inside the jump above.
object20_lying:
    ld e, player_object + obj_id
    ld a, [de]
    sub $20
    rst $00
    .assert $ == $4ED3
object20_lying_table:
    .dw func_07_4e8b, func_07_4edd, func_07_4ebe, func_07_4f36, func_07_4ebe

; Id 0x21 lying: about 300 frames (its count runs every other frame),
; blinking at the end, with aim drawn to itself. Another object may leave a
; point in local_31/32 for it, looked at only when its animation turns to
; a new entry. It ends on a hazard tile by a jump, so the pass ends there.
func_07_4edd:
    ld h, d
    ld l, player_object + obj_counter
    ld a, [frame_tick]
    rrca
    jr c, .blink
    dec [hl]
    jp z, func_07_4e6a
.blink:
    ld a, [hl]
    cp $1E
    jr nc, .aim
    ld l, player_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
.aim:
    ld l, player_object + obj_y
    ld a, [hl+]
    ldh [aim_y], a
    inc l
    ld a, [hl]
    ldh [aim_x], a
    ld a, $FF
    ld [aim_freeze], a
    call func_07_49c1       ; A kept unless a new entry is read
    call func_07_4a6b
    jp c, func_07_4e6a
    .assert $ == $4F0C
    jp func_07_4a4a
    .assert $ == $4F0F

; Id 0x23 ending: blinking for the last 20 of its count.
func_07_4f0f:
    call func_07_4f23
    call func_2391
    jp z, func_07_4e6a
    ld a, [hl]
    cp $14
    ret nc
    ld l, player_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
    ret
    .assert $ == $4F23

; One animation step; every fourth count the next palette (bit 3 kept).
func_07_4f23:
    call func_07_49c1
    ld h, d
    ld l, player_object + obj_counter
    ld a, [hl]
    and $03
    ret nz
    ld l, player_object + obj_attributes_base
    ld a, [hl]
    inc a
    and $0B
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $4F36

; Id 0x23 lying.
func_07_4f36:
    call func_07_4f23
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $4F3D
object23_lying_table:
    .dw func_07_4f45, func_07_4f91, func_07_4fa7, func_07_4fd2

; Waiting to be stepped on, in the one kind of room where it lifts the
; controlled character; a frame it is not taken counts it down as the
; ending does.
func_07_4f45:
    ld a, [room_properties]
    dec a
    jr z, .room
.out:
    ld e, player_object + obj_sub_state
    ld a, $03
    ld [de], a
    ret
.room:
    ld a, [mount_state]
    and a
    jr nz, func_07_4f0f
    ld a, [controlled_object_page]
    rrca
    jr c, func_07_4f0f
    ld a, [carried_object]
    and $F0
    cp $40
    jr z, func_07_4f0f
    call func_1cde
    jr nc, func_07_4f0f
    call func_1c07
    jr nc, func_07_4f0f
    .assert $ == $4F70
; It takes the character: the scene's flags, and state 7 asked of it.
func_07_4f70:
    ld hl, first_character_record + obj_y
    call func_222f
    ld h, d
    ld l, player_object + obj_counter2
    ld [hl], $3C
    ld l, player_object + obj_sub_state
    inc [hl]
    ld a, $01
    ld [cutscene_active], a
    ld [solid_contact_disable], a
    ld [screen_exit_lock], a
    ld a, $07
    ld [player_state_request], a
    jp func_1e15
    .assert $ == $4F91

; Holding the character for 60 frames; outside map group 0 it does not
; carry it along.
func_07_4f91:
    ld a, [player_defeated]
    and a
    jp nz, func_07_4f45.out
    call func_2396
    jr z, .rise
    ld a, [map_group]
    and a
    ret nz
    jr func_07_4fa7.carry
.rise:
    call func_23aa
    .assert $ == $4FA7
; Rising 2 pixels a frame with the character until the height wraps past
; -128; then the scene takes over.
func_07_4fa7:
    ld h, d
    ld l, player_object + obj_z
    dec [hl]
    dec [hl]
    bit 7, [hl]
    jr nz, .carry
    ld a, $02
    ld [first_character_record + obj_sub_state], a
    ld a, $16
    ld [cutscene_request], a
    ld a, $05
    call func_1a76
    jp func_07_4e6a
.carry:
    ld h, d
    ld l, player_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
    xor a
    ld [ground_effect_state], a
    ld h, high(first_character_record)
    jp func_21fd
    .assert $ == $4FD2

; Blinking out on what is left of counter2.
func_07_4fd2:
    call func_2396
    jp z, func_07_4e6a
    ld l, player_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
    ret
    .assert $ == $4FDF

; Z: a spread member flies on; NZ: a wall stops it (a solid cell whose
; tile does not let it pass).
func_07_4fdf:
    call func_14b5
    jp c, func_07_4b7d
    xor a
    ret
    .assert $ <= $4FEA
