; The swimming companion carried by the character on foot (picked up,
; held, thrown, set down), swimming back after a throw into water, and the
; charge it makes when the rider presses A.
    .include "shared_names.inc"
    .bank 5

; E is still the state's offset from the frame head.
    .org $736E
func_05_736e:
    inc e
    ld a, [de]              ; sub_state
    rst $00
    .assert $ == $7371
    .dw func_05_7379
    .dw func_05_739c
    .dw func_05_73dd
    .dw func_05_748a
    .assert $ == $7379

func_05_7379:
    ld a, $40
    ld [carried_object], a
    call func_23aa          ; held
    xor a
    ld [warp_check_disable], a
    ld l, obj_local_38
    ld [hl], a
    ld l, obj_local_3f
    ld [hl], $FF
    call func_1df1
    ld a, 2
    ld hl, second_character_trigger_bits ; companion_hint_bits
    call func_020e
    ld c, $18
    jp func_05_4547
    .assert $ == $739C

; Held: it follows the character's facing and is let go in front of a
; blocked cell or when the character faces up; its wall bits refuse the
; throw.
func_05_739c:
    xor a
    ld [first_character_record + obj_knockback_counter], a
    ld hl, player_ground_type
    ld a, [hl-]
    cp $0E
    jr nz, .tile
    ld [hl], $20            ; player_tile_frames
.tile:
    ld a, [player_face_up]
    and a
    jr nz, .drops
    ld a, [first_character_record + obj_angle]
    bit 7, a
    jr nz, .walls
    ld h, d
    ld l, obj_angle
    ld [hl], a
    ld a, [first_character_record + obj_direction]
    dec l
    ld [hl], a
    call func_05_76c6
    jr nz, .walls
.drops:
    ld hl, second_character_record
    res 1, [hl]
    ld l, obj_local_3b
    ld [hl], 1
    jp func_2b8a
.walls:
    call func_05_4439
    call func_05_44d4
    ret z
    ld [item_block_signal], a
    ret
    .assert $ <= $73DD

; Thrown: stopped by a solid record, a wall or the room's bounds; into
; water it swims back toward the thrower.
    .org $73DD
func_05_73dd:
    ld h, d
    ld l, obj_enabled
    res 1, [hl]
    call func_05_459f
    jr nc, .dry
    cp 2
    ret z
    jr .swims_back
.dry:
    ld h, d
    ld l, obj_local_3f
    ld a, [hl]
    inc a
    jr nz, .flies
    ld [hl], a              ; the first thrown frame
    ld a, [first_character_record + obj_y]
    ld l, obj_local_39
    ld [hl+], a
    ld a, [first_character_record + obj_x]
    ld [hl], a
.flies:
    ld a, [second_character_blocked] ; companion_solid_contact
    and a
    jr nz, .stops
    call func_05_4439
    call func_05_44d4
    jr nz, .stops
    ld c, 0                 ; the clamps made
    ld h, d
    ld l, obj_y
    ld a, [hl]
    cp 8
    jr nc, .top
    ld [hl], $10
    inc c
.top:
    ld a, [map_group]
    and a
    ld b, $7A
    jr z, .bottom
    ld b, $A8
.bottom:
    ld a, [hl]
    cp b
    jr c, .left
    ld [hl], b
    inc c
.left:
    ld l, obj_x
    ld a, [hl]
    cp 4
    jr nc, .right
    ld [hl], 4
    inc c
.right:
    ld a, [map_group]
    and a
    ld b, $9B
    jr z, .edge
    ld b, $DF
.edge:
    ld a, [hl]
    cp b
    jr c, .clamped
    ld [hl], b
    inc c
.clamped:
    ld a, c
    and a
    jr z, .ground
.stops:
    xor a
    call swim_carrier_stop  ; the carry object's speed
.ground:
    call func_21cb
    ret nc
    cp 1
    ret nz
.swims_back:
    ld h, d
    ld l, obj_state
    ld [hl], $0B
    ld l, obj_local_38
    ld [hl], 4
    ld l, obj_local_39
    ld a, [hl+]
    ld c, [hl]
    ld b, a
    call func_1e62
    and $18
    ld h, d
    ld l, obj_angle
    ld [hl], a
    rrca
    rrca
    rrca
    dec l
    ld [hl], a              ; direction
    ld c, 0
    jp func_05_4547
    .assert $ <= $748A

; Set down: on land or water it waits, on kind 2 it falls in.
    .org $748A
func_05_748a:
    ld h, d
    ld l, obj_enabled
    res 1, [hl]
    ld c, $40
    call func_1f04
    ret nz
    call func_05_442a
    call func_05_459f       ; A = 0 on no hazard
    jr nc, .waits
    cp 2
    ret z
    ld a, 4
.waits:
    jp func_05_74a6
    .assert $ <= $74A6

; The charge: along the facing, with its hit record and the rider in the
; air.
    .org $754A
func_05_754a:
    ld h, d
    ld l, obj_state
    ld [hl], 8
    inc l
    xor a
    ld [hl+], a
    ld [hl], a              ; counter
    ld l, obj_local_35
    ld [hl], a
    ld l, obj_direction
    ld a, [hl+]
    add a, a
    add a, a
    add a, a
    ld [hl], a
    ld a, 1
    ld [player_airborne], a
    ld l, obj_speed
    ld [hl], $1E
    ld c, 8
    call func_05_4547
    ld bc, $2B00
    call func_05_4514
    ld a, $C4
    jp func_0c74
    .assert $ == $7576

    .org $75BE
func_05_75be:
    ld a, [second_character_record + obj_sub_state]
    rst $00
    .assert $ == $75C2
    .dw func_05_75c8
    .dw func_05_75e8
    .dw func_05_760a
    .assert $ == $75C8

; The dash to the animation's end cue, then 12 frames back, facing on.
func_05_75c8:
    call func_2a36
    call func_1fdb
    ld e, obj_anim_param
    ld a, [de]
    rla
    ret nc
    call func_23aa          ; HL = sub_state
    inc l
    ld [hl], $0C            ; counter
    ld l, obj_direction
    ld a, [hl+]
    xor 2
    add a, a
    add a, a
    add a, a
    ld [hl], a
    ld c, 0
    jp func_05_4547
    .assert $ <= $75E8

    .org $75E8

; After the step back, a hit adds 20 frames of recoil.
func_05_75e8:
    call func_2a36
    call func_1fdb
    call func_05_4917       ; HL = counter
    ret nz
    ld [hl], $14
    ld l, obj_direction
    ld a, [hl+]
    add a, a
    add a, a
    add a, a
    ld [hl], a
    ld l, obj_local_35
    ld a, [hl]
    and a
    jp z, func_05_766f
    call func_23aa
    ld c, $10
    jp func_05_4547
    .assert $ <= $760A

    .org $760A

func_05_760a:
    call func_2a36
    call func_05_4917
    jr z, func_05_766f
    ret
    .assert $ <= $7613

    .org $7613

; Swimming back until dry ground, whatever the hazard test found.
func_05_7613:
    ld c, $40
    call func_1f04
    ret nz
    call func_05_750c
    ld h, d
    ld l, obj_local_38
    ld a, [hl]
    and a
    ld l, obj_state
    ld [hl], $0B
    ret nz
    ld [hl], 1              ; on dry ground
    ret
    .assert $ == $7629

; The carry object's speed is stopped only while DC00 still carries the
; companion: a clear of the player-side records empties DC00 and leaves the
; companion in flight, and a later throw makes DC00 the carrier of another
; record. In free room past the bank's last routine.
    .org $7FE8
swim_carrier_stop:
    ld hl, carry_record
    ld a, [hl+]
    rrca
    ret nc
    ld a, [hl]
    cp $16
    ret nz
    ld l, player_object + obj_related_object2
    ld a, [hl+]
    and a                   ; the companion's class offset
    ret nz
    ld a, [hl]
    cp d
    ret nz
    ld l, player_object + obj_speed
    ld [hl], 0
    ret
    .assert $ <= $8000
