; The projectile of id 0x27, and the second pass of the records that an
; item-use record keeps on the controlled character: the maker check, the
; sweeps that turn the maker's animation into a box, a pose and a tile
; strike, the follow handlers, and the damage rule.
    .include "shared_names.inc"
    .bank 7

; Id 0x27: its state dispatch runs in the interpreter.
    .org $5CE5
object27_update:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_07_5ced, func_07_5d1d
    .assert $ == $5CED
func_07_5ced:
    ld hl, object27_start_offset_table
    call func_07_4a1e
    call func_07_497b
    call func_23a5
    ld l, player_object + obj_speed
    ld [hl], $78
    ld e, player_object + obj_direction
    ld a, [de]
    ld b, a
    add a, a
    add a, a
    add a, a
    inc e
    ld [de], a                  ; angle
    ld a, b
    jp object27_start_tail
    .assert $ <= $5D11
    .org $5D11
; (dy, dx, dz) from the character by direction.
object27_start_offset_table:
    .db -11, -4, 0,   0, 12, 0,   10, 3, 0,   0, -13, 0
    .assert $ == $5D1D

; Flies until a collision, a tile that stops it or the screen's edge.
func_07_5d1d:
    call func_07_49b0
    jr nz, .impact
    call func_1fdb
    call func_14b5
    jr nc, .flash
    call func_07_4b7d
    jr nz, .impact
.flash:
    ld a, [frame_tick]
    and 3
    jr nz, .screen
    ld h, d
    ld l, player_object + obj_attributes_base
    ld a, [hl]
    xor 1
    ld [hl+], a
    ld [hl], a
.screen:
    call func_2142
    ret c
    jp func_2c29
.impact:
    ld bc, $0781
    call func_24b1
    jp func_2c29
    .assert $ <= $5D4E

; The sweep of ids 0x04, 0x05 and 0x07 (A = id, H = the maker's page): the
; strike the maker asks for with bit 6 (id 0x07 leaves it), then the pose
; and the box by the position in bits 0-4.
    .org $5D4E
func_07_5d4e:
    ld l, player_object + obj_anim_param
    cp $07
    jr z, .position
    bit 6, [hl]
    jr z, .position
    res 6, [hl]
    ld a, [hl]
    bit 4, a
    jr z, .ahead
    and 7
    jr .strike
.ahead:
    ld a, [first_character_record + obj_direction]
    add a, a
.strike:
    push hl
    call func_07_5f12
    pop hl
.position:
    ld a, [hl]
    and $1F
    ld c, $10
    cp c
    jr nc, .pose                ; a turn: the position itself
    srl a
    ld b, a
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    add a, b
    ld c, 0
.pose:
    jp side_sweep_pose
    .assert $ <= $5D92

    .org $5D92
; High nibble the box entry, low three bits the animation.
swing_pose_table:
    .db $02, $41, $80, $C0, $10, $51, $92, $D2
    .db $26, $65, $A4, $E4, $30, $77, $B6, $F6
    .db $00, $11, $22, $33, $44, $55, $66, $77
    .assert $ == $5DAA

; The sweep of id 0x0C (H = the maker's page): a direction by the phase in
; bits 1-3, its strike on request, its pose.
func_07_5daa:
    ld l, player_object + obj_anim_param
    ld a, [hl]
    and $0E
    rrca
    ld b, a
    ld a, [first_character_record + obj_direction]
    cp 1
    ld a, b
    jr z, .direction
    ld a, [first_character_record + obj_direction]
    inc a
    add a, a
    sub b
    and 7
.direction:
    ld c, a
    bit 6, [hl]
    jr z, .pose
    res 6, [hl]
    push bc
    ld a, 2
    call func_07_5f1c
    pop bc
.pose:
    ld a, c
side_pose_a:
    ld e, player_object + obj_local_30
    ld [de], a
    jp func_07_49ca             ; start animation A
    .assert $ <= $5DDB

    .org $5DDB
; Id 0x08: on the character, two pictures a facing every two frames.
func_07_5ddb:
    call func_07_4b6e
    jp nz, func_2c29
    ld hl, first_character_record + obj_y
    call func_222f
    ld a, [first_character_record + obj_direction]
    add a, a
    ld b, a
    ld a, [frame_tick]
    and 2
    rrca
    add a, b
    jp side_pose_a
    .assert $ <= $5DF6

    .org $5DF6
; Id 0x13: on the character, a picture by its facing.
func_07_5df6:
    call func_07_4b6e
    jp nz, func_2c29
    ld hl, first_character_record + obj_y
    call func_222f
    ld a, [first_character_record + obj_direction]
    jp side_pose_a
    .assert $ <= $5E0B

    .org $5E0B
; Id 0x1E: the box by direction and the maker's phase; no pose, no damage.
func_07_5e0b:
    call func_07_4b6e
    jp nz, func_2c29
    ld l, player_object + obj_anim_param
    ld a, [hl]
    and 6
    add a, a
    ld b, a
    ld a, [first_character_record + obj_direction]
    add a, b
    ld e, player_object + obj_local_30
    ld [de], a
    ld hl, side_box_table
    jr func_07_5e58
    .assert $ <= $5E24

    .org $5E2E
; Id 0x0C.
func_07_5e2e:
    call func_07_4b6e
    jp nz, func_2c29
    call func_07_5daa
    ld e, player_object + obj_local_30
    ld a, [de]
    ld hl, side_box_table_0c
    call func_07_5e58
    jp func_07_5fb7
    .assert $ == $5E43

; Ids 0x04, 0x05 and 0x07.
func_07_5e43:
    call func_07_4b6e
    jp nz, func_2c29
    call func_07_5d4e
    ld e, player_object + obj_local_30
    ld a, [de]
    ld hl, side_box_table
    call func_07_5e58
    jp func_07_5fb7
    .assert $ == $5E58

; The damage for the collision pass from local_3a: the item record's
; local_3a added when it has one, else the equipped item's rule; never
; less than one point.
    .org $5FB7
func_07_5fb7:
    ld e, player_object + obj_local_3a
    ld a, [de]
    ld b, a
    ld a, [item_use_records + obj_local_3a]
    and a
    jr z, .item
    add a, b
    jr .sign
.item:
    ld a, [equipped_item]
    ld e, a
    ld hl, side_damage_item_table
    call func_1dc4
    jr nc, .other
    add a, b
    jr .sign
.other:
    ld a, e
    cp $07
    jr nz, .nine
    ld a, b
    add a, a
    jr .sign
.nine:
    cp $09
    jr nz, .ten
    call .half
    add a, b
    jr .sign
.ten:
    cp $0A
    ld a, b
    jr nz, .sign
    call .half
.sign:
    bit 7, a
    jr nz, .store
    ld a, $FF
.store:
    ld e, player_object + obj_damage
    ld [de], a
    ret
; Half of B, toward zero for a negative B.
.half:
    ld a, b
    cpl
    inc a
    sra a
    cpl
    inc a
    ret
    .assert $ <= $6003

    .org $6003
; (equipped item, addend), ending with 0.
side_damage_item_table:
    .db $01, -1, $02, -2, $03, -3, $04, 1, $05, 1, $06, 1, $00
    .assert $ == $6010

; The start of id 0x27 after its angle: the pose by its direction, drawn
; with priority 1, its sound. In the free room at the end of the bank.
    .org $7FB0
object27_start_tail:
    call func_07_49ca
    call func_1e1e
    ld a, $5D
    jp func_0c74

; The pose and box entry of a sweep: C added to the entry of index A.
side_sweep_pose:
    ld hl, swing_pose_table
    rst $10
    ld a, [hl]
    ld b, a
    swap a
    and $0F
    add a, c
    ld e, player_object + obj_local_30
    ld [de], a
    ld a, b
    and 7
    jp func_07_49ca
