; Graphics loading. A record of the load, copy and area tables is six bytes:
; [mode and bank][source hi][source lo][destination hi][destination lo and
; bank nibble][more, units - 1]. Load groups unpack each record straight
; into VRAM or WRAM; copy groups move raw blocks with the CGB DMA, which
; waits for the next VBlank while the LCD is on.
    .include "shared_names.inc"
    .bank 0
    .org $0566

; DMA copy of B + 1 blocks from C:HL to DE (bank nibble in E). LCD off: now,
; A = 0. LCD on: queued as a VBlank job, carry set and A = the new queue end.
; BC and DE kept.
func_0566:
    ldh a, [$40]
    add a, a
    jr nc, .now
    push de
    ld d, h
    ld e, l
    ldh a, [vblank_job_end]
    ld l, a
    ld h, high(vblank_job_queue)
    ld a, [$0A69]           ; job code of an HDMA job
    ld [hl+], a
    ld a, c
    ld [hl+], a
    ld a, d
    ld [hl+], a
    ld a, e
    ld [hl+], a
    pop de
    ld a, e                 ; VBK: only bit 0 counts
    ld [hl+], a
    ld a, d
    ld [hl+], a
    ld a, e
    ld [hl+], a
    ld a, b
    ld [hl+], a
    ld a, l
    ldh [vblank_job_end], a
    scf
    ret
.now:
    ldh a, [rom_bank_shadow]
    push af
    ldh a, [$70]
    push af
    ld a, c                 ; the source bank is both the WRAM and the ROM bank
    ldh [$70], a
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, h
    ldh [$51], a
    ld a, l
    ldh [$52], a
    ld a, e
    ldh [$4F], a
    ld a, d
    ldh [$53], a
    ld a, e
    ldh [$54], a
    ld a, b
    ldh [$55], a            ; starts the transfer; the CPU waits it out
    pop af
    ldh [$70], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    xor a
    ret
    .assert $ <= $05B6, "DMA copy overruns the copy groups"

    .org $05B6
; Copy every record of copy group A with the DMA.
func_05b6:
    ld e, a
    ldh a, [$70]
    push af
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, e
    ld hl, $66D0            ; gfx_copy_group_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.record:
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld e, a
    push de                 ; source
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld e, a
    ld a, l
    ldh [hram_temp + 6], a
    ld a, h
    ldh [hram_temp + 7], a
    ld a, [hl]
    and $7F
    ld b, a
    pop hl
    call func_0566
    ld a, $01               ; the copy may have mapped the source bank
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ldh a, [hram_temp + 6]
    ld l, a
    ldh a, [hram_temp + 7]
    ld h, a
    ld a, [hl+]
    add a, a
    jr c, .record
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop af
    ldh [$70], a
    ret
    .assert $ <= $0602, "copy groups overrun the load groups"

    .org $0602
; Unpack every record of load group A.
func_0602:
    ld e, a
    ldh a, [$70]
    push af
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, e
    ld hl, $6926            ; gfx_load_group_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.record:
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld e, a
    push de                 ; source
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld e, a
    ld a, l
    ldh [hram_temp + 6], a
    ld a, h
    ldh [hram_temp + 7], a
    ld a, [hl]
    and $7F
    ld b, a
    pop hl
    call func_064e
    ld a, $01               ; the stream may have run into later banks
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ldh a, [hram_temp + 6]
    ld l, a
    ldh a, [hram_temp + 7]
    ld h, a
    ld a, [hl+]
    add a, a
    jr c, .record
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop af
    ldh [$70], a
    ret
    .assert $ <= $064E, "load groups overrun the stream decoder"

    .org $1670
; Object graphics set: unpack the 32 tiles of the set record at HL into one
; of two staging buffers in WRAM bank 4 and DMA them to B:00, VRAM bank 0.
; The buffers alternate, so the set loaded before stays intact until its
; queued copy has run.
func_1670:
    ld d, b
    ld e, $00
    ld a, [hl+]
    ld c, a                 ; mode and bank
    ld a, [hl+]
    and $7F
    ld b, a
    ld l, [hl]
    ld h, b
    push de
    ld a, [object_gfx_staging_select]
    cpl
    ld [object_gfx_staging_select], a
    ld de, object_gfx_staging_a | 4
    and a
    jr nz, .staged
    ld de, object_gfx_staging_b | 4
.staged:
    push de
    ld b, $1F
    call func_064e
    ld a, $01
    ldh [$70], a
    ld a, $3F               ; the object slot code's bank
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop hl
    pop de
    ld bc, $1F04            ; 32 units from WRAM bank 4
    jp func_0566
    .assert $ == $16A5, "object graphics set overruns the item display record"

    .org $1A37
; Reload the status bar when its values changed: copy group 2 when bit 0 of
; CBEA was set, else copy group 3.
func_1a37:
    ld a, [hud_refresh_flags]
    and a
    ret z
    ld b, a
    xor a
    ld [hud_refresh_flags], a
    ld a, b
    and $01
    xor $03                 ; bit 0: group 2, else group 3
    jp func_05b6
    .assert $ == $1A49, "the status-bar refresh runs into the banked copy"

    .org $37D4
; One entry of an area graphics list at HL: a record, unpacked into WRAM
; bank 7 at D800 and copied to its destination, or a palette entry [0][n].
; A = the entry's last byte (bit 7: more entries), HL = the next entry.
func_37d4:
    ld a, [hl+]
    and a
    jr z, func_3810
    ldh [hram_temp + 2], a
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ld c, a                 ; BC = source
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld e, a
    ld a, [hl]
    and $7F
    ldh [hram_temp + 3], a
    push hl
    push de
    ld h, b
    ld l, c
    ldh a, [hram_temp + 2]
    ld c, a
    ldh a, [hram_temp + 3]
    ld b, a
    ld de, gfx_staging_area | 7
    call func_064e
    pop de
    ld hl, gfx_staging_area
    ld c, $07
    ldh a, [hram_temp + 3]
    ld b, a
    call func_0566
    xor a
    ldh [$70], a
    ld a, $04               ; the lists are in bank 4
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop hl
    ld a, [hl+]
    ret
    .assert $ <= $3810, "area list entry overruns the palette entry"

    .org $3810
; Palette entry: HL at its second byte, palette header (byte AND 0x7F).
func_3810:
    push hl
    ld a, [hl]
    and $7F
    call func_04e7
    pop hl
    ld a, [hl+]
    ret
    .assert $ <= $381A, "palette entry overruns the room change"
