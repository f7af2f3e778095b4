; The two characters' animation frames: whenever a character's frame
; number changes, the new frame's tiles go by DMA to its own tile area of
; VRAM bank 1 and its sprite layout is set. The controlled character may
; wear an item-use record's pose, or a group of frames its state asks for.
; Of the frame and sprite tables by id (06:4447, 06:4497) the listing gives
; the words the notes give; the other ids' words are data that images bring.
    .include "shared_names.inc"
    .bank 6

; By id 0x00-0x13: the list of 3-byte frames [sprite number][graphics word].
; Given: ids 0, 1, 8, 9 and 0x13.
    .org $4447
object00_frame_table:
    .dw $5739, $5739        ; ids 0 and 1
    .org $4447 + 2 * $08
    .dw $5739, $5ED2        ; ids 8 and 9
    .org $4447 + 2 * $13
    .dw $5ED2               ; id 0x13: id 9's list
    .assert $ == $446F
; By id: the list of sprite layout words. Given: ids 0-9 and 0x13.
    .org $4497
object00_sprite_table:
    .dw $5D9E, $5D9E, $5D9E, $5D9E, $5D9E, $5D9E, $5D9E, $5D9E, $5D9E, $5D9E
    .org $4497 + 2 * $13
    .dw $5ED2               ; the address of id 9's frame list
    .assert $ == $44BF

    .org $44BF
; Once a frame, for D000 and then D100 while each is visible.
func_06_44bf:
    ld a, $FF
    ld [player_pose_direction], a
    ld a, [first_character_record + obj_draw_flags]
    rla
    jr nc, .second
    call func_06_4549
    ld a, [first_character_record + obj_id]
    ld hl, object00_direction_frame_start
    rst $10                 ; HL += A
    ld a, b
    cp [hl]
    jr c, .first
    ld hl, first_character_record + obj_direction
    add [hl]                ; a group of four, one per direction
.first:
    ld h, high(first_character_record)
    call .load
    .assert $ == $44E1
; A hidden second character ends the step.
.second:
    ld a, [second_character_record + obj_draw_flags]
    rla
    ret nc
    ld hl, second_character_record + obj_local_31
    ld a, [hl]
    .assert $ == $44EA
; Frame A of page H, unless it was the last one sent.
.load:
    ld l, player_object + obj_local_32
    cp [hl]
    ret z
    ld [hl], a
    call func_06_450c
    ret z
    ld e, player_object + obj_id
    ld a, [de]
    cp $0A
    ld de, $8701            ; VRAM bank 1
    jr c, .copy
    ld d, $86
.copy:
    jp func_0566
    .assert $ == $4502

; By the id of D000: frames from this number on come in groups of four.
object00_direction_frame_start:
    .db $54, $20, $00, $00, $00, $00, $00, $00, $40, $FF
    .assert $ == $450C

; Frame A of page H: the sprite layout set; the tiles to send, if any, in
; B (blocks - 1), C (bank), HL (source): NZ; Z when there are none. D = H.
func_06_450c:
    ld c, a
    ld b, 0
    ld d, h
    ld e, player_object + obj_id
    ld a, [de]
    ld hl, object00_frame_table
    rst $18                 ; HL += 2 x A
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc
    add hl, bc
    add hl, bc
    ld a, [hl+]             ; the sprite number
    push hl
    add a                   ; 8 bits
    ld c, a
    ld a, [de]
    ld hl, object00_sprite_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc
    ld a, [hl+]
    ld e, player_object + obj_sprite_layout_pointer
    ld [de], a
    inc e
    ld a, [hl]
    and $3F                 ; read from bank 0x12 at address OR 0x4000
    ld [de], a
    pop hl
    ld a, [hl+]             ; the graphics word
    ld e, a
    or [hl]
    ret z
    ld a, e
    and 1
    add $1A
    ld c, a
    ld h, [hl]
    ld a, e
    and $EF
    ld l, a
    ld a, e
    and $1E
    dec a                   ; never 0: NZ
    ld b, a
    ret
    .assert $ == $4549

; B = the frame of D000: its own, or the pose of the item-use record with
; the highest priority above its own; while animation 0x10 runs, plus four
; times the group its state asks for.
func_06_4549:
    ld a, [first_character_record + obj_id]
    and a
    jr z, .items
    ld a, [first_character_record + obj_local_31]
    ld b, a
    ret
.items:
    ld hl, $D200 + obj_local_3f
    ld c, 0
.scan:
    ld a, [hl]
    cp c
    jr c, .lower
    ld c, a                 ; a tie goes to the later page
    ld e, h
.lower:
    inc h
    ld a, h
    cp $D6
    jr nz, .scan
    ld h, e
    ld l, player_object + obj_local_31
    ld b, [hl]
    ld a, [first_character_record + obj_local_3f]
    cp c
    ret c
    ld a, [first_character_record + obj_local_31]
    ld b, a
    ld a, [first_character_record + obj_local_30]
    cp $10
    ret nz
    call func_06_457f
    add b
    ld b, a
    ret
    .assert $ <= $457F

    .org $457F
; A = four times the group of frames: carrying (2, 3 with the second
; character's vehicle), pulling (9), the front attack (7, 8), pushing (4),
; item 0x01 on a button (5, 6); kept in local_34 of D000. While the carry
; is in its bit-6 phase, A = carry_state and nothing is kept.
func_06_457f:
    ld a, [carry_state]
    bit 6, a
    ret nz
    ld c, 0
    and a
    jr z, .vehicle
    ld c, 2
.vehicle:
    ld a, [controlled_object_page]
    rra
    jr nc, .carry
    ld a, [second_character_record + obj_id]
    cp $0A
    jr nz, .carry
    inc c
.carry:
    ld a, c
    and a
    jr nz, .group
    ld a, [pull_item_state]
    and a
    ld c, 9
    jr nz, .group
    ld a, [front_attack_type]
    and a
    ld c, 0
    jr z, .push
    ld c, 7
    dec a
    jr z, .group
    inc c
    jr .group
.push:
    ld a, [player_pose_owner_flags]
    and a
    jr nz, .item_01
    ld a, [player_pose_request]
    cp 1
    jr z, .pushing
    rla
    jr c, .item_01
    ld a, [player_face_up]
    ld hl, text_box_open
    or [hl]
    jr nz, .item_01
    call func_2a80
    jr nc, .item_01
.pushing:
    ld a, [first_character_record + obj_direction]
    ld [player_pose_direction], a
    ld c, 4
    jr .group
.item_01:
    ld a, [item_list + 1]
    cp $01
    jr z, .has_01
    ld a, [item_list]
    cp $01
    jr nz, .group
.has_01:
    ld a, [item_01_level]
    cp 1
    ld c, 5
    jr z, .group
    inc c
.group:
    ld a, [player_face_up]
    and a
    jr z, .facing
    xor a
    ld [first_character_record + obj_direction], a
.facing:
    ld a, c
    add a
    add a
    ld [first_character_record + obj_local_34], a
    ret
    .assert $ <= $460C
