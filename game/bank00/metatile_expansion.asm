; The metatile table of a tileset: the tileset's metatile map and collision
; table loaded into WRAM bank 3, then every map word expanded through the
; dictionary of bank 0x17 into the metatile's four tile numbers and four
; attribute bytes.
    .include "shared_names.inc"
    .bank 0

; Tileset room_gfx_sets + 3 into metatile_table. Leaves bank 0x17 mapped and
; SVBK = 0.
    .org $36B7
func_36b7:
    ld a, [room_gfx_sets + 3]
    call func_0775
    ld a, $17
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, 3
    ldh [$70], a
    ld hl, metatile_map
    ld de, metatile_table
    ld b, 0                 ; 256 metatiles
.metatile:
    push bc
    call func_36dc
    pop bc
    dec b
    jr nz, .metatile
    xor a
    ldh [$70], a
    ret
    .assert $ == $36DC

; The map word at HL names a dictionary entry (3 bytes from 17:4004): a
; 12-bit tile block number and a 12-bit attribute block number, whose four
; bytes each go to DE. HL + 2, DE + 8; BC destroyed. No range test: the
; dictionary has 2,290 entries.
func_36dc:
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    push hl
    ld h, a
    ld l, c
    ld b, h
    add hl, hl
    add hl, bc
    ld bc, $4004            ; the entries
    add hl, bc
    ld a, [hl+]             ; tile block, bits 0-7
    ld c, a
    ld a, [hl+]             ; tile block bits 8-11, attribute block bits 8-11
    ld l, [hl]              ; attribute block, bits 0-7
    ld h, a
    push hl
    swap a
    and $0F
    ld b, a
    ld hl, $4000            ; the address of the tile blocks
    call .block
    pop hl
    ld a, h
    and $0F
    ld b, a
    ld c, l
    ld hl, $4002            ; the address of the attribute blocks
    call .block
    pop hl
    ret
; Four bytes of block BC of the table whose address is the word at HL.
.block:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc
    add hl, bc
    add hl, bc
    add hl, bc
    ld b, 4
    jp func_0462
    .assert $ <= $3716
