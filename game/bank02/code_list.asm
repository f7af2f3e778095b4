; Subscreen kind 10, the code list: up to eleven named records in a
; four-row window that scrolls; the record under the cursor shows its code,
; made by the code service of bank 0x03, when its game flag is set.
    .include "shared_names.inc"
    .bank 2

; One frame with WRAM bank 7 mapped: the state, then the cursor.
    .org $73A5
func_02_73a5:
    call func_047b
    ld a, $07
    ldh [$70], a
    call func_02_73b2
    jp func_02_745d
    .assert $ == $73B2

func_02_73b2:
    ld a, [screen_state]
    rst $00
    .assert $ == $73B6
code_list_states:
    .dw func_02_73bc
    .dw func_02_73f5
    .dw func_02_7445
    .assert $ == $73BC

; State 0: the names drawn into cleared tile data, no code shown.
func_02_73bc:
    call func_02c1
    call func_1826
    ld a, $01
    ld [screen_state], a
    call func_02_73e8
    xor a
    call func_02_73e8
    ld a, $05
    call func_0602
    ld a, $3F
    call func_04e7
    call func_02_74dc
    ld a, $FF
    call func_02_7475
    call func_3168
    ld a, $16
    jp func_02ea
    .assert $ == $73E8

; Tile data 8000-8FFF of VRAM bank A filled with 0xFF.
func_02_73e8:
    .inside $73E9
    ldh [$4F], a
    ld hl, $8000
    ld bc, $1000
    ld a, $FF
    jp func_0452
    .assert $ == $73F5

; State 1: once the fade has ended, B, SELECT or START closes; Up and Down
; move the cursor within the records, the window scrolling at its edges;
; the cursor's code is shown.
func_02_73f5:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [joypad_pressed]
    and $0E
    jp nz, func_02_4f7b
    call func_0294
    ld b, $FF
    bit 6, a
    jr nz, .step
    ld b, $01
    bit 7, a
    jr z, .show
.step:
    ld hl, code_list_cursor
    ld a, [hl-]
    add a, b
    cp [hl]
    jr nc, .show
    inc hl
    ld [hl+], a
    sub [hl]
    jr nz, .bottom
    or [hl]
    jr z, .sound
    ld a, $FE
    jr .scroll
.bottom:
    cp $03
    jr nz, .sound
    ld a, [hl-]
    dec hl
    add a, $04
    cp [hl]
    jr nc, .sound
    ld a, $02
.scroll:
    ld [code_list_scroll_step], a
    ld a, $02
    ld [screen_state], a
.sound:
    ld a, $84
    call func_0c74
.show:
    ld a, [code_list_cursor]
    jr func_02_7475
    .assert $ <= $7445

; State 2: two lines of pixels a frame; at each 16 the window's first
; record moves by one.
    .org $7445
func_02_7445:
    ld hl, display_regs_next + 7
    ld a, [code_list_scroll_step]
    add a, [hl]
    ld [hl], a
    and $0F
    ret nz
    ld hl, code_list_scroll_step
    ld a, [hl-]
    sra a
    add a, [hl]
    ld [hl], a
    ld hl, screen_state
    dec [hl]
    ret
    .assert $ == $745D

; The cursor at 16 lines a record, against the scroll.
func_02_745d:
    ld a, [code_list_cursor]
    swap a
    ld hl, display_regs_next + 7
    sub [hl]
    ld b, a
    ld c, $00
    ld hl, code_list_cursor_sprite
    jp func_0d3d
    .assert $ <= $7470

    .org $7470
code_list_cursor_sprite:
    .db 1, $5A, $14, $0C, $24
    .assert $ == $7475

; The code of record A (0xFF: none) into the code area, unless it is
; there already; a record whose flag is clear blanks the area instead.
func_02_7475:
    ld hl, code_list_shown
    cp [hl]
    ret z
    ld [hl], a
    ld d, a
    ld hl, $D800
    ld bc, $0300
    call func_0451
    ld hl, $D460
    ld b, $18
    call func_044b
    ld a, d
    inc d
    jr z, .copy
    call func_02_751d
    dec e                   ; the clear left E = 0
    ld a, e
    ld [glyph_xor_mask], a
    ld a, [hl+]
    rlca
    rlca
    and $03
    ld b, a
    ld a, [hl+]
    ld c, [hl]
    call func_30c7
    ld a, e
    jr z, func_02_7475
    call func_02_74ba
    ld hl, $D460
    ld de, $D800
    ld b, $18
    call func_02_40d0
.copy:
    ld a, $35
    jp func_05b6
    .assert $ <= $74BA

; The code service of kind B with parameter C.
    .org $74BA
func_02_74ba:
    ld a, b
    rst $00
    .dw func_02_74c4
    .dw func_02_74c4
    .dw func_02_74cc
    .dw func_02_74d2
    .assert $ == $74C4

; Kinds 0 and 1: bank 0x03's code for the other profile variant.
func_02_74c4:
    ld hl, $481B
    ld e, $03
    .inside $74CA
    jp func_008a
    .assert $ == $74CC

func_02_74cc:
    ld bc, $0002
    .inside $74D1
    jp func_19f4
    .assert $ == $74D2

; Kind 3: the parameter to item_scratch first.
func_02_74d2:
    ld a, c
    ld [item_scratch], a
    ld bc, $0003
    jp func_19f4
    .assert $ == $74DC

; The names, a 0x200-byte slot each from 8A00 of VRAM bank 0 on, past 8E00
; in VRAM bank 1 from 8000: the record's name and string 2 when its flag is
; set, string 1 alone when not. The count of records is kept.
func_02_74dc:
    xor a
    ldh [$4F], a
    ld de, $8A00
    ld b, $00
.record:
    ld a, b
    call func_02_751d
    ld a, [hl+]
    and a
    jr z, .end
    push bc
    push de
    ld c, a
    ld a, [hl]
    call func_30c7
    ld a, $01
    jr z, .last
    ld a, c
    and $3F
    call func_02_40c7
    ld a, $02
.last:
    call func_02_40c7
    pop de
    pop bc
    ld a, d
    add a, $02
    ld d, a
    cp $90
    jr nz, .next
    ld d, $80
    ld a, $01
    ldh [$4F], a
.next:
    inc b
    jr .record
.end:
    ld a, b
    ld [code_list_count], a
    ret
    .assert $ <= $751A

    .org $751D

; HL = record A of the list the profile's variant bit chooses; BC kept.
func_02_751d:
    push bc
    ld c, a
    add a, a
    add a, c
    pop bc
    ld hl, code_list_records
    push af
    ld a, [profile_variant_low]
    rra
    jr nc, .list
    ld l, low(code_list_records_variant)
.list:
    pop af
    rst $10
    ret
    .assert $ == $7531

; Byte 0: the code kind in bits 7-6, the name's string number below; then
; the game flag that makes the record known and the parameter of kind 3.
code_list_records:
    .db $04, $28, $00,  $85, $31, $02,  $C6, $5A, $30,  $CA, $5E, $34
    .db $CB, $5F, $35,  $CD, $61, $37,  $CF, $63, $39,  $C7, $5B, $31
    .db $CE, $62, $38,  $C8, $5C, $32
    .db $00
    .assert $ == $7550
code_list_records_variant:
    .db $85, $31, $02,  $D0, $64, $00,  $D4, $68, $04,  $D5, $66, $02
    .db $D7, $6B, $07,  $D9, $6D, $09,  $D1, $65, $01,  $D8, $6C, $08
    .db $D2, $69, $05,  $D3
.record_9_flag:
    .db $67, $03,  $D6, $6A, $06
    .db $00
    .assert $ == $7572
