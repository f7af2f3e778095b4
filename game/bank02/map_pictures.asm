; The place pictures of the world maps: the two pictures a visited cell
; names, the framed popup beside the cursor that opens, shows them in turn
; and closes, and its drawing; the lists of cells, pictures and frames.
    .include "shared_names.inc"
    .bank 2

    .org $612D
; The pictures of the cursor cell and the popup's place: the cursor's half
; of the screen vertically, the other half across. A new place starts the
; popup again.
func_02_612d:
    call func_02_655d
    ld d, 0
    jr z, .codes            ; not visited: none
    ld a, [screen_state]
    rrca
    ld hl, map_picture_list
    jr nc, .search
    ld hl, map_picture_list_1
.search:
    ld a, [map_cursor_cell]
    ld c, a
.pair:
    ld a, [hl+]
    cp $FF
    jr z, .codes
    cp c
    ld a, [hl+]
    jr nz, .pair
    ld d, a
.codes:
    ld a, d
    swap a
    call func_02_619a
    ld [map_popup_pictures + 1], a
    ld a, d
    call func_02_619a
    ld hl, map_popup_pictures
    and a
    jr nz, .low
    ld a, [map_popup_pictures + 1]
.low:
    ld [hl+], a
    ld b, a
    ld a, [hl]
    and a
    jr nz, .place
    ld [hl], b              ; one picture shows all the time
.place:
    ld a, [screen_state]
    rrca
    ld bc, $8008
    jr nc, .limits
    ld bc, $4005
.limits:
    ld a, [map_cursor_cell]
    ld e, a
    cp b
    ld a, $20
    jr c, .y
    ld a, $70
.y:
    ld b, a
    ld a, e
    and $0F
    cp c
    ld a, $80
    jr c, .x
    ld a, $20
.x:
    ld c, a
    jp popup_place
    .assert $ <= $619A

    .org $619A
; A = picture code (its low nibble): A = the picture. D kept.
func_02_619a:
    and $0F
    ld c, a
    rst $00
    .dw func_02_61be, func_02_61be, func_02_61c0, func_02_61be
    .dw func_02_61be, func_02_61be, func_02_61be, func_02_61be
    .dw func_02_61c7, func_02_61d4, func_02_61e0, func_02_6231
    .dw func_02_620a, func_02_6200, func_02_621b, func_02_61f6
    .assert $ == $61BE

; The code itself.
func_02_61be:
    ld a, c
    ret
    .assert $ == $61C0

; Room 0xAF of page C8 visited.
func_02_61c0:
    call func_02_66b5
    ret z
    ld a, $0E
    ret
    .assert $ == $61C7

; A place of the room table whose room was visited (its text of group 2).
func_02_61c7:
    call func_02_60bd
    ld a, b
    cp 2
    jr nz, func_02_6208
    ld a, 8
    ret
    .assert $ <= $61D4

    .org $61D4
; The cell's bit of the place bits (bank 0x04's list).
func_02_61d4:
    ld a, [map_cursor_cell]
    call func_3663
    ld a, b
    and a
    ret z
    ld a, 9
    ret
    .assert $ == $61E0

; Bit 3 of the cell's own room byte (no exception for cell 0xC9).
func_02_61e0:
    ld a, [screen_state]
    rrca
    ld h, high(room_flags)
    jr nc, .page
    inc h
.page:
    ld a, [map_cursor_cell]
    ld l, a
    bit 3, [hl]
    jr z, func_02_6208
    ld a, $0A
    ret
    .assert $ <= $61F6

    .org $61F6
; The picture of the cell's destination record; 0 without one.
func_02_61f6:
    ld a, [map_cursor_cell]
    call func_02_65fe
    ret c                   ; A = 0
    inc hl
    ld a, [hl]
    ret
    .assert $ == $6200

; Game flag 0x16.
func_02_6200:
    call func_02_66b0
    ld a, $0F
    ret z
    inc a
    ret
    .assert $ == $6208

; No picture.
func_02_6208:
    xor a
    ret
    .assert $ == $620A

func_02_620a:
    ld hl, map_cursor_cell
    ld a, $5E
    cp [hl]
    ld a, $0C
    ret z
    ld a, $E8
    cp [hl]
    ld a, $0D
    ret z
    inc a
    ret
    .assert $ == $621B

func_02_621b:
    ld a, [map_cursor_cell]
    ld c, $11
    cp $28
    jr z, .picture
    inc c
    cp $08
    jr z, .picture
    inc c
    cp $0A
    jr z, .picture
    inc c
.picture:
    ld a, c
    ret
    .assert $ == $6231

; The cells of one list by game flag 0x17.
func_02_6231:
    call func_02_66ab
    ld hl, .before
    jr z, .search
    ld hl, .after
.search:
    ld a, [map_cursor_cell]
    ld c, a
.cell:
    ld a, [hl+]
    and a
    ret z
    cp c
    jr nz, .cell
    ld a, $0B
    ret
    .assert $ <= $624A

    .org $624A
.before:
    .db $EE, $64, $74, 0
.after:
    .db $E2, $F2, 0
    .assert $ == $6251

; Once a frame: the popup's step, then its picture (at full size) and its
; frame at its place.
func_02_6251:
    call func_02_6282
    ld hl, map_popup_y
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ld a, [map_popup_size]
    cp 4
    jr nz, .frame
    ld a, [map_popup_phase]
    rrca
    ld a, [map_popup_pictures]
    jr nc, .picture
    ld a, [map_popup_pictures + 1]
.picture:
    ld hl, map_picture_table
    call .draw
    ld a, [map_popup_size]
.frame:
    ld hl, map_popup_frame_table
; A = entry of the table at HL: its list at (B, C).
.draw:
    rst $10
    ld a, [hl]
    rst $10                 ; each list lies this far from its own byte
    jp func_0d3d
    .assert $ <= $6282

    .org $6282

; The popup: closed, opening, open, closing.
func_02_6282:
    ld d, high(map_popup_pictures)
    ld a, [map_popup_state]
    rst $00
    .dw .closed, .opening, .open, .closing
.closed:
    call func_02_62f0
    jr z, .clear
    ld a, 1
    ld [map_popup_state], a
    ld [map_popup_size], a
    inc a
    ld [map_popup_timer], a
    ret
.opening:
    call func_02_62f0
    jr z, .begin_closing
    ld l, low(map_popup_timer)
    dec [hl]
    ret nz
    ld [hl], 2
    ld l, low(map_popup_size)
    inc [hl]
    ld a, [hl]
    cp 4
    ret nz
    ld l, low(map_popup_timer)
    ld [hl], $18
    ld l, low(map_popup_state)
    ld [hl], 2              ; and open at once
.open:
    call func_02_62f0
    jr z, .begin_closing
.open_timer:
    ld l, low(map_popup_timer)
    dec [hl]
    ret nz
    ld [hl], $18
    ld l, low(map_popup_phase)
    ld a, [hl]
    xor 1
    ld [hl], a
    ret
.begin_closing:
    ld l, low(map_popup_state)
    ld [hl], 3
    ld l, low(map_popup_timer)
    ld [hl], 1              ; and the first closing step at once
.closing:
    ld hl, map_popup_timer
    dec [hl]
    ret nz
    ld [hl], 2
    ld l, low(map_popup_size)
    dec [hl]
    ret nz
.clear:                     ; H = 0xCB on every way here
    xor a
    ld l, low(map_popup_state)
    ld [hl+], a
    ld [hl], a
    ld l, low(map_popup_size)
    ld [hl], a
    ld l, low(map_popup_phase)
    ld [hl], a
    ret
    .assert $ <= $62F0

    .org $62F0
; D = 0xCB: A = both pictures ORed, Z when there are none; HL = the second.
func_02_62f0:
    ld h, d
    ld l, low(map_popup_pictures)
    ld a, [hl+]
    or [hl]
    ret
    .assert $ == $62F6

    .org $6899
; The popup's frame by size 0-4: each list lies this far from its byte.
map_popup_frame_table:
    .db .size_0 - $
    .db .size_1 - $
    .db .size_2 - $
    .db .size_3 - $
    .db .size_4 - $
.size_0:
    .db 0
.size_1:
    .db 1
    .db $08, $04, $00, $06
.size_2:
    .db 2
    .db $08, $00, $02, $06
    .db $08, $08, $02, $26
.size_3:
    .db 8
    .db $00, $F8, $04, $06
    .db $00, $00, $06, $06
    .db $00, $08, $06, $26
    .db $00, $10, $04, $26
    .db $10, $F8, $04, $46
    .db $10, $00, $06, $46
    .db $10, $08, $06, $66
    .db $10, $10, $04, $66
.size_4:
    .db 8
    .db $00, $F8, $08, $06
    .db $00, $00, $0A, $06
    .db $00, $08, $0A, $26
    .db $00, $10, $08, $26
    .db $10, $F8, $08, $46
    .db $10, $00, $0A, $46
    .db $10, $08, $0A, $66
    .db $10, $10, $08, $66
    .assert $ == $68EF

; The pictures 0x00-0x19 the same way; 0 and 2 share the empty list. Each
; is two 8 x 16 sprites side by side.
map_picture_table:
    .db .none - $
    .db .p01 - $
    .db .none - $
    .db .p03 - $
    .db .p04 - $
    .db .p05 - $
    .db .p06 - $
    .db .p07 - $
    .db .p08 - $
    .db .p09 - $
    .db .p0a - $
    .db .p0b - $
    .db .p0c - $
    .db .p0d - $
    .db .p0e - $
    .db .p0f - $
    .db .p10 - $
    .db .p11 - $
    .db .p12 - $
    .db .p13 - $
    .db .p14 - $
    .db .p15 - $
    .db .p16 - $
    .db .p17 - $
    .db .p18 - $
    .db .p19 - $
.none:
    .db 0
.p01: .db 2, $08, $00, $22, $05, $08, $08, $22, $25
.p03: .db 2, $08, $00, $2C, $03, $08, $08, $2E, $03
.p04: .db 2, $08, $00, $28, $03, $08, $08, $2A, $03
.p05: .db 2, $08, $00, $32, $05, $08, $08, $34, $05
.p06: .db 2, $08, $00, $36, $05, $08, $08, $36, $25
.p07: .db 2, $08, $00, $44, $03, $08, $08, $46, $03
.p08: .db 2, $08, $00, $20, $03, $08, $08, $20, $23
.p09: .db 2, $08, $00, $26, $04, $08, $08, $26, $24
.p0a: .db 2, $08, $00, $30, $02, $08, $08, $30, $62
.p0b: .db 2, $08, $00, $48, $03, $08, $08, $4A, $03
.p0c: .db 2, $08, $00, $24, $03, $08, $08, $24, $23
.p0d: .db 2, $08, $00, $40, $00, $08, $08, $42, $00
.p0e: .db 2, $08, $00, $54, $06, $08, $08, $56, $06
.p0f: .db 2, $08, $00, $4C, $01, $08, $08, $4E, $01
.p10: .db 2, $08, $00, $50, $01, $08, $08, $52, $01
.p11: .db 2, $08, $00, $38, $00, $08, $08, $38, $20
.p12: .db 2, $08, $00, $3A, $05, $08, $08, $3A, $25
.p13: .db 2, $08, $00, $3C, $04, $08, $08, $3C, $24
.p14: .db 2, $08, $00, $3E, $02, $08, $08, $3E, $22
.p15: .db 2, $08, $00, $58, $04, $08, $08, $5A, $04
.p16: .db 2, $08, $00, $5C, $04, $08, $08, $5E, $04
.p17: .db 2, $08, $00, $60, $04, $08, $08, $62, $04
.p18: .db 2, $08, $00, $64, $04, $08, $08, $66, $04
.p19: .db 2, $08, $00, $68, $04, $08, $08, $6A, $04
    .assert $ == $69E2

    .org $6B71
; [cell][high code << 4 | low code], ended by 0xFF: the first map's cells.
map_picture_list:
    .db $D4, $88, $96, $88, $8D, $88, $60, $88, $1D, $38, $8A, $88, $00, $88, $D0, $88
    .db $03, $88, $10, $FF, $5F, $FF, $67, $FF, $72, $FF, $9E, $FF, $F8, $FF, $04, $AA
    .db $08, $77, $11, $33, $1E, $AA, $1F, $99, $22, $99, $24, $33, $25, $AA, $26, $33
    .db $2E, $33, $32, $33, $38, $99, $3B, $99, $3F, $99, $42, $33, $44, $99, $4D, $11
    .db $4E, $33, $53, $33, $5B, $DD
    .db $5E, $CC, $62, $11, $70, $33, $75, $99, $78, $11
    .db $7C, $33, $7E, $33, $7F, $11, $80, $99, $88, $11, $89, $99, $8E, $33, $93, $33
    .db $95, $99, $98, $33, $99, $33, $9A, $AA, $9B, $33, $A3, $11, $A6, $99, $AA, $AA
    .db $AC, $99, $AE, $33, $B0, $AA, $B6, $11, $B9, $AA, $C5, $21, $C8, $91, $C9, $44
    .db $C0, $99, $D2, $33, $D7, $11, $DA, $11, $E2, $BB, $E6, $CC, $E8, $CC, $EB, $33
    .db $EE, $BB, $EF, $99, $F0, $99, $F2, $BB, $F6, $11, $F7, $A3, $F9, $11
    .db $FF
    .assert $ == $6C10

; The second map's cells.
map_picture_list_1:
    .db $00, $88, $05, $AA, $08, $EE, $0A, $EE, $13, $AA, $20, $AA, $22, $55, $24, $55
    .db $28, $EE, $2A, $EE, $33, $55, $45, $66, $49, $55, $4A, $AA, $52, $11, $53, $AA
    .db $57, $AA, $5A, $11, $64, $BB, $72, $A5, $74, $BB
    .db $FF
    .assert $ == $6C3B

    .org $7F88
; The end of func_02_612d, out of its room: the popup's new place, and a
; restart when it moved.
popup_place:
    ld hl, map_popup_y
    ld a, [hl]
    xor b
    ld [hl], b
    inc hl
    ld e, a
    ld a, [hl]
    xor c
    ld [hl], c
    or e
    ret z
    xor a
    ld [map_popup_state], a
    ret
    .assert $ <= $7FA0
