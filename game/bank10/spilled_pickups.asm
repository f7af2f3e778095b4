; The pick-ups the second character spills (ids 0x14 and 0x15, sub_id =
; the kind): they hop off in a random direction, settle, and are then
; collected by the controlled character, caught and carried by a player-side
; record, or gathered back by the second character, which flies them to
; itself and waits for them.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A: 1 caught, 2 collected.
    .org $4D76
func_10_4d76:
    ld e, secondary_object + obj_state
    jr z, spilled_pickup_states
    dec a
    jp nz, spilled_pickup_collect
    ; Caught, in any state: a new catcher is taken on this frame.
    ld h, d
    ld l, secondary_object + obj_sub_id
    set 7, [hl]
    ld l, secondary_object + obj_state
    ld [hl], 3
    inc l
    ld [hl], 0
spilled_pickup_states:
    ld a, [de]
    rst $00
    .dw spilled_pickup_start, spilled_pickup_hop, func_21e0, spilled_pickup_caught
    .dw spilled_pickup_gathered

; A random hop: its speed from the high nibble, its lift from bits 1-3.
spilled_pickup_start:
    ld a, 1
    ld [de], a
    ld h, d
    ld l, secondary_object + obj_radius_y
    ld a, 6
    ld [hl+], a
    ld [hl], a
    call func_041a
    ld b, a
    swap a
    and 7
    ld hl, pickup_hop_speeds
    rst $10
    ld a, [hl]
    ld e, secondary_object + obj_speed
    ld [de], a
    ld a, b
    rrca
    and 7
    ld hl, pickup_hop_lifts
    rst $18
    ld a, [hl+]
    ld c, a
    ld b, [hl]
    call func_2358
    call func_041a
    and $1F
    ld e, secondary_object + obj_angle
    ld [de], a
    call func_10_4f23
    jp func_1e0c
    .assert $ <= $4DCE

    .org $4DCE
pickup_hop_speeds:
    .db $14, $1E, $28, $32, $3C, $46, $50, $5A
    .assert $ == $4DD6
pickup_hop_lifts:
    .dw $FE80, $FE40, $FE00, $FDC0, $FD80, $FD40, $FD00, $FCC0
    .assert $ == $4DE6

; Out of the collision pass until the bounce has died out.
spilled_pickup_hop:
    call func_1fdb
    call func_10_4f66
    ld c, $20
    call func_232b
    jr nc, .ground
    ld h, d
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_state
    ld [hl], 2
.ground:
    jp func_21e0

; Carried on the catcher, which is known by its id from the first frame;
; the controlled character's touch still collects it.
spilled_pickup_caught:
    inc e
    ld a, [de]
    and a
    jr nz, .follow
    inc a
    ld [de], a
    ld e, secondary_object + obj_z
    xor a
    ld [de], a
    inc a
    call func_211e
    ld a, [hl]
    ld e, secondary_object + obj_local_30
    ld [de], a
    call func_1e15
.follow:
    call func_1c07
    jr c, spilled_pickup_collect
    xor a
    call func_211e
    ld a, [hl+]
    and a
    jr z, spilled_pickup_delete
    ld e, secondary_object + obj_local_30
    ld a, [de]
    cp [hl]
    jr nz, spilled_pickup_delete
    jp func_222f

; Flown to the second character at its level's speed (level 0: handed over
; where it lies), lifted, handed over, then held until it is let go.
spilled_pickup_gathered:
    inc e
    ld a, [de]
    rst $00
    .dw spilled_pickup_gather, spilled_pickup_approach, func_10_4e6f, spilled_pickup_held

spilled_pickup_gather:
    ld a, 1
    ld [de], a
    ld a, [second_character_record + obj_damage]
    dec a
    ld a, $28
    jr nz, .speed
    rrca
.speed:
    ld e, secondary_object + obj_speed
    ld [de], a
spilled_pickup_approach:
    ld a, [second_character_record + obj_damage]
    and a
    jr z, func_10_4e7b
    ld h, high(second_character_record)
    call func_10_4f92
    ret nz
    ld h, d
    ld l, secondary_object + obj_sub_state
    ld [hl], 2
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ld bc, $FFC0
    jp func_2358

; Held until the second character sets bit 7 of param.
spilled_pickup_held:
    ld e, secondary_object + obj_param
    ld a, [de]
    rla
    ret nc
spilled_pickup_delete:
    jp func_3eba

; Kind 0's effect is out; the event is marked.
spilled_pickup_effect_made:
    ld hl, character_event_flags
    set 7, [hl]
    jr spilled_pickup_delete
    .assert $ <= $4E6F

; A quarter pixel a frame, handed over once 10 pixels up.
    .org $4E6F
func_10_4e6f:
    ld c, 0
    call func_1f04
    ld h, d
    ld l, secondary_object + obj_z
    ld a, [hl]
    cp $F7
    ret nc
    .assert $ == $4E7B

; Handed over: the second character is told, and param no longer holds the
; kind.
func_10_4e7b:
    ld a, 1
    ld [second_character_record + obj_damage_taken], a
    ld h, d
    ld l, secondary_object + obj_sub_state
    ld [hl], 3
    ld l, secondary_object + obj_param
    ld [hl], 0
    ret

; Points to the second character's tally, then the kind's reward. Without a
; free record for kind 0's effect all is tried again later, the points too.
spilled_pickup_collect:
    ld a, [freeze_flags]
    rrca
    jr c, spilled_pickup_done
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and $7F
    ld c, a
    ld hl, pickup_points_table
    rst $10
    ld a, [hl]
    ld hl, second_character_record + obj_collision_result
    add a, [hl]
    ld [hl], a
    ld a, c
    and a
    jr nz, spilled_pickup_reward
    ld bc, $2B02
    call func_271b
    jr nz, spilled_pickup_done
    set 3, l                ; from param to y
    ld a, [first_character_record + obj_y]
    ld [hl+], a
    inc l
    ld a, [first_character_record + obj_x]
    ld [hl], a
    jr spilled_pickup_effect_made

; The raised parameter with item 0x26 equipped, or with the row's
; alternative item.
spilled_pickup_reward:
    ld hl, pickup_reward_table
    add a, a
    rst $18
    ld b, [hl]
    inc hl
    ld a, $26
    call func_236b
    jr z, .raised
    ld a, [hl]
    call func_236b
    jr nz, .plain
    inc a
    jr z, .plain
.raised:
    inc hl
.plain:
    inc hl
    ld c, [hl]
    ld a, b
    cp $2D
    call z, func_17b9
    .assert $ == $4ED9

; Item A with parameter C.
func_10_4ed9:
    cp $2F
    jr nz, spilled_pickup_give
    ld a, $5E
    call func_0c74
    ld a, b
spilled_pickup_give:
    call func_16eb
    jp func_3eba
    .assert $ <= $4EEA

    .org $4EEA
spilled_pickup_done:
    ret
    .assert $ == $4EEB

; (item, alternative item or 0xFF, parameter, raised parameter) by kind;
; row 0 is never read.
pickup_reward_table:
    .db $2B, $FF, $01, $01
    .db $34, $FF, $01, $01
    .db $2D, $FF, $01, $01
    .db $2D, $FF, $02, $02
    .db $2F, $FF, $01, $01
    .db $20, $FF, $05, $0A
    .db $21, $FF, $05, $0A
    .db $22, $FF, $05, $0A
    .db $23, $FF, $05, $0A
    .db $24, $FF, $05, $0A
    .db $03, $FF, $04, $08
    .db $29, $25, $04, $08
    .db $28, $24, $03, $04
    .db $28, $24, $01, $02
    .assert $ == $4F23

; The look of the kind in sub_id, all of its bits.
func_10_4f23:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld c, a
    ld hl, spilled_pickup_look_table
    rst $18
    ld a, c
    rst $10
    ld e, secondary_object + obj_tile_base
    ld a, [de]
    add a, [hl]
    inc hl
    ld [de], a
    ld a, [hl+]
    dec e
    ld [de], a
    dec e
    ld [de], a
    ld a, [hl]
    jp func_28cf
    .assert $ == $4F3C

; (tile offset, attributes, animation) by kind.
spilled_pickup_look_table:
    .db $10, $02, $10
    .db $0A, $01, $00
    .db $08, $00, $00
    .db $08, $00, $00
    .db $00, $02, $0F
    .db $12, $02, $05
    .db $14, $03, $06
    .db $16, $01, $07
    .db $18, $01, $08
    .db $1A, $00, $08
    .db $10, $04, $04
    .db $02, $05, $01
    .db $06, $05, $03
    .db $04, $00, $02
    .assert $ == $4F66

; y into 0x20-0x78 and x into 0x08-0x98; a byte of 0xF0 or more is off the
; low edge.
func_10_4f66:
    ld h, d
    ld l, secondary_object + obj_y
    ld bc, $2078
    call spilled_pickup_clamp
    ld l, secondary_object + obj_x
    ld bc, $0898
spilled_pickup_clamp:
    ld a, [hl]
    cp $F0
    jr c, .low
    xor a
.low:
    cp b
    jr nc, .high
    ld a, b
    jr .store
.high:
    cp c
    jr c, .store
    ld a, c
.store:
    ld [hl], a
    ret
    .assert $ <= $4F92

; One frame toward the y and x of the record at page H, offset 0: Z once
; there.
    .org $4F92
func_10_4f92:
    ld l, obj_y
    ld b, [hl]
    ld l, obj_x
    ld c, [hl]
    push bc
    call func_1e62
    ld e, secondary_object + obj_angle
    ld [de], a
    call func_1fdb
    pop bc
    ld e, secondary_object + obj_y
    ld a, [de]
    cp b
    ret nz
    ld e, secondary_object + obj_x
    ld a, [de]
    cp c
    ret
    .assert $ == $4FAD

; Points to the second character's tally by kind; the last byte is no
; kind's.
pickup_points_table:
    .db $3C, $0F, $0A, $08, $06, $05, $05, $05, $05, $05, $04, $03, $02, $01, $00
    .assert $ == $4FBC
