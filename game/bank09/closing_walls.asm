; Id 0x65, the closing walls of rooms 0xC5 and 0xC6: the controller moves
; both walls a tile row inwards every 120 frames until they meet; its two
; clamp records keep the first character between them.
    .include "shared_names.inc"
    .bank $09

    .org $5160
func_09_5160:
    call func_268f
    call func_09_5258
    jp nz, func_3ad9
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .start, closing_walls_count, closing_walls_clamp
    .assert $ == $5173
.start:
    call func_239b
    call func_1e4b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr z, .controller
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    ret
; The empty rows at the strips' outer ends never change.
.controller:
    ld e, scripted_object + obj_counter
    ld a, $78
    ld [de], a
    ld a, 2
    ldh [$70], a
    ld a, $80
    ld hl, wall_strip_buffer
    call func_09_51c0
    ld hl, wall_strip_buffer + $A0
    call func_09_51c0
    ld a, $0B
    ld hl, wall_strip_buffer + $400
    call func_09_51c0
    ld hl, wall_strip_buffer + $4A0
    call func_09_51c0
    xor a
    ldh [$70], a
    call func_3ac6
    ret nz
    ld [hl], $65
    inc l
    ld [hl], 1
    call func_3ac6
    ret nz
    ld [hl], $65
    inc l
    ld [hl], 2
    ret
    .assert $ <= $51C0

    .org $51C0
func_09_51c0:
    ld b, $20
.byte:
    ld [hl+], a
    dec b
    jr nz, .byte
    ret
    .assert $ == $51C7

; The exit is locked only from a step to the next frame.
closing_walls_count:
    xor a
    ld [screen_exit_lock], a
    ld a, $3C
    ld [screen_shake_timers + 1], a
    call func_2387
    ret nz
    ld [hl], $78
    ld a, 1
    ld [screen_exit_lock], a
    ld hl, closing_wall_step
    inc [hl]
    call func_09_5261
    call func_09_545a
    call func_09_52d9
    call func_09_537e
    xor a
    ldh [$70], a
    ldh a, [active_object_page]
    ld d, a
    ld a, $70
    call func_0c74
    ld a, $0F
    ld [screen_shake_timers], a
    ld a, [closing_wall_step]
    cp 9
    ret c
    ld a, $11
    ld [player_state_request], a
    ld a, $81
    ld [player_state_request_args], a
    jp func_3ad9
    .assert $ <= $5214

    .org $5214
; Always the record at D000, whichever character is controlled.
closing_walls_clamp:
    ld a, [closing_wall_step]
    cp 9
    jr nz, .band
    ld a, 8
    call func_24a7
    ld a, $58
    ld [first_character_record + obj_y], a
    ret
.band:
    ld c, a
    add a, a
    add a, a
    add a, a
    add a, $10
    ld b, a
    ld hl, first_character_record + obj_y
    ld a, [hl]
    cp b
    jr nc, .high
    ld [hl], b
.high:
    ld a, $15
    sub c
    add a, a
    add a, a
    add a, a
    sub $0E
    ld b, a
    ld a, [hl]
    cp b
    ret c
    ld [hl], b
    ret
    .assert $ <= $5243

    .org $5258
func_09_5258:
    ld a, [room_index]
    cp $C5
    ret z
    cp $C6
    ret
    .assert $ == $5261

; The strips' wall rows from the store, turned by the room's horizontal
; origin so that each room column lands on its BG column.
func_09_5261:
    ld a, 2
    ldh [$70], a
    ld a, [room_bg_origin + 1]
    cpl
    inc a
    rrca
    rrca
    rrca
    ldh [hram_temp + 1], a
    xor a
.row:
    push af
    call func_09_5293
    pop af
    add a, 4
    cp $20
    jr nz, .row
    ret
; 32 bytes from HL to DE, wrapping inside the source's 32-byte row.
wall_strip_copy:
    ld b, $20
.byte:
    ld a, [hl]
    ld [de], a
    inc de
    inc l
    ld a, l
    and $1F
    jr nz, .next
    ld a, l
    sub $20
    ld l, a
.next:
    dec b
    jr nz, .byte
    ret
    .assert $ <= $5293

    .org $5293
; Row A / 4 of the source table: DE = destination, HL = source.
func_09_5293:
    ld hl, wall_strip_source_table
    ld c, a
    ld b, 0
    add hl, bc
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jr wall_strip_offset
    .assert $ <= $52A6

    .org $52A6
; (destination, source), both in WRAM bank 2.
wall_strip_source_table:
    .dw $D020, $D0C0,  $D040, $D0E0,  $D060, $D100,  $D080, $D120
    .dw $D420, $D4C0,  $D440, $D4E0,  $D460, $D500,  $D480, $D520
    .assert $ == $52C6
wall_strip_offset:
    ldh a, [hram_temp + 1]
    add a, l
    ld l, a
    adc a, h
    sub l
    ld h, a
    jr wall_strip_copy
    .assert $ <= $52D9

    .org $52D9
; The two strips of step n to the BG map, attributes first.
func_09_52d9:
    push de
    call closing_wall_drawn_step
    add a, a
    add a, a
    ld c, a
    ld b, 0
    ld hl, wall_strip_vram_top_table
    add hl, bc
    push bc
    ld bc, 0
    call .send
    pop bc
    ld hl, wall_strip_vram_bottom_table
    add hl, bc
    ld bc, $60
    call .send
    pop de
    ret
; HL = the table row, BC = the strip's offset in the buffer.
.send:
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a
    push hl
    ld hl, wall_strip_buffer + $400
    add hl, bc
    push bc
    ld bc, $0502
    call func_0566
    pop bc
    pop hl
    ld a, [hl+]
    ld e, a
    ld d, [hl]
    ld hl, wall_strip_buffer
    add hl, bc
    ld bc, $0502
    jp func_0566
    .assert $ <= $5319

    .org $5326
; (attributes, tiles) in the BG map by step; bit 0 selects VRAM bank 1.
wall_strip_vram_top_table:
    .dw $9801, $9800,  $9801, $9800,  $9821, $9820,  $9841, $9840
    .dw $9861, $9860,  $9881, $9880,  $98A1, $98A0,  $98C1, $98C0
    .dw $98E1, $98E0,  $9901, $9900,  $9921, $9920
wall_strip_vram_bottom_table:
    .dw $9A61, $9A60,  $9A61, $9A60,  $9A41, $9A40,  $9A21, $9A20
    .dw $9A01, $9A00,  $99E1, $99E0,  $99C1, $99C0,  $99A1, $99A0
    .dw $9981, $9980,  $9961, $9960,  $9941, $9940
    .assert $ == $537E
