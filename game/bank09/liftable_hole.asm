; Id 0x68, a solid object the character can lift and throw: at rest on a
; listed ground tile it vanishes, and into a hole it falls through, taking
; the character one floor down, once per room.
    .include "shared_names.inc"
    .bank $09

    .org $5804
func_09_5804:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_09_5810, func_09_581e, func_09_585a, func_09_5894
    .assert $ == $5810
func_09_5810:
    call func_239b
    call func_15e9
    ld a, 6
    call func_248d
    jp func_1e03
    .assert $ == $581E

func_09_581e:
    ld c, $20
    call func_1f04
    ld a, [player_airborne]
    and a
    jr nz, .carry
    ld a, [controlled_object_page]
    rrca
    jr c, .carry
    call func_22c9
.carry:
    call func_2b75
; Also the end of a throw.
hole_ground_test:
    call func_21cb
    ret nc
    bit 6, a
    jr nz, .hole
    dec a
    jp z, func_21f3
    jp func_21ee
; Once the room is marked a hole only swallows the object.
.hole:
    call func_1956
    bit 6, a
    jp nz, func_21ee
    call func_1e39
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 3
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    jr hole_effect
    .assert $ == $585A

func_09_585a:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_09_5866, func_09_5870, func_09_5871, func_09_5886
    .assert $ == $5866
func_09_5866:
    call func_23a0
    xor a
    ld [carried_object], a
    jp func_1e1e
    .assert $ == $5870
func_09_5870:
    ret
    .assert $ == $5871
; Thrown: the ground test waits until it is down again.
func_09_5871:
    call func_215d
    jp nc, func_3ad9
    call func_1dfa
    ld h, d
    ld l, scripted_object + obj_enabled
    res 1, [hl]
    ld e, scripted_object + obj_z
    ld a, [de]
    and a
    ret nz
    jr hole_ground_test
    .assert $ == $5886
func_09_5886:
    ld h, d
    ld l, scripted_object + obj_enabled
    res 1, [hl]
    xor a
    ld l, scripted_object + obj_sub_state
    ld [hl-], a
    inc a
    ld [hl], a
    jp func_1e27
    .assert $ == $5894

; Only the first character, standing and not defeated, is taken down.
func_09_5894:
    call func_2387
    ret nz
    ld a, [first_character_record + obj_state]
    dec a
    jr nz, hole_gone
    ld a, [player_defeated]
    and a
    jr nz, hole_gone
    ld a, [controlled_object_page]
    cp high(first_character_record)
    jr nz, hole_gone
    call func_2af0
    ld a, $80
    ld [cutscene_active], a
    ld hl, warp_check_disable
    ld [hl+], a
    ld [hl], a
    call func_1956
    set 6, [hl]
    call func_09_58e4
    ld hl, section_floor
    dec [hl]
    call func_2d65
    ld [warp_dest_room], a
    ld hl, warp_dest_group
    ld [hl], $85
    ld l, low(warp_transition)
    ld [hl], $0F
    ld l, low(warp_pending)
    ld [hl], 3
    jr hole_gone
hole_effect:
    ld b, $0F
    jp func_24af
hole_gone:
    jp func_3ad9
    .assert $ <= $58E4

    .org $58E4
; The cell the character comes back to upstairs, and the landing cell.
func_09_58e4:
    call func_1432
    ld c, l
    ld a, [player_tile]
    cp $D0
    ld a, [player_tile_position]
    jr nz, hole_jump
    ld a, c
    sub $10
    call func_09_5907
    jr z, hole_free
    ld a, c
    inc a
    call func_09_5907
    jr z, hole_free
; Neither free: the cell below, untested.
    ld a, c
    add a, $10
    jr hole_jump
    .assert $ <= $5907

    .org $5907
func_09_5907:
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    ret
hole_free:
    ld a, l
hole_jump:
    jp hole_store
    .assert $ <= $5911

    .org $7F69
; A = the return cell, C = the landing cell. In free room: the rooms of the
; cell routines are full.
hole_store:
    ld [room_vars + $10], a
    ld a, [room_index]
    cp $7F
    ld a, c
    jr nz, .landing
    ld a, $27
.landing:
    ld [warp_dest_position], a
    ret
    .assert $ <= $7F7A
