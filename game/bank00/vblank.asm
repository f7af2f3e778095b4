; The VBlank interrupt: the one place the game touches the display hardware.
; Every VBlank loads the main display registers; only after the frame loop
; has finished a frame (frame_ready FF) does it also take the split sets,
; run the queued VRAM jobs, upload changed palettes and copy the shadow OAM.
    .include "shared_names.inc"
    .bank 0

    .org $09D4
vblank_handler:
    ldh a, [lcd_effect_mode_next]
    ldh [lcd_effect_mode], a
    xor a
    ldh [stat_split_phase], a
    ld hl, irq_status       ; the sound tick must not start now
    set 7, [hl]
    ld hl, display_regs_current
    ld a, [hl+]
    ldh [$40], a
    ld a, [hl+]
    ldh [$42], a
    ld a, [hl+]
    ldh [$43], a
    ld a, [hl+]
    ldh [$4A], a
    ld a, [hl+]
    ldh [$4B], a
    ld a, [hl+]
    ldh [$45], a
    inc [hl]                ; frame_ready: FF becomes 0 and frees the frame loop
    jr nz, .done            ; a lag frame: the rest waits for a finished one
    ld hl, display_regs_next + 6 ; split set
    ld de, display_regs_split
    ld b, 6
.split:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .split
    ldh a, [$4F]            ; jobs and uploads switch VRAM and WRAM banks
    ld b, a
    ldh a, [$70]
    ld c, a
    push bc
    ldh a, [vblank_job_end]
    and a
.jobs:
    call nz, func_0a4d
.palettes:
    call func_0ae3
    di                      ; a call job may have enabled them
.oam:
    call oam_dma_hram_routine
    pop bc
    ld a, c
    ldh [$70], a
    ld a, b
    ldh [$4F], a
    ld hl, display_regs_split2_next
    ld de, display_regs_split2
    ld b, 3
.split2:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .split2
.done:
    ld hl, irq_status
    res 7, [hl]
    ; Put back the bank of the code we interrupted: the sound driver's own
    ; when we landed in the sound tick, which may be reading a data bank.
    ldh a, [rom_bank_shadow]
    bit 0, [hl]
    jr z, .bank
    ldh a, [sound_bank]
.bank:
    ld [$2222], a
    pop hl
    pop de
    pop bc
    pop af
    reti
    .assert $ <= $0A4D, "VBlank handler overruns the job loop"

    .org $0A4D
; ---------------------------------------------------------------------------
; The VRAM job queue, C400 up to vblank_job_end. Each record is a code byte,
; the offset of its routine from 0A6A, and its operands; a routine takes the
; operand pointer from the stack and comes back to 0A5A with HL past them.
; ---------------------------------------------------------------------------

func_0a4d:
    ld hl, vblank_job_queue
.next:
    ld a, [hl+]
    push hl
    add a, low(func_0a6a)
    ld l, a
    ld h, high(func_0a6a)
    jp hl
    .db $00
.called:
    pop hl                  ; a call job's routine returns here
    .assert $ == $0A5A, "job loop overruns its continuation"
func_0a5a:
    ldh a, [vblank_job_end]
    cp l
    jr nz, func_0a4d.next
    xor a
    ldh [vblank_job_end], a
    ret

; The code byte of each job kind, for the producers.
vblank_job_codes:
    .db $00, $12, $29, $4B, $4B, $1A, $5D
    .assert $ == $0A6A, "job codes overrun the job routines"

; Copy: VBK, destination, count (0 = 256), the bytes.
func_0a6a:
    pop hl
    ld a, [hl+]
    ldh [$4F], a
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld b, a
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    jr func_0a5a
    .assert $ == $0A7C, "copy job overruns the column job"

; BG-map column: the unrolled column copies live in bank 4. Only the
; register is written: the handler maps the shadow's bank back at its end.
func_0a7c:
    ld a, $04
    ld [$2222], a
.column:
    jp func_04_45c0

; Call: the routine runs between the operand pointer and a return into the
; loop, so it may change every register.
func_0a84:
    pop hl
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    push hl
    ld h, a
    ld l, e
    ld de, func_0a4d.called
    push de
    jp hl
    .assert $ <= $0A93, "call job overruns the tile-block job"

    .org $0A93
; Tile block: the tile numbers of a 2 x 2 block of BG-map cells in VRAM
; bank 0, then their attributes in bank 1; each row starts at its own E.
func_0a93:
    pop hl
    ld a, [hl+]
    ld c, a                 ; first row, again for the attributes
    ld a, [hl+]
    ld d, a
    xor a
.bank:
    ldh [$4F], a
    ld b, a
    ld e, c
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    ld a, [hl+]             ; second row
    ld e, a
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a
    ld a, b
    and a
    ld a, 1
    jr z, .bank
    jr func_0a5a
    .assert $ <= $0AB5, "tile-block job overruns the second copy job"

    .org $0AB5
; Copy, the same as code 00.
func_0ab5:
    pop hl
    ld a, [hl+]
    ldh [$4F], a
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld b, a
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    jr func_0a5a
    .assert $ == $0AC7, "second copy job overruns the HDMA job"

; HDMA: one bank number selects the source's WRAM bank and ROM bank alike;
; the handler puts both back.
func_0ac7:
    pop hl
    ld a, [hl+]
    ldh [$70], a
    ld [$2222], a
    ld a, [hl+]
    ldh [$51], a
    ld a, [hl+]
    ldh [$52], a
    ld a, [hl+]
    ldh [$4F], a
    ld a, [hl+]
    ldh [$53], a
    ld a, [hl+]
    ldh [$54], a
    ld a, [hl+]
    ldh [$55], a            ; starts the transfer
    jp func_0a5a
    .assert $ <= $0AE3, "HDMA job overruns the palette upload"

    .org $0AE3
; Upload the BG and then the OBJ palettes whose dirty bit is set, from
; palette_current in WRAM bank 2 (8 bytes each, BG at DF00, OBJ at DF40).
func_0ae3:
    ld a, 2
    ldh [$70], a
    ld hl, palette_dirty_bg
    ld d, [hl]
    ld [hl], 0
    ld c, $68               ; BCPS
    ld hl, palette_current
    call .walk
    ld hl, palette_dirty_obj
    ld d, [hl]
    ld [hl], 0
    ld c, $6A               ; OCPS
    ld hl, palette_current + $40
.walk:
    ld a, d
    and a
    ret z                   ; no dirty palette left
    srl d
    jr nc, .clean
    ld a, l                 ; index with auto-increment, colour 0 of this one
    or $80
    ldh [c], a
    inc c
.data:
    ld a, [hl+]
    ldh [c], a
    ld a, l
    and 7
    jr nz, .data
    dec c
    jr .walk
.clean:
    ld a, l
    add a, 8
    ld l, a
    jr .walk
    .assert $ <= $0B22, "palette upload overruns the STAT handler"

    .org $0BD9
; The entries of the 32 BG-map column copies in bank 4, word k for column k.
bg_column_routine_table:
    .dw $4000, $402E, $405C, $408A, $40B8, $40E6, $4114, $4142
    .dw $4170, $419E, $41CC, $41FA, $4228, $4256, $4284, $42B2
    .dw $42E0, $430E, $433C, $436A, $4398, $43C6, $43F4, $4422
    .dw $4450, $447E, $44AC, $44DA, $4508, $4536, $4564, $4592
    .assert $ == $0C19, "column table overruns the serial handler"
