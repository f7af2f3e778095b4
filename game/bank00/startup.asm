; The bottom of the home bank: restart services, interrupt vectors, address
; arithmetic, the far call and the cartridge entry, plus the small services
; elsewhere in the kernel that lean on the same conventions.
;
; A bank change always writes the shadow at FF97 before the register at
; 2222: an interrupt that maps a bank of its own puts back whatever the
; shadow says, so it cannot land between the two writes and leave the wrong
; bank mapped.
    .include "shared_names.inc"
    .bank 0

; ---------------------------------------------------------------------------
; Restart vectors
; ---------------------------------------------------------------------------

    .org $0000
; Jump table: the words after the RST are the table, entry A. The RST's
; return address is the table itself, so it is consumed here and the target
; returns straight to our caller's caller.
rst_00:
    add a, a                ; 128 entries at most: bit 7 of A drops out
    pop hl
    add a, l
    ld l, a
    jr nc, .page
    inc h
.page:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp hl
    .assert $ == $000B, "RST 00 overruns its slot"
    .db $00, $00, $00, $00, $00

    .org $0010
; HL += A; A = the new L.
rst_10:
    add a, l
    ld l, a
    ret nc
    inc h
    ret
    .assert $ == $0015, "RST 10 overruns its slot"
    .db $00, $00, $00

    .org $0018
; HL += 2 x A, for word tables.
rst_18:
    push bc
    ld c, a
    ld b, 0
    add hl, bc
    add hl, bc
    pop bc
    ret
    .assert $ == $0020, "RST 18 overruns its slot"

; RST 20-38 are never used: they slide into the shared exit below.
    .org $0020
rst_20:
    .db $00, $00, $00, $00, $00, $00, $00, $00
rst_28:
    .db $00, $00, $00, $00, $00, $00, $00, $00
rst_30:
    .db $00, $00, $00, $00, $00, $00, $00, $00
rst_38:
    .db $00, $00, $00

; Every handler that saved all four pairs leaves through here.
func_003b:
    pop hl
    pop de
    pop bc
    pop af
    reti

; ---------------------------------------------------------------------------
; Interrupt vectors
; ---------------------------------------------------------------------------

    .org $0040
int_vblank:
    push af
    push bc
    push de
    push hl
    jp vblank_handler
    .db $00

    .org $0048
; The per-line raster effect runs on every line, so only AF and HL are saved
; here; the split-screen paths save BC themselves.
int_lcd_stat:
    push af
    push hl
    jp func_0b22
    .db $00, $00, $00

    .org $0050
; The sound tick is long: interrupts go back on at once so that the display
; interrupts keep their lines.
int_timer:
    ei
    push af
    push bc
    push de
    push hl
    jp func_0ce3

    .org $0058
int_serial:
    push af
    jp func_0c19
    .db $00, $00, $00, $00

    .org $0060
int_joypad:
    reti
    .db $00, $00, $00, $00, $00, $00, $00

; ---------------------------------------------------------------------------
; Address arithmetic
; ---------------------------------------------------------------------------

    .org $0068
; DE += A; A = the new E.
func_0068:
    add a, e
    ld e, a
    ret nc
    inc d
    ret

; BC += A; A = the new C.
func_006d:
    add a, c
    ld c, a
    ret nc
    inc b
    ret

; DE += 2 x A, the doubling kept to nine bits; A = its ninth bit.
func_0072:
    push hl
    ld l, a
    ld h, 0
    add hl, hl
    ld a, h
    add hl, de
    ld d, h
    ld e, l
    pop hl
    ret
    .db $00
    .assert $ == $007E, "DE += 2A overruns its slot"

; BC += 2 x A, the doubling kept to nine bits; A = its ninth bit.
func_007e:
    push hl
    ld l, a
    ld h, 0
    add hl, hl
    ld a, h
    add hl, bc
    ld b, h
    ld c, l
    pop hl
    ret
    .db $00
    .assert $ == $008A, "BC += 2A overruns its slot"

; ---------------------------------------------------------------------------
; Far call: the routine at HL in bank E, with the caller's bank mapped again
; afterwards. A and the flags come back as the caller had them, so a callee
; reports through BC, DE, HL or RAM.
; ---------------------------------------------------------------------------

func_008a:
    ld a, [rom_bank_shadow] ; the bank we return to, with the caller's flags
    push af
    ld a, e
    ld [rom_bank_shadow], a
    ld [$2222], a
    call func_00a0
    pop af
    ld [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $00A0, "far call overruns its slot"

func_00a0:
    jp hl

; Single-bit masks, bit 0 first.
    .org $00F8
bit_mask_table:
    .db $01, $02, $04, $08, $10, $20, $40, $80

; ---------------------------------------------------------------------------
; Cartridge entry and start-up
; ---------------------------------------------------------------------------

    .org $0100
gb_main:
    nop
    jp func_0150

    .org $0150
; Power-on. The boot ROM leaves A = 0x11 on colour hardware, and B bit 0 set
; on the hardware whose colours need correcting.
func_0150:
    nop
    di
    cp $11
    ld a, 0                 ; not colour hardware
    jr nz, .store
    inc a                   ; colour
    bit 0, b
    jr z, .store
    ld a, $FF               ; colour, corrected
.store:
    ldh [hardware_type], a
    ld a, $37               ; rng_state seed
    ldh [rng_state], a
    ld a, $0D
    ldh [rng_state + 1], a
    .assert $ == $0169, "power-on overruns the soft-reset entry"

; Soft reset: what power-on set above survives, the boot initialisation in
; bank 3 clears the rest.
func_0169:
    ld sp, scheduler_stack_top
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    .assert $ == $0173, "soft reset does not jump at 0173"
.boot:
    jp func_03_4000

; ---------------------------------------------------------------------------
; Services of the same conventions elsewhere in the kernel
; ---------------------------------------------------------------------------

    .org $0854
; Count the word at FF8C down; Z when it was or has become 0.
func_0854:
    push hl
    ld hl, hram_temp + 2
    call func_0237
    pop hl
    ret
    .assert $ == $085D, "countdown overruns the scheduler"

    .org $09A8
; The page of room_flags for each map group.
room_flags_page_table:
    .db high(room_flags), high(room_flags) + 1, high(room_flags) + 1, high(room_flags) + 1
    .db high(room_flags) + 2, high(room_flags) + 3, high(room_flags) + 2, high(room_flags) + 3

; Save-data services 0-3 in bank 7 for the slot in FF98. The service's A is
; carried home in C, since mapping our bank back goes through A.
func_09b0:
    ld c, 0                 ; new game
    jr func_09be
func_09b4:
    ld c, 1                 ; save
    jr func_09be
func_09b8:
    ld c, 2                 ; load
    jr func_09be
func_09bc:
    ld c, 3                 ; erase
func_09be:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $07
    ldh [rom_bank_shadow], a
    ld [$2222], a
.service:
    call func_07_4000
    ld c, a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    ret
    .assert $ == $09D4, "save services overrun the VBlank handler"

    .org $17E5
; Give items 0x20-0x24 again to refresh what they carry; only owned ones.
func_17e5:
    ld e, $20
.item:
    ld a, e
    call func_1717          ; owned? carry
    jr nc, .next
    ld a, e
    ld c, $99
    call func_16eb
.next:
    inc e
    ld a, e
    cp $25
    jr nz, .item
    ret
    .assert $ == $17FA, "item loop overruns 17FA"
