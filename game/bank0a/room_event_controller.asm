; Id 0x90, an unseen record that runs one of eight room events (its sub_id),
; through the room's flag byte, the save variant and a script in bank 0x0B;
; and id 0x92, the placed-item display of event 0, the four item spots.
    .include "shared_names.inc"
    .bank $0A

rider equ first_character_record

    .org $4F91
func_0a_4f91:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, room_event_run
    .assert $ == $4F99
.setup:
    call func_239b          ; state 1
    call setup_sub_id_below_8 ; A = sub_id
    ld hl, room_event_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $4FAD
    .dw .spots, .appearance, .opening, .sequence, .scripted, .scripted, .reveal, .after_reveal
; The items already set in show again; after the opening that is all.
.spots:
    call func_0a_51a6
    call func_1956
    bit 7, a
    ret z
    jp func_3ad9
    .assert $ == $4FC9
.appearance:
    call func_196b
    jr z, room_event_run
    ld e, scripted_object + obj_y
    ld a, [de]
    sub 8
    ld [de], a
    jr room_event_run
    .assert $ == $4FD6
; Three script steps in its first frame.
.sequence:
    call func_250c
    call func_250c
    .assert $ == $4FDC
.scripted:
    jr room_event_run
    .assert $ == $4FDE
.opening:
    call func_1956
    bit 6, a
    ret nz
    call func_3ea7
    ret nz
    ld [hl], $06
    ld l, secondary_object + obj_y
    ld [hl], $78
    ld l, secondary_object + obj_x
    ld [hl], $78
    ret
    .assert $ <= $4FF5

    .org $4FF5
; Variant 0 only names what the reveal makes; variant 1 takes the reveal over.
.reveal:
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    call func_196b
    jr nz, .take_over
    ld a, $34
    ld [reveal_object_override], a
    ld a, $01
    ld [reveal_object_override + 1], a
    jp func_3ad9
.take_over:
    xor a
    ld [revealed_cell], a
    inc a
    .inside $5015
    ld [reveal_object_suppress], a
    ret
    .assert $ == $5018

; Item 0x4D after the reveal, save variant 1 only.
.after_reveal:
    call func_196b
    jp z, func_3ad9
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    bit 5, a
    jp z, func_3ad9
    ld bc, $604D
    call func_24b1
    ret nz
    ld l, scripted_object + obj_param
    ld [hl], 1
    ret
    .assert $ <= $503A

    .org $503A
room_event_run:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $503E
    .dw func_0a_5055, .script, .script, .script, .script, .script, room_event_reveal, room_event_item
.script:
    call func_250c
    ret nc
    jp func_3ad9
    .assert $ == $5055

; Event 0: the four item spots and the opening.
func_0a_5055:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $5059
    .dw .waiting, .after_item, .last_script, .mixed, room_event_tiles, room_event_finished
.waiting:
    call func_0a_51bd
    ret nc
    ld a, [hl]
    push af
    call func_1702
    pop af
    call func_0a_51ed
    ld a, $81
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld a, $4D
    call func_0c74
    call func_29f4          ; held, A = 0
    ld [rider + obj_direction], a
    call func_23a0          ; sub_state 1
    ld hl, $733C            ; 0B:733C
    jp func_24fe
    .assert $ == $508E
.after_item:
    call func_250c
    ret nc
    ld a, [placed_item_bits]
    cp $0F
    jr nz, .more
    call func_23a0          ; sub_state 2
    ld hl, $7341            ; 0B:7341
    jp func_24fe
.more:
    ld e, scripted_object + obj_sub_state
    xor a
    ld [de], a
    ld [cutscene_active], a
    ld [freeze_flags], a
    ret
    .assert $ == $50AD
.last_script:
    call func_250c
    ret nc
    jp func_23a0            ; sub_state 3
    .assert $ == $50B4
; The screen first shows the cells as a mix of the two metatiles.
.mixed:
    ld hl, room_event_opening
    ld b, 4
.mix:
    ld a, [hl+]
    ldh [hram_temp + 2], a
    ld a, [hl+]
    ldh [hram_temp + 5], a
    ld a, [hl+]
    ldh [hram_temp + 4], a
    ld a, [hl+]
    push hl
    push bc
    call func_3a7c
    pop bc
    pop hl
    dec b
    jr nz, .mix
    call func_23a0          ; sub_state 4
    ld l, scripted_object + obj_counter
    ld [hl], 30
    xor a
    call func_0a_51ff
    ld a, $73
    call func_0c74
    jp func_0a_50e1
    .assert $ <= $50E1

    .org $50E1
func_0a_50e1:
    ld a, 6
    call func_24a7
    ld a, $70
    jp func_0c74
    .assert $ == $50EB

room_event_tiles:
    call func_2387
    ret nz
    ld hl, room_event_opening
    ld bc, $0400
.tile:
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    push hl
    push bc
    call func_3a52          ; not tested
    pop bc
    pop hl
    inc hl
    inc hl
    dec b
    jr nz, .tile
    call func_0a_50e1
    ld a, 4
    call func_0a_51ff
    ld a, $73
    call func_0c74
    call func_23a0          ; sub_state 5
    ld l, scripted_object + obj_counter
    .inside $5115
    .assert $ == $5116
    ld [hl], 60
    .assert $ == $5118
    ret
    .assert $ == $5119

; Cell, final tile, side metatile, mode.
room_event_opening:
    .db $14, $AD, $A0, $03
    .db $15, $AD, $A0, $01
    .db $24, $AD, $A1, $03
    .db $25, $AD, $A1, $01
    .assert $ == $5129

room_event_finished:
    call func_2387
    ret nz
    xor a
    ld [cutscene_active], a
    ld [freeze_flags], a
    ld a, $4D
    call func_0c74
    jp func_3ad9
    .assert $ == $513C

; Event 6: when the reveal happens, two records at the place.
room_event_reveal:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $5140
    .dw .waiting, .first, .second
.waiting:
    ld a, [revealed_cell]
    and a
    ret z
    ld a, [player_defeated]
    and a
    ret nz
    call func_23a0          ; sub_state 1
    ld l, scripted_object + obj_counter
    ld [hl], 30
    ld a, $80
    ld [cutscene_active], a
    ld a, $81
    .inside $5160
    ld [freeze_flags], a
    ret
    .assert $ == $5162
; No free record: counter is left at 0 and wraps next frame.
.first:
    call func_2387
    ret nz
    ld bc, $0580
    call func_24b1
    ret nz
    ld l, scripted_object + obj_y
    dec [hl]
    dec [hl]
    dec [hl]
    dec [hl]
    ld a, $85
    call func_0c74
    call func_23a0          ; sub_state 2
    ld l, scripted_object + obj_counter
    ld [hl], 16
    ret
    .assert $ == $5180
.second:
    call func_2387
    ret nz
    ld b, $E3
    call func_24af
    ret nz
    ld l, scripted_object + obj_y
    ld a, [hl]
    sub 4
    ld [hl], a
    call func_1956
    set 5, [hl]
    jp func_3ad9
    .assert $ == $5198

; Event 7: done once item 0x4D is owned.
room_event_item:
    ld a, $4D
    call func_1717
    ret nc
    call func_1956
    set 7, [hl]
    jp func_3ad9
    .assert $ == $51A6

; The display of every item set in.
func_0a_51a6:
    ld c, 0
.item:
    ld a, c
    ld hl, placed_item_bits
    call func_0205
    call nz, func_0a_51f6
    inc c
    ld a, c
    cp 4
    jr nz, .item
    ret
    .assert $ <= $51BD

    .org $51BD
; Carry when the controlled character stands facing up within a pixel of a
; spot and owns its item; HL at the spot's item.
func_0a_51bd:
    call func_1cde
    ret nc
    ld hl, rider + obj_direction
    ld a, [hl]
    and a
    ret nz
    ld l, low(rider + obj_y)
    ld a, $36
    sub [hl]
    cp $15
    ret nc
    ld l, low(rider + obj_x)
    ld b, [hl]
    ld hl, room_event_spots
.spot:
    ld a, [hl+]
    and a
    ret z
    inc a
    sub b
    cp 3
    ld a, [hl]
    jp c, func_1717
    inc hl
    jr .spot
    .assert $ <= $51E4

    .org $51E4
; Spot x and its item, ended by 0.
room_event_spots:
    .db $24, $4C, $34, $4D, $6C, $4E, $7C, $4F, $00
    .assert $ == $51ED

; Item A set in: its bit, and its display.
func_0a_51ed:
    sub $4C
    ld c, a
    ld hl, placed_item_bits
    call func_020e
    .assert $ == $51F6
func_0a_51f6:
    call func_3ac6
    ret nz
    ld [hl], $92
    inc l
    ld [hl], c
    ret
    .assert $ == $51FF

; Id-0x05 effects at rows A to A + 3 until a record is lacking.
func_0a_51ff:
    ld hl, room_event_effects
    rst $18
    ld b, h
    ld c, l
    ld a, 4
    ldh [hram_temp + 1], a
.effect:
    call func_3ac6
    ret nz
    ld [hl], $05
    ld l, scripted_object + obj_y
    ld a, [bc]
    inc bc
    ld [hl+], a
    inc l
    ld a, [bc]
    inc bc
    ld [hl], a
    ld hl, hram_temp + 1
    dec [hl]
    jr nz, .effect
    ret
    .assert $ == $521F

; Y and x: the four opening cells, then the block's outer edges.
room_event_effects:
    .db $18, $48, $18, $58, $28, $48, $28, $58
    .db $18, $40, $18, $60, $28, $40, $28, $60
; Bank-0x0B scripts by sub_id.
room_event_scripts:
    .dw $733C, $7345, $735B, room_event_sequence_script, $7382, $738A, room_event_ended_script, room_event_ended_script
    .assert $ == $523F

; Id 0x92: placed once at its spot.
func_0a_523f:
    call func_23b9
    ret nz
    inc a
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, placed_item_x
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_x
    ld [de], a
    ld e, scripted_object + obj_y
    ld a, $2C
    ld [de], a
    call func_15e9
    jp func_1e30            ; draw_flags 0x83
    .assert $ == $525B
placed_item_x:
    .db $24, $34, $6C, $7C
    .assert $ == $525F

; Event 3 goes on in a copy of its script from bank 0x14; events 6 and 7
; never run theirs.
    .bank $0B
    .org $737E
room_event_sequence_script:
    .db $83, $14, $D3, $50  ; 14:50D3
    .assert $ == $7382
    .org $73AA
room_event_ended_script:
    .db $00
    .assert $ == $73AB
