; The line copies of the room-change scroll and the room-entry reveal: a
; column or row of the room's BG-map image in WRAM bank 3 is gathered into
; the two 32-byte buffers (tile numbers, attributes) so that byte j belongs
; to BG-map row or column j, then sent to VRAM by VBlank jobs: a column by
; two jobs of the bank-0x04 column routines, a row by two HDMA transfers.
; Beside them, the character test of the scroll.
    .include "shared_names.inc"
    .bank 1

    .org $4569
; Column copy: the source column into the destination column, then on.
func_01_4569:
    ld a, [transition_tile_pos]
    ld e, a
    call func_01_469b
    ld a, [transition_tile_pos + 1]
    call func_01_4595
    .assert $ == $4576

; The next line of both positions, and one line fewer to go.
func_01_4576:
    ld a, [transition_tile_aux]
    ld b, a
    ld a, [transition_tile_pos]
    add a, b
    and $1F
    ld [transition_tile_pos], a
    ld a, [transition_tile_pos + 1]
    add a, b
    and $1F
    ld [transition_tile_pos + 1], a
    ld a, [transition_count]
    dec a
    ld [transition_count], a
    ret
    .assert $ <= $4595

    .org $4595
; The two jobs of BG-map column A: attributes into VRAM bank 1, then tile
; numbers into bank 0; none when the queue lacks room for both.
func_01_4595:
    jp .room                ; the queue looked at in the free room first
.first:
    ld e, low(attr_line_buffer)
    call func_01_45a1
    ld c, 0
    ld e, low(wram_bounce_buffer)
    .assert $ == $45A1
; One column job for column B from the buffer at 0xCD00 + E into VRAM bank
; C; B is kept.
func_01_45a1:
    ldh a, [vblank_job_end]
    ld l, a
    ld h, high(vblank_job_queue)
    ld a, [$0A64]           ; the column job's code
    ld [hl+], a
    ld a, c
    ld [hl+], a
    ld a, e
    ld [hl+], a
    push hl
    .inside $45B0
    ld hl, $0BD9            ; bg_column_routine_table
    ld a, b
    rst $18
    ld a, [hl+]
    ld d, [hl]
    pop hl
    ld [hl+], a
    ld [hl], d
    inc l
    ld a, l
    ldh [vblank_job_end], a
    ret
    .assert $ == $45BE

; ---------------------------------------------------------------------------
    .org $4665
; Row copy: the source row, both transfers, then on.
func_01_4665:
    .inside $4667
    ld a, [transition_tile_pos]
    ld e, a
    .assert $ == $4669
    call func_01_46e3
    call .room              ; the queue looked at in the free room first
    jp func_01_4576
    .assert $ <= $4679

    .org $4679

; One 32-byte transfer into BG-map row transition_tile_pos + 1: C = 0 tiles
; into VRAM bank 0, 1 attributes into bank 1 (bit 0 of E chooses the bank).
func_01_4679:
    .inside $467A
    ld a, [transition_tile_pos + 1]
    rrca
    rrca
    rrca
    ld b, a
    and $E0
    or c
    ld e, a
    ld a, b
    and $1F
    add a, $98
    ld d, a
    ld hl, wram_bounce_buffer
    ld a, c
    and a
    jr z, .tiles
    ld hl, attr_line_buffer
.tiles:
    ld b, 1                 ; two blocks of 16 bytes
    ld c, 0                 ; from WRAM bank 0
    jp func_0566
    .assert $ == $469B

; Column E of the image into both buffers, from the image row that BG-map
; row 0 shows (room_bg_origin y a multiple of 16).
func_01_469b:
    ld a, [room_bg_origin]
    cpl
    inc a
    rrca
    rrca
    rrca
    ld hl, $367B            ; bg_map_row_table: 0x9800 + 0x40 x i
    rst $10
    ld a, [hl+]
    add a, e
    ld e, a
    ld a, [hl]
    add a, high(room_bg_tiles) - $98
    ld d, a
    ldh a, [$70]
    push af
    ld a, 3
    ldh [$70], a            ; SVBK: the room build
    push de
    ld hl, wram_bounce_buffer
    ld b, $20
    ld c, high(room_bg_tiles) + 4
    call func_01_46d0
    pop de
    ld a, d
    add a, 4                ; the attribute half
    ld d, a
    ld b, $20               ; HL goes on into attr_line_buffer
    ld c, high(room_bg_attributes) + 4
    call func_01_46d0
    pop af
    ldh [$70], a
    ret
    .assert $ == $46D0

; B bytes down a column of the image from DE into HL; past the last row
; the column starts again at row 0 (D = C wraps back by 4 pages).
func_01_46d0:
    ld a, [de]
    ld [hl+], a
    ld a, e
    add a, $20
    ld e, a
    ld a, d
    adc a, 0
    cp c
    jr nz, .page
    sub 4
.page:
    ld d, a
    dec b
    jr nz, func_01_46d0
    ret
    .assert $ == $46E3

; Row transition_tile_pos of the image into both buffers, rotated so that
; byte j belongs to BG-map column j (room_bg_origin x a multiple of 8).
func_01_46e3:
    ld a, [room_bg_origin + 1]
    ld b, a
    xor a
    sub b
    rrca
    rrca
    rrca
    and $1F
    ld c, a                 ; the image column that BG-map column 0 shows
    ld a, [transition_tile_pos]
    ld l, a
    ld h, 0
    add hl, hl
    add hl, hl
    add hl, hl
    add hl, hl
    add hl, hl
    ld a, l
    or c
    ld l, a
    ld a, h
    add a, high(room_bg_tiles)
    ld h, a
    ldh a, [$70]
    push af
    ld a, 3
    ldh [$70], a
    push hl
    ld de, wram_bounce_buffer
    ld b, $20
    .assert $ == $470E
    call func_01_4722
    pop hl
    ld a, h
    add a, 4
    ld h, a
    ld de, attr_line_buffer
    ld b, $20
    .assert $ == $471B
    call func_01_4722
    pop af
    .inside $4720
    ldh [$70], a
    ret
    .assert $ == $4722

; B bytes from HL to DE; HL wraps within its 32-byte row.
func_01_4722:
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
    jr nz, func_01_4722
    ret
    .assert $ == $4733

    .org $4742
; Z when the controlled record is the first character's and it is in state
; 0x0E: then the scroll leaves the character where it is.
func_01_4742:
    ld a, [controlled_object_page]
    cp high(first_character_record)
    ret nz
    ld a, $0E
    ld hl, first_character_record + obj_state
    cp [hl]
    ret
    .assert $ == $474F

; The room left in the VBlank job queue, in the free room at the bank's end:
; the two jobs take 10 bytes, and a column whose jobs would run past the
; queue's 128 bytes is not sent, rather than written over what follows it.
    .org $7F7E
func_01_4595.room:
    ld b, a
    ldh a, [vblank_job_end]
    cp $80 - 9
    ret nc
    ld c, 1
    jp func_01_4595.first
    .assert $ == $7F89

; The row's two transfers, with the LCD on two HDMA jobs of 8 bytes each: a
; row whose jobs would run past the queue's 128 bytes is not sent, as a
; column is not, and the scroll goes on. With the LCD off func_0566 copies
; at once and the queue takes nothing.
    .org $7F89
func_01_4665.room:
    ldh a, [$40]            ; LCDC, as func_0566 reads it
    add a, a
    jr nc, func_01_4665.send
    ldh a, [vblank_job_end]
    cp $80 - 15
    ret nc
func_01_4665.send:
    ld c, 1
    call func_01_4679
    ld c, 0
    jp func_01_4679
    .assert $ == $7F9D
