; Id 0x7E, a floor pad that spins the character stepping onto it for 48
; frames and sends it on: sub_id 0 between the two rooms of the section's
; pair, sub_id 1 to the room best_result names, sub_id 2 back to room 0x30
; of map group 5.
    .include "shared_names.inc"
    .bank $09

    .org $4865
func_09_4865:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw pad_pair, pad_best, pad_back
    .assert $ == $486F

pad_pair:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, pad_armed, pad_wait_to_be_left, pad_pair_spin
    .assert $ == $487B
; Once the first room of the pair has its bit 7.
.set_up:
    ld a, [room_section]
    add a, a
    ld hl, warp_pad_room_pairs
    rst $10
    ld c, [hl]
    ld a, [map_group]
    ld hl, $09A8            ; the groups' room-flag pages
    rst $10
    ld h, [hl]
    ld l, c
    bit 7, [hl]
    jp z, func_3ad9
    ld c, $57
    call func_2081
    .assert $ == $4897
; A character already on it must step off first.
pad_set_up:
    call func_15e9
    ld a, 3
    call func_248d
    call func_1bee
    ld a, 1
    jr nc, .state
    inc a
.state:
    ld e, scripted_object + obj_state
    ld [de], a
    jp func_1e30
    .assert $ == $48AD

pad_armed:
    call func_25b8
    call func_1bee
    ret nc
    ld a, [first_character_record + obj_id]
    and a
    ret nz
    call func_1cf0
    ret nc
    call func_2af0
    ld a, 3
    ld [solid_contact_disable], a
    ld e, scripted_object + obj_state
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, $30
    ld [de], a
    call func_29f4
    ld hl, first_character_record + obj_draw_flags
    ld [hl], $82
    call func_21fd
    ld a, 1
    ld [freeze_flags], a
    ld a, $8D
    jr pad_sound
    .assert $ == $48E1

pad_wait_to_be_left:
    call func_25b8
    call func_1bee
    ret c
    ld h, d
    ld l, scripted_object + obj_state
    dec [hl]
    ret
    .assert $ <= $48EE

    .org $48EE
; This pad holds the character on it all the spin.
pad_pair_spin:
    ld hl, first_character_record
    call func_21fd
    call func_09_492e
    ret nz
    .assert $ == $48F8
pad_pair_request:
    ld a, [room_section]
    add a, a
    ld hl, warp_pad_room_pairs
    rst $10
    ld a, [room_index]
    cp [hl]
    jr nz, .first
    inc hl
.first:
    ld c, [hl]
    ld a, [map_group]
    or $80
    ld hl, warp_dest_group
    ld [hl+], a
    ld [hl], c
    inc l
    ld b, $57
    jp pad_request_tail
pad_sound:
    jp func_0c74
    .assert $ <= $491C

    .org $491C
; By room_section: [first room][second room].
warp_pad_room_pairs:
    .db $01, $01,  $0B, $15,  $21, $39,  $48, $4B,  $6A, $81
    .db $A2, $A7,  $C8, $BA,  $42, $5B,  $72, $87
    .assert $ == $492E

; Z when the spin is over this frame; a quarter turn every 4th frame.
func_09_492e:
    call func_2af0
    call func_25b8
    ld a, [player_defeated]
    and a
    ret nz
    ld a, [frame_tick]
    and 3
    jr nz, .count
    ld hl, first_character_record + obj_direction
    ld a, [hl]
    inc a
    and 3
    ld [hl], a
.count:
    jp func_2387
    .assert $ == $494B

pad_best:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, pad_armed, pad_wait_to_be_left, .spin
    .assert $ == $4957
.set_up:
    ld a, [best_result]
    and a
    jp z, func_3ad9
    jp pad_set_up
    .assert $ == $4961
.spin:
    call func_09_492e
    ret nz
    .assert $ == $4965
    ld a, [best_result]
    jr pad_destination
    .assert $ == $496A

pad_back:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, pad_armed, pad_wait_to_be_left, .spin
    .assert $ == $4976
.set_up:
    call func_1956
    bit 5, a
    jp z, func_3ad9
    jp pad_set_up
    .assert $ == $4981
.spin:
    call func_09_492e
    ret nz
    .assert $ == $4985
    xor a
; Row A of the destinations, in map group 5.
pad_destination:
    add a, a
    ld hl, warp_pad_destinations
    rst $10
    ld a, [hl+]
    ld b, [hl]
    ld hl, warp_dest_group
    ld [hl], $85
    inc l
    ld [hl+], a
; HL at warp_transition, B = the position.
pad_request_tail:
    ld [hl], 0
    inc l
    ld [hl], b
    inc l
    ld [hl], 3
    ret
    .assert $ <= $49A1

    .org $49A1
; [room][position] in map group 5: row 0 room 0x30, rows 1-5 by best_result.
warp_pad_destinations:
    .db $30, $37,  $31, $9D,  $2F, $95,  $28, $59,  $24, $57,  $34, $17
    .assert $ == $49AD
