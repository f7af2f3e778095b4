; Id 0x16, the thrown object of page DC: a lifted room tile, carried above
; the controlled character and thrown, or an invisible proxy that carries
; a thrown record of another kind along. Both fly, fall and bounce; a tile
; breaks into the object its reaction byte names (tile 0xD7 bounces and
; vanishes instead). The flight step and the bounce serve id 3 as well.
    .include "shared_names.inc"
    .bank 7

    .org $6048
func_07_6048:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $604C
object16_state_table:
    .dw func_07_6054, func_07_606c, func_07_606c, func_07_60ae

; The set-up: held (enabled bit 1). A tile, 0xD7 too, takes the look of
; its room tile and waits to be thrown; a proxy is thrown at once.
func_07_6054:
    call func_07_497b
    ld h, d
    ld l, player_object + obj_enabled
    set 1, [hl]
    call func_07_6109
    jr nc, func_07_606c.proxy   ; no carry: sub_id 0 alone
    call func_07_6010       ; A = the tile
    ld h, d
    ld l, player_object + obj_state
    ld [hl], $02
    jp func_1df1
    .assert $ == $606C

; Carried until let go or thrown; then a box of 6 and the launch.
func_07_606c:
    ld h, d
    ld l, player_object + obj_sub_state
    ld a, [hl]
    and a
    ret z
    ld a, $06
    ld l, player_object + obj_radius_y
    ld [hl+], a
    ld [hl], a
.collides:
    ld h, d
    ld l, player_object + obj_collision_flags
    set 7, [hl]
.launch:
    call func_07_614f
    ld a, $03
    call func_29c5
    jr func_07_60ae
; A proxy takes the box of what it carries when that is a record the
; collision pass tests (page D1's character, or another class).
.proxy:
    call func_07_6112
    ld a, h
    cp high(second_character_record)
    jr z, .takes
    ld a, l
    and $C0
    jr z, .launch
.takes:
    ld a, l
    and $C0
    ld b, a
    or obj_angle
    ld l, a
    ld e, player_object + obj_angle
    ld a, [de]
    ld [hl], a
    ld a, b
    or obj_radius_y
    ld l, a
    ld a, [hl+]
    ld e, player_object + obj_radius_y
    ld [de], a
    ld a, [hl]
    inc e
    ld [de], a
    jr .collides
    .assert $ <= $60AE

    .org $60AE
; In flight: sideways, then down under its gravity; on landing a tile
; breaks and tile 0xD7 or a proxy bounces. A proxy drags its record along.
func_07_60ae:
    call func_07_6112
    call func_07_61a5
    jr z, .break
    ld e, player_object + obj_local_39
    ld a, [de]
    ld c, a
    call func_07_4a8d
    jr nc, .airborne
    call func_07_6109
    jr nz, .break
    jr nc, .bounce
    call func_21e0          ; tile 0xD7 on a hazard: its effect instead
    ret c
.bounce:
    call func_07_6220
    jr c, .over
.airborne:
    call func_07_6109
    ret c                   ; a tile
    ld a, obj_y
    call func_2122
    jp func_21fd
.break:
    call func_21e0
    ret c
    ld e, $06
    ld hl, $47BB            ; 06:47BB the object of param
    call func_008a
    jp func_2c29
.over:
    call func_07_6109
    jr nc, .let_go
    call func_24ad
    jp func_2c29
.let_go:
    ld h, d
    ld l, player_object + obj_related_object2
    ld a, [hl+]
    ld h, [hl]
    add a, obj_sub_state
    ld l, a
    ld [hl], $03
    jp func_2c29
    .assert $ <= $6109

    .org $6109
; A = sub_id: Z, no carry for a proxy (0); Z, carry for tile 0xD7; NZ,
; carry for any other tile.
func_07_6109:
    ld e, player_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    cp $D7
    scf
    ret
    .assert $ == $6112

; Is the record still in play? A proxy's record must be the one thrown
; (see .thrown), and held and thrown (state 2, sub_state below 3): carry,
; HL = its sub_state. A tile must be inside the room's bounds: HL = our
; sub_state. Otherwise the record is deleted and the handler ends.
func_07_6112:
    call func_07_6109
    jr c, .tile
    ld h, d
    ld l, player_object + obj_related_object2
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call .thrown
    jr nz, .gone
    set 2, l                ; state
    ld a, [hl+]
    cp $02
    jr nz, .gone
    ld a, [hl]
    cp $03
    ret c
    jr .gone
.tile:
    call func_215d
    ld h, d
    ld l, player_object + obj_sub_state
    ret c
.gone:
    pop hl
    jp func_2c29
    .assert $ <= $613A

    .org $613A
; The flight step of id 3: held on sticky ground, launched the first time.
func_07_613a:
    ld h, d
    ld l, player_object + obj_local_3b
    bit 0, [hl]
    jr z, .launched
    ld l, player_object + obj_speed
    ld [hl], $00
.launched:
    ld l, player_object + obj_local_37
    bit 0, [hl]
    call z, func_07_614f
    jp func_07_61a5
    .assert $ == $614F

; The launch: a pixel the way the character faces, off the hand, and the
; speeds of the kind of thing thrown (faster with item 0x12); let go
; without a throw it only falls.
func_07_614f:
    call func_07_49aa
    ld a, [first_character_record + obj_direction]
    ld hl, throw_step_table
    rst $10
    ld e, player_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc hl
    ld e, player_object + obj_x
    ld a, [de]
    add a, [hl]
    ld [de], a
    ld h, d
    ld l, player_object + obj_enabled
    res 1, [hl]
    ld l, player_object + obj_local_37
    set 0, [hl]
    ld l, player_object + obj_local_38
    ld a, [hl]
    and $F0
    rrca
    rrca                    ; 4 bytes a kind
    ld hl, throw_launch_table
    rst $10
    ld a, [hl+]
    ld e, player_object + obj_local_39
    ld [de], a
    ld e, player_object + obj_angle
    ld a, [de]
    rlca
    jr c, .dropped
    ld a, [hl+]
    ld e, player_object + obj_speed_z
    ld [de], a
    inc e
    ld a, $FF
    ld [de], a
    ld a, $12
    call func_236b
    ld a, [hl+]
    jr nz, .speed
    ld a, [hl]
.speed:
    ld e, player_object + obj_speed
    ld [de], a
    ret
.dropped:
    ld bc, $0000
    call func_2358
    xor a
    jr .speed
    .assert $ <= $61A0

    .org $61A0
; Read in overlapping pairs (dy, dx) by direction.
throw_step_table:
    .db $FF, $00, $01, $00, $FF
    .assert $ == $61A5

; Sideways: a wall ahead breaks a tile (Z, A = 0, no move); a proxy or
; tile 0xD7 only stops going sideways. Where height lies in y it does not
; move straight up or down.
func_07_61a5:
    ld e, player_object + obj_local_38
    ld a, [de]
    sub $20
    cp $20
    jr nc, .ahead
    ld e, player_object + obj_angle
    ld a, [de]
    and $18                 ; 0xFF reads as left
    ld hl, throw_probe_table
    rst $10
    call .point
    jr c, .wall
    call .point
    jr c, .wall
    call .point
    jr c, .wall
    call .point
    jr c, .wall
    jr .move
.ahead:
    ld e, player_object + obj_angle
    ld a, [de]
    cp $FF
    jr z, .moved            ; let go: nothing
    and $18
    rrca
    rrca
    ld hl, front_probe_offsets
    rst $10
    ld e, player_object + obj_y
    ld a, [de]
    add a, [hl]
    cp $B0
    jr nc, .move            ; low in the room: no test
    call .point
    jr nc, .move
    call func_07_4b78
    jr z, .move
.wall:
    call func_07_6109
    jr nz, .breaks
    ld e, player_object + obj_angle
    ld a, $FF
    ld [de], a
.move:
    ld a, [room_properties]
    bit 5, a
    jr z, .go
    ld e, player_object + obj_angle
    ld a, [de]
    and $0F
    jr z, .moved
.go:
    call func_1fdb
.moved:
    or $FF
    ret
.breaks:
    xor a
    ret
; The point of the pair at HL into B, C, HL past it: carry when solid.
.point:
    ld e, player_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc hl
    ld e, player_object + obj_x
    ld a, [de]
    add a, [hl]
    ld c, a
    inc hl
    push hl
    call func_14bf
    pop hl
    ret
    .assert $ <= $6220

    .org $6220
; A bounce on landing: carry when it is over, else the next slower speed
; (Z when that is 0).
func_07_6220:
    ld a, $52
    call func_0c74
    call func_232f
    ret c
    ld e, player_object + obj_speed
    ld a, [de]
    ld e, a
    ld hl, bounce_speed_list
    call func_1dc4
    ld e, player_object + obj_speed
    ld [de], a
    and a
    ret
    .assert $ == $6238

; By angle AND 0x18: four probes (dy, dx).
throw_probe_table:
    .db $00, $00, $FA, $FA, $FA, $00, $FA, $05
    .db $00, $00, $FA, $05, $00, $05, $05, $05
    .db $00, $00, $05, $FB, $05, $00, $05, $05
    .db $00, $00, $FA, $FA, $00, $FA, $06, $FA
    .assert $ == $6258
; By local_38 >> 4: gravity, speed_z low byte, speed, speed with item 0x12.
throw_launch_table:
    .db $1C, $10, $3C, $64
    .db $20, $00, $14, $28
    .db $20, $00, $28, $3C
    .db $20, $00, $1E, $28
    .db $20, $E0, $32, $3C
    .db $20, $00, $14, $28
    .assert $ == $6270
; Speed, then the speed after a bounce: half, to a multiple of 5 below.
bounce_speed_list:
    .db $05, $00, $0A, $05, $0F, $05, $14, $0A, $19, $0A, $1E, $0F
    .db $23, $0F, $28, $14, $2D, $14, $32, $19, $37, $19, $3C, $1E
    .db $41, $1E, $46, $23, $4B, $23, $50, $28, $55, $28, $5A, $2D
    .db $5F, $2D, $64, $32, $69, $32, $6E, $37, $73, $37, $78, $3C
    .db $00
    .db $00                 ; read by nothing
    .assert $ == $62A2

; Z while the block (HL = its first byte, kept) still holds the record the
; throw handed us: enabled, with the id the throw kept in our local_30. The
; record can end in flight, and another be made there; every write through
; the link follows this test in the same run. In the free room past the
; reaction table.
    .org $7AE8
func_07_6112.thrown:
    ld a, [hl]
    cpl
    bit 0, a
    ret nz                  ; freed
    inc l
    ld e, player_object + obj_local_30
    ld a, [de]
    cp [hl]
    res 0, l
    ret
    .assert $ <= $7AF8
