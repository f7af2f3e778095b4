; The collision pass: every hittable and secondary record that takes part is
; tested against the player-side records of pages D6-DD, the attack box in
; front of the controlled character and the controlled character itself;
; the first contact picks its reaction from the tested record's row and the
; touching type. Scratch while a record is tested: hram_temp + 0 the angle,
; + 2/+ 3 the touching x and y, + 4/+ 5 the tested x and y, + 6 the touching
; type, + 7 the tested z, + 8/+ 9 the address of the tested type's mask.
    .include "shared_names.inc"
    .bank 7

contact_angle   equ hram_temp
touching_x      equ hram_temp + 2
touching_y      equ hram_temp + 3
tested_x        equ hram_temp + 4
tested_y        equ hram_temp + 5
touching_type   equ hram_temp + 6
tested_z        equ hram_temp + 7
tested_mask     equ hram_temp + 8

    .org $41B9
func_07_41b9:
    ld a, [first_character_record + obj_direction]
    add a
    add a
    ld hl, front_attack_box_table
    rst $10
    ld de, front_attack_box
    ld a, [first_character_record + obj_y]
    add [hl]
    ld [de], a
    inc hl
    inc de
    ld a, [first_character_record + obj_x]
    add [hl]
    ld [de], a
    inc hl
    inc de
    ld a, [hl+]
    ld [de], a
    inc de
    ld a, [hl]
    ld [de], a
    ld a, hittable_object
    ldh [active_object_class], a
    ld a, high(object_records)
.hittable:
    ld d, a
    ldh [active_object_page], a
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    add a
    jr c, .next_hittable    ; already hit this frame
    ld e, hittable_object + obj_collision_flags
    ld a, [de]
    bit 7, a
    call nz, func_07_4233
.next_hittable:
    ldh a, [active_object_page]
    inc a
    cp high(object_records) + $10
    jr nz, .hittable
    ld a, secondary_object
    ldh [active_object_class], a
    ld a, high(object_records)
.secondary:
    ld d, a
    ldh [active_object_page], a
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    add a
    jr c, .next_secondary
    inc e                   ; invincible_counter
    ld a, [de]
    and a
    jr nz, .next_secondary
    ld e, secondary_object + obj_collision_flags
    ld a, [de]
    add a
    call c, func_07_4229
.next_secondary:
    ldh a, [active_object_page]
    inc a
    cp high(object_records) + $10
    jr nz, .secondary
    ret
    .assert $ == $4219

; By the controlled character's direction: dy, dx, radius_y, radius_x.
front_attack_box_table:
    .db $F9, $01, $01, $06
    .db $00, $06, $07, $01
    .db $06, $FF, $01, $06
    .db $00, $F9, $07, $01
    .assert $ == $4229

; Test the secondary record on page D.
func_07_4229:
    ld e, secondary_object + obj_collision_flags
    ld a, [de]
    and $7F
    ld hl, secondary_type_masks
    jr func_07_4233.common
    .assert $ <= $4233

    .org $4233
; Test the hittable record on page D, A = its collision_flags.
func_07_4233:
    ld hl, hittable_type_masks
    and $7F
    .assert $ == $4238
.common:
    add a
    rst $18                 ; the type's mask
    ld a, l
    ldh [tested_mask], a
    ld a, h
    ldh [tested_mask + 1], a
    ldh a, [active_object_class]
    add obj_y
    ld e, a
    ld a, [de]
    ldh [tested_y], a
    inc e
    inc e
    ld a, [de]
    ldh [tested_x], a
    inc e
    inc e
    ld a, [de]
    ldh [tested_z], a
    ldh a, [active_object_class]
    add obj_invincible_counter
    ld e, a
    ld a, [de]
    and a
    jr nz, .controlled_side
    ld h, $D6
.candidate:
    ld l, player_object + obj_collision_flags
    ld a, [hl]
    bit 7, a
    jr z, .next
    and $7F
    ldh [touching_type], a
    call .mask
    jr z, .next
    ldh a, [touching_type]
    cp $17
    ld bc, $070E            ; height window 7 up, 14 wide
    jr nz, .height
    ld l, player_object + obj_radius_y
    ld a, [hl]
    ld b, a
    add a
    ld c, a
.height:
    ld l, player_object + obj_z
    ldh a, [tested_z]
    sub [hl]
    add b
    cp c
    jr nc, .next
    ld l, player_object + obj_y
    ld b, [hl]
    ld l, player_object + obj_x
    ld c, [hl]
    ld l, player_object + obj_radius_y
    ldh a, [active_object_class]
    add obj_radius_y
    ld e, a
    call func_1bca
    jp c, func_07_4329
.next:
    inc h
    ld a, h
    cp $DE
    jr nz, .candidate
.controlled_side:
    call func_1ce6
    ret nc
    ld hl, first_character_record + obj_z
    ldh a, [tested_z]
    sub [hl]
    add $07
    cp $0E
    ret nc
    ld a, [front_attack_type]
    and a
    jr z, .frozen
    ldh [touching_type], a
    call .mask
    jr z, .frozen
    ld hl, front_attack_box
    ld b, [hl]
    inc hl
    ld c, [hl]
    inc hl
    ldh a, [active_object_class]
    add obj_radius_y
    ld e, a
    call func_1bca
    jr nc, .frozen
    ld hl, first_character_record
    jp func_07_4329
.frozen:
    ldh a, [active_object_class]
    add obj_freeze_counter
    ld e, a
    ld a, [de]
    and a
    ret nz
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_collision_flags
    ld a, [hl]
    and $7F
    ldh [touching_type], a
    call .mask
    ret z
    ld l, player_object + obj_y
    ld b, [hl]
    ld l, player_object + obj_x
    ld c, [hl]
    ld l, player_object + obj_radius_y
    ldh a, [active_object_class]
    add obj_radius_y
    ld e, a
    call func_1bca
    ret nc
    jp func_07_4329
; NZ when the touching type is in the tested record's mask; HL kept.
.mask:
    push hl
    ldh a, [tested_mask]
    ld l, a
    ldh a, [tested_mask + 1]
    ld h, a
    ldh a, [touching_type]
    call func_07_4313
    pop hl
    ret
    .assert $ <= $4313

    .org $4313
; A = bit A (0-31) of the 4-byte mask at HL, Z when clear; C = its byte,
; B = 0, HL = its entry of bit_mask_table; DE kept.
func_07_4313:
    ld b, a
    .inside $4315
    and $F8
    rrca
    rrca
    rrca
    rst $10
    ld a, b
    .inside $431C
    and $07
    ld c, [hl]
    ld hl, $00F8
    rst $10
    ld a, [hl]
    and c
    ld b, $00
    ret
    .assert $ <= $4329

    .org $4329
; The contact of the tested record on page D with the record HL lies in:
; the angle toward it (toward D000 for page D6), then the reaction by row
; and touching type, with BC = the touching record.
func_07_4329:
    ld a, l
    and $C0
    ld l, a
    push hl
    ld a, h
    cp $D6
    jr nz, .touching_point
    ld hl, first_character_record + obj_y
    ld b, [hl]
    ld l, obj_x
    ld c, [hl]
    jr .angle
.touching_point:
    ldh a, [touching_y]
    ld b, a
    ldh a, [touching_x]
    ld c, a
.angle:
    call func_1e6f
    ldh [contact_angle], a
    ldh a, [active_object_class]
    add obj_collision_reaction_row
    ld e, a
    ld a, [de]
    add a
    ld hl, $6A90            ; collision_reaction_table, 32 bytes a row
    call func_01ac          ; BC = 16 x A
    add hl, bc
    ldh a, [touching_type]
    rst $10
    ld a, [hl]
    pop bc
    rst $00
    .assert $ == $435B

; The tested record's mask by its type: bit t & 7 of byte t >> 3 set = it
; reacts to touching type t. A secondary record's type is its id. The
; listing gives the entries below; the others are the game's data, brought
; by tests.
    .org $6740
hittable_type_masks:        ; types 0x00-0x7F
    .db $00, $00, $00, $00  ; 0x00
    .db $FF, $0F, $F0, $FE  ; 0x01
    .org $675C
    .db $00, $00, $60, $7C  ; 0x07
    .org $6798
    .db $0F, $00, $00, $00  ; 0x16
    .org $67E0
    .db $F0, $BF, $F0, $7F  ; 0x28
    .db $01, $00, $00, $00  ; 0x29
    .db $FF, $32, $70, $7E  ; 0x2A
    .org $6814
    .db $F1, $BF, $F0, $7F  ; 0x35
    .org $688C
    .db $FF, $FF, $FF, $FF  ; 0x53
    .org $68C0
    .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00 ; 0x60-0x63
    .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00 ; 0x64-0x67
    .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00 ; 0x68-0x6B
    .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00 ; 0x6C-0x6F
    .assert $ == $6900

    .org $6940
secondary_type_masks:       ; types 0x00-0x53
    .org $6944
    .db $F0, $3F, $60, $00  ; 0x01
    .db $00, $00, $00, $00  ; 0x02
    .db $F0, $3F, $F0, $7E  ; 0x03
    .db $00, $00, $00, $00  ; 0x04
    .db $F0, $3F, $70, $7C  ; 0x05
    .db $00, $00, $00, $08  ; 0x06
    .db $00, $00, $00, $00  ; 0x07
    .db $00, $00, $00, $00  ; 0x08
    .db $00, $00, $00, $00  ; 0x09
    .org $696C
    .db $F0, $3F, $F0, $7E  ; 0x0B
    .org $6974
    .db $00, $00, $00, $FC  ; 0x0D
    .org $697C
    .db $F0, $01, $80, $00  ; 0x0F
    .db $F1, $3F, $60, $00  ; 0x10
    .org $698C
    .db $00, $00, $00, $FC  ; 0x13
    .db $F1, $3F, $60, $00  ; 0x14
    .db $F1, $3F, $60, $00  ; 0x15
    .db $00, $00, $80, $08  ; 0x16
    .org $69A0
    .db $FF, $11, $00, $00  ; 0x18
    .org $69D0
    .db $0F, $00, $00, $00  ; 0x24
    .org $69D8
    .db $09, $00, $00, $01  ; 0x26
    .org $69E0
    .db $F1, $3F, $60, $00  ; 0x28
    .org $6A40
    .db $0D, $00, $00, $00  ; 0x40
    .db $09, $00, $00, $00  ; 0x41
    .db $0D, $00, $00, $00  ; 0x42
    .db $09, $00, $00, $00  ; 0x43
    .db $09, $00, $00, $00  ; 0x44
    .db $09, $00, $00, $00  ; 0x45
    .assert $ == $6A58
