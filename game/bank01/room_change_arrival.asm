; The arrival after a room-change scroll, and the re-entry placement of a
; room reloaded across a screen edge: the controlled character moves into
; the new room's coordinates, the camera starts again from the new room,
; the trail lines up behind the character, the old room's objects go, and
; the scroll registers follow.
    .include "shared_names.inc"
    .bank 1

    .org $43FB
; One room size against the direction of travel; nothing when the first
; character is in state 0x0E.
func_01_43fb:
    call func_01_4742
    ret z
    ld a, [small_room_mode]
    add a, a
    add a, a
    add a, a
    ld b, a
    ld a, [transition_direction]
    add a, a
    add a, b
    ld hl, arrival_offset_table
    rst $10
    jr arrival_placement
    .assert $ == $4411

; The placement, HL = the y and x addends.
arrival_placement:
    ld a, [controlled_object_page]
    ld d, a
    ld e, player_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [de], a
    ld [player_position_copy], a
    ld b, a
    inc hl
    inc e
    inc e                   ; x
    ld a, [de]
    add a, [hl]
    ld [de], a
    ld [player_position_copy + 1], a
    ld c, a
    ld e, player_object + obj_direction
    ld a, [de]
    ld [player_position_copy + 2], a
    ld a, d
    rrca
    jr nc, .camera          ; the second character keeps its place saved
    ld a, b
    ld [saved_position], a
    ld a, c
    ld [saved_position + 1], a
.camera:
    xor a
    ldh [camera_y], a
    ldh [camera_y_high], a
    ldh [camera_x], a
    ldh [camera_x_high], a
    call func_01_4477
    .assert $ == $4446
    call func_01_49a4       ; delete the old room's objects
    ld a, 1
    ld [object_gfx_load_request], a
    call func_01_4214       ; camera snap
    jp func_01_4289         ; scroll registers
    .assert $ == $4454

; By rooms and direction: the y and x addends of the arrival.
arrival_offset_table:
    .db $B0, $00, $00, $10, $50, $00, $00, $F0
    .db $80, $00, $00, $60, $80, $00, $00, $A0
    .assert $ == $4464

; The re-entry after a reload across a screen edge: fixed offsets by
; direction, whatever the character's state.
func_01_4464:
    ld a, [transition_direction]
    add a, a
    ld hl, reentry_offset_table
    rst $10
    jp arrival_placement
    .assert $ == $446F

reentry_offset_table:
    .db $70, $00, $00, $70, $90, $00, $00, $90
    .assert $ == $4477

; The trail ring lined up behind the first character, one pixel an entry
; against the direction of travel, and the follower on its far end.
func_01_4477:
    .inside $4478, $4479
    ld a, [trail_follower + 1]
    and a
    ret z
    .inside $447D, $447E
    ld a, [transition_direction]
    and 3
    ld e, a
    add a, a
    ld hl, trail_lineup_table
    rst $10
    ld a, [hl+]
    ldh [hram_temp + 3], a  ; y step
    ld a, [hl]
    ldh [hram_temp + 2], a  ; x step
    ld a, [first_character_record + obj_y]
    ld b, a
    ld a, [first_character_record + obj_x]
    ld c, a
    ld a, 2
    ldh [$70], a            ; SVBK
    ld hl, trail_ring + 3 * 16 - 1
    ld d, 16
.entry:                     ; entries 15 down to 0, from their x back
    ldh a, [hram_temp + 2]
    add a, c
    ld c, a
    ldh a, [hram_temp + 3]
    add a, b
    ld b, a
    ld a, c
    ld [hl-], a
    ld a, b
    ld [hl-], a
    ld a, e
    ld [hl-], a
    dec d
    .inside $44AE
    jr nz, .entry
    xor a
    ldh [$70], a
    ld hl, trail_ring_index
    ld [hl], $0F            ; entry 15 the newest
    call trail_follower_record
    ret nz
    add a, obj_y
    ld l, a
    ld [hl], b
    inc l
    inc l
    ld [hl], c
    ret
    .assert $ == $44C3

; By direction, the y and x step back along the trail.
trail_lineup_table:
    .db 1, 0, 0, -1, -1, 0, 0, 1
    .assert $ == $44CB
