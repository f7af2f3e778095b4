; Item-use ids 0x0E and 0x11: everything else held while the character
; keeps a long pose out of the collision pass, a record 0xA0 beside it every
; 32 runs, and at the pose's end a record 0x5F and everything let go.
    .include "shared_names.inc"
    .bank 6

    .org $4C83
func_06_4c83:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_4c8b, func_06_4cc4
    .assert $ == $4C8B

; State 0: nothing (and no sound) in the air, on ground types 1 and 2, in
; the item delay, beside another item-use record or for the second character.
func_06_4c8b:
    call func_06_5416
    jp nz, func_06_49e7
    ld a, [item_use_delay]
    and a
    jp nz, func_06_49e7
    .assert $ == $4C98
    call func_06_5422
    jp c, func_06_49e7
    .assert $ == $4C9E
    call func_06_52d0
    jp nz, func_06_49e7
    ld a, $80
    ld [player_frame_status], a
    ld a, $7E
    ld [freeze_flags], a
    call func_06_52e2
    call func_06_4d1c
    ld a, [hl]
    jr z, .sound
    add 3                   ; id 0x11
.sound:
    ld hl, item_0e_sound_table
    rst $10
    ld a, [hl]
    call func_0c74
    jr func_06_4cc4         ; and state 1 in this run
    .assert $ <= $4CC4

    .org $4CC4
; State 1: the pose; the runs counted down from 0, a record 0xA0 at every
; 32nd on the side bit 0 of the pose's param names.
func_06_4cc4:
    ld hl, first_character_record + obj_collision_flags
    res 7, [hl]
    call func_2391
    ld a, [hl]
    and $1F
    jr nz, .pose
    ld b, $FC
    ld l, player_object + obj_anim_param
    bit 0, [hl]
    ld c, $F8
    jr z, .side
    ld c, $08
.side:
    call func_041a
    and 1
    push de
    ld d, high(first_character_record)
    call func_2745
    pop de
.pose:
    call func_06_4414
    ld a, $FF
    ld [player_item_busy], a
    ld [player_attached_page], a
    ld a, [item_0e_variant]
    and a
    ld a, $40
    jr z, .mask
    ld a, $80
.mask:
    ld h, d
    ld l, player_object + obj_anim_param
    and [hl]
    ret z
; The end: back in the collision pass, a record 0x5F at this record's own
; position (nothing set it: 0 for a fresh record), all let go.
    ld hl, first_character_record + obj_collision_flags
    set 7, [hl]
    ld bc, $5F80
    call func_24b1
    xor a
    ld [freeze_flags], a
    ld [player_frame_status], a
    .assert $ == $4D15
    jp func_06_49e7
    .assert $ == $4D18

; The start sounds: item_0e_variant 0-3, 3 further for id 0x11.
item_0e_sound_table:
    .db $8B, $9D, $9E, $9F
    .assert $ == $4D1C

; HL = item_0e_variant, E = 0x01, A = the record's id; Z for id 0x0E.
func_06_4d1c:
    ld hl, item_0e_variant
    ld e, player_object + obj_id
    ld a, [de]
    cp $0E
    ret
    .assert $ == $4D25
