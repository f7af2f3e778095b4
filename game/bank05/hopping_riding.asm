; The hopping companion ridden (record D100 the controlled object): the
; walk that turns into hops, the crouch and long jump over hazard tiles,
; the leap up a half-height wall, the jump down a ledge, the landing stomp,
; and the attack with its charged form; the hop values and the steps ahead
; the jumps look at.
    .include "shared_names.inc"
    .bank 5

; The leap up a half-height wall, without wall stops; over once the side
; probes have touched the wall and come clear again.
    .org $6CED
func_05_6ced:
    call func_05_495b       ; HL = counter
    jr z, .leaps
    dec [hl]
    ret nz
    ld a, $C3
    call func_0c74
.leaps:
    ld c, $40
    call func_1f04
    call func_2a36
    call func_1fdb
    call func_05_4439       ; A = local_33, HL at it
    and $0F
    jp z, func_05_6d71.cleared
    ld l, obj_counter2
    ld [hl], a
    ret
    .assert $ <= $6D10

    .org $6D65
func_05_6d65:
    ld a, [second_character_record + obj_sub_state]
    rst $00
    .assert $ == $6D69
    .dw func_05_6d71
    .dw func_05_6e57
    .dw func_05_6eac
    .dw func_05_6ecd
    .assert $ == $6D71

; Under control: B gets off, A attacks; 16 frames of walking, then hops.
func_05_6d71:
    ld a, [second_character_button_lock]
    and a
    jp nz, func_05_47e2
    ld a, [player_input_pressed]
    rra
    jp c, func_05_6f7e
    rra
    jp c, func_05_47e2
    ld a, [player_input_angle]
    ld e, obj_angle
    ld [de], a
    inc a
    jr nz, .held
    ld h, d
    ld l, obj_local_39
    ld [hl], $10
    ld c, $20
    call func_05_4547       ; again every frame
    jp func_05_6ce6
.held:
    ld h, d
    ld l, obj_local_39
    ld a, [hl]
    and a
    jr z, .hops
    dec [hl]
    ld l, obj_speed
    ld [hl], $1E
    ld c, $20
    call func_05_4525
    call func_05_6e20
    jp z, func_05_7286      ; crouching before the hazard
    call func_05_4717
    jp z, func_05_7290
    call func_05_7204
    jp z, func_05_728b
    call func_05_441e
    jp func_05_6ce6
.hops:
    ld e, obj_angle
    ld a, [de]
    rrca
    rrca
    rrca
    and 3
    ld e, obj_direction
    ld [de], a
    call func_05_728b
    ld e, obj_angle
    ld a, [de]
    bit 2, a
    jr nz, .hop             ; a diagonal always hops
    call func_05_4717
    jr nz, .no_ledge
    xor a
    ld [screen_exit_lock], a
    jr .crouches
.no_ledge:
    call func_05_7204
    jr nz, .hop
.crouches:
    ld c, $0F
    jp func_05_4547
.hop:
    ld h, d
    ld l, obj_sub_state
    ld [hl], 2
    call func_05_6e20
    jp z, func_05_7286
    call func_05_707a
    ld c, $19
    call func_05_4547
    call func_041a
    and $0F
    ld a, $53
    jr nz, .sound
    ld a, $C3               ; one hop in sixteen
.sound:
    jp func_0c74
; Tails of the wall leap, the ledge jump and the hop, which have no room
; for them: the end of a jump once the probes have come clear, and the
; hop's landing pause.
.cleared:
    ld e, obj_counter2
    ld a, [de]
    and a
    ret z
    jp func_05_6fe4
.hop_lands:
    call func_2a36
    call func_05_4917
    ret nz
    jp func_05_6fe4
    .assert $ <= $6E20

    .org $6E20
; Z when the tile one step ahead is 0xF3 or 0xFD; the cell two steps ahead
; goes to local_36. A diagonal or no input is NZ at once.
func_05_6e20:
    ld a, [player_input_angle]
    and 4
    ret nz
    ld e, obj_direction
    ld a, [de]
    add a, a
    add a, low(hop_step_offsets)
    ld l, a
    ld h, high(hop_step_offsets)
    ld a, [hl+]
    ld c, [hl]
    ld b, a
    push bc
    sla b
    sla c
    call func_1423
    ld a, l
    ld e, obj_local_36
    ld [de], a
    pop bc
    call func_1423
    cp $F3
    ret z
    cp $FD
    ret
    .assert $ <= $6E57

; A hop: the rider steers it; in the air it moves, but when not steered
; straight it stops short of a hazard tile; on the ground, the pause.
    .org $6E57
func_05_6e57:
    ld a, [second_character_record + obj_state]
    cp 5
    jr nz, .flight          ; the arrival reads no buttons
    ld a, [player_input_pressed]
    rra
    jp c, func_05_6f7e
    ld a, [player_input_angle]
    ld b, a
    inc a
    jr z, .flight
    ld a, b
    rrca
    rrca
    rrca
    and 3
    ld e, obj_direction
    ld [de], a
    inc e
    ld a, [de]
    cp b
    jr z, .flight
    ld a, b
    ld [de], a
    ld c, $19
    call func_05_4547
.flight:
    ld c, $40
    call func_1f04
    jp z, func_05_6d71.hop_lands
    ld a, [controlled_object_page]
    rra
    jr nc, .ahead
    ld a, [player_input_angle]
    bit 2, a
    jp nz, func_05_441e
.ahead:
    ld hl, hop_step_offsets
    call func_05_44aa       ; B = the tile
    ld a, b
    cp $F3
    ret z
    cp $FD
    ret z
    jp func_05_441e
    .assert $ <= $6EAC

; The long jump: the crouch, then the flight until it lands or meets a
; wall.
    .org $6EAC
func_05_6eac:
    call func_05_495b       ; HL = counter
    jr z, .flies
    dec [hl]
    ret nz
    ld a, $C3
    call func_0c74
.flies:
    ld c, $40
    call func_1f04
    jp z, func_05_6fe4
    call func_2a36
    call func_05_441e
    call func_05_44d4
    ret z
    jp func_05_6fe4
    .assert $ <= $6ECD

; The landing stomp, then control again.
    .org $6ECD
func_05_6ecd:
    ld c, $40
    call func_1f04
    ret nz
    call func_05_7260
    ld e, obj_sub_state
    xor a
    ld [de], a
    jp func_05_7005
    .assert $ <= $6EDD

    .org $6EDD
func_05_6edd:
    ld a, [second_character_record + obj_sub_state]
    rst $00
    .assert $ == $6EE1
    .dw func_05_6ee5
    .dw func_05_6f24
    .assert $ == $6EE5

; The attack, in the air or on the ground; at its end A held starts the
; charge.
func_05_6ee5:
    ld c, $40
    call func_1f04
    jr z, .ground
    call func_05_441e
    jr .animates
.ground:
    call func_05_442a
    call func_05_6ce6
.animates:
    call func_2a36
    ld e, obj_anim_param
    ld a, [de]
    and $C0
    ret z
    rla
    jr c, .ends
    ld a, $75
    jp func_0c74
.ends:
    ld e, obj_z
    ld a, [de]
    and a
    ret nz
    ld a, [player_input_held]
    rra
    jp nc, func_05_6fe4
    call func_23aa          ; sub-state 1
    ld c, $13
    call func_05_4547
    call func_05_459f
    ret nc
    jp func_05_700d
    .assert $ <= $6F24

; Charging while A is held; 29 frames charge it, then the rider flashes;
; released, a charged attack is thrown, else back to the ride.
    .org $6F24
func_05_6f24:
    ld a, [player_input_angle]
    cp $FF
    jr z, .tick
    ld hl, second_character_record + obj_angle
    cp [hl]
    jr z, .tick
    ld [hl], a
    ld c, $13
    call func_05_4525
.tick:
    call func_2a36
    ld h, d
    ld l, obj_local_35
    ld a, [player_input_held]
    rra
    ld a, [hl]
    jr nc, .let_go
    cp $1E
    jr z, .charged
    inc [hl]
    ld a, [hl]
    cp $1E
    ret nz
    ld a, $4F
    jp func_0c74
.charged:
    call func_05_442a
    call func_05_6ce6
    ld c, 4
    jp func_05_4865
.let_go:
    ld b, a
    ld hl, first_character_record + obj_attributes_base
    ld a, [hl+]
    ld [hl], a
    ld a, b
    cp $1E
    jp z, func_05_7204.released
    ld c, 5
    jp func_05_47f1
    .assert $ <= $6F7E

; The attack: object 0x28 in the record D600, when it is free.
    .org $6F7E
func_05_6f7e:
    ld bc, $2800
    call func_05_4514
    ret nz
    ld h, d
    ld l, obj_state
    ld [hl], 8
    inc l
    ld [hl], 0
    ld l, obj_local_35
    ld [hl], 1
    ld c, 9
    call func_05_4547
    ld a, $74
    jp func_0c74
    .assert $ == $6F9B

; Down a ledge: the crouch, then the flight; over once the probes against
; the motion have come clear.
    .org $6FD1
func_05_6fd1:
    call func_05_48f8
    ret c
    call func_05_4439
    call func_05_44b9       ; HL at the angle
    jp z, func_05_6d71.cleared
    ld l, obj_counter2
    ld [hl], a
    ret
    .assert $ <= $6FE4

; The next hop's values, aimed at (0x30, 0x58) or as they stand.
    .org $706E
func_05_706e:
    ld bc, $3058
    call func_1e62
    and $1C
    ld h, d
    ld l, obj_angle
    ld [hl], a
    .assert $ == $707A
func_05_707a:
    ld bc, $FE80
    call func_2358
    ld h, d
    ld l, obj_sub_state
    ld [hl], 1
    inc l
    ld [hl], 8              ; counter
    ld l, obj_speed
    ld [hl], $50
    ret
    .assert $ <= $708D

; Z with state 2 when the input is straight up, both top probes are blocked
; and a half-height wall (collision byte 3 or tile 0xDD at both points)
; stands 8 or else 24 pixels above.
    .org $7204
func_05_7204:
    ld e, obj_local_33
    ld a, [de]
    and $C0
    cp $C0
    ret nz
    ld a, [player_input_angle]
    and a
    ret nz
    ld hl, .points
    call .pair
    jr z, .leaps
    call .pair
    ret nz
.leaps:
    ld h, d
    ld l, obj_state
    ld [hl], 2
    inc l
    xor a
    ld [hl], a
    ld l, obj_counter2
    ld [hl], a
    ret
; Z when both points of the pair at HL are high; HL past the pair.
.pair:
    call .high
    jr z, .high
    inc hl
    inc hl
    ret
.high:
    push hl
    call func_05_44ae       ; B = the tile, A = its collision byte
    pop hl
    inc hl
    inc hl
    cp 3
    ret z
    ld a, b
    cp $DD
    ret
.points:
    .db -8, 6, -8, -6, -24, 6, -24, -6
; The charging state's release with a full charge (its own room is full):
; object 0x2A, two sounds, a new attack.
.released:
    ld bc, $2A00
    call func_05_450e
    ld a, $F1
    call func_0c74
    ld a, $6B
    call func_0c74
    jp func_05_6f7e
    .assert $ <= $7260

    .org $7260
; The landing's tile action 0x10 around the record D100.
func_05_7260:
    ld hl, .points
.next:
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ld c, a
    or b
    ret z
    push hl
    ld a, [second_character_record + obj_y]
    add a, b
    ld b, a
    ld a, [second_character_record + obj_x]
    add a, c
    ld c, a
    ld a, $10
    call func_2b3d
    pop hl
    jr .next
    .assert $ == $727C
.points:
    .db 4, 0, 4, 6, -2, 0, 4, -6, 0, 0
    .assert $ == $7286
; The crouch before a long jump: in the air, the exits locked, the long
; jump's values.
func_05_7286:
    ld a, 1
    ld [player_airborne], a
    .assert $ == $728B
func_05_728b:
    ld a, 1
    ld [screen_exit_lock], a
    .assert $ == $7290
func_05_7290:
    ld bc, $FD00
    call func_2358
    ld h, d
    ld l, obj_counter
    ld [hl], 8
    ld l, obj_speed
    ld [hl], $32
    ld c, $0F
    jp func_05_4547
    .assert $ <= $72A5

; One step ahead by direction, (dy, dx): up, right, down, left.
    .org $72C6
hop_step_offsets:
    .db -8, 0, 5, 8, 8, 0, 5, -8
    .assert $ == $72CE
