; Stand-ins for the routines and tables of other subsystems that the
; graphics, utility and text-box routines call, written from what those
; routines promise; plus test callers. Calls are logged in C0xx. RST 18 and
; bit_mask_table are the fixture's shared stand-ins.
    .bank 0

; The 16-bit countdown at FF8C-FF8D: Z when it was or has become 0.
    .org $0854
func_0854:
    push hl
    ld hl, $FF8C
    call func_0237
    pop hl
    ret

; Thread slots: clear, start (slot F0's template), stop, wait.
    .org $0877
func_0877:
    push hl
    ld h, $C2
    ld l, a
    ld [hl], 0
    pop hl
    ret

    .org $087F
func_087f:
    push hl
    ld h, $C2
    ld l, a
    ld [hl], $02            ; start pending
    inc l
    ld [hl], $00
    inc l
    ld [hl], $70            ; slot F0's stack top C270
    inc l
    ld [hl], $C2
    inc l
    ld [hl], c
    inc l
    ld [hl], b
    inc l
    ld [hl], $00
    inc l
    ld [hl], $00
    pop hl
    ret

; Stop the current thread: back to the scheduler, which ends the scenario.
    .org $08BE
func_08be:
    ldh a, [$9C]
    ld l, a
    ld h, $C2
    ld [hl], 0
    jp $3FFE

; Wait one frame: counted, and back at once.
    .org $08DA
func_08da:
    ld hl, $C0F3
    inc [hl]
    ret

; The VBlank job codes, kinds 0-6.
    .org $0A63
    .db $00, $12, $29, $4B, $4B, $1A, $5D

; BC = BCD amount min(A, 0x14) of the amount table; HL kept.
    .org $175A
func_175a:
    cp $15
    jr c, .index
    ld a, $14
.index:
    push hl
    ld hl, amount_table
    rst $18
    ld c, [hl]
    inc hl
    ld b, [hl]
    pop hl
    ret
    .org $176A
amount_table:
    .dw $0000, $0001, $0002, $0005, $0010, $0020, $0040, $0030, $0060, $0070
    .dw $0025, $0050, $0100, $0200, $0400, $0150, $0300, $0500, $0900, $0080, $0999

; Glyph writer: logs HL, BC, the shadow bank, the mapped bank's tag and the
; style, and leaves BC past the 32 tile bytes.
    .org $18D6
func_18d6:
    ld a, l
    ld [$C0E0], a
    ld a, h
    ld [$C0E1], a
    ld a, c
    ld [$C0E2], a
    ld a, b
    ld [$C0E3], a
    ldh a, [$97]
    ld [$C0E4], a
    ld a, [$7FFF]
    ld [$C0E5], a
    ld a, [$CBA6]
    ld [$C0E6], a
    ld a, c
    add a, 32
    ld c, a
    ret nc
    inc b
    ret

; A routine that must not run while a text box is open.
    .org $3F00
guarded_routine:
    call func_1832
    ld a, $55
    ld [$C0E8], a
    ret

; Code of other banks maps its own bank before the text thread resumes.
    .org $3F10
other_bank:
    ld a, $05
    ldh [$97], a
    ld [$2222], a
    ret

; Every bank the routines map carries its number at 7FFF, so the stand-ins
; can log which bank is really mapped.
    .bank $1C
    .org $7FFF
    .db $1C

; Text engine of bank 3F: setup and one frame. The frame logs its count and
; the banks it finds, leaves another bank mapped, and ends the box on the
; frame number kept in C0F0.
    .bank $3F
    .org $4B26
text_box_setup:
    ld hl, $C0F4
    inc [hl]
    ldh a, [$97]
    ld [$C0F5], a
    ld a, [$7FFF]
    ld [$C0F6], a
    ret

    .org $4B4E
text_box_frame:
    ld hl, $C0F1
    inc [hl]
    ld a, [hl]
    add a, a
    add a, $F8
    ld l, a                 ; C0FA, C0FC, ... by frame
    ldh a, [$97]
    ld [hl+], a
    ld a, [$7FFF]
    ld [hl], a
    ld a, [$C0F1]
    ld hl, $C0F0
    cp [hl]
    jp nz, other_bank
    xor a
    ld [$CBA0], a
    ld [$CBAE], a
    jp $08BE
    .org $7FFF
    .db $3F
