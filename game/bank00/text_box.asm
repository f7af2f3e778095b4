; The text box: the openers and the closer that game code of every bank
; calls, the thread of slot F0 that drives the text engine of bank 3F once a
; frame, and the glyph entry the engine draws with.
;
; Text box variables (page CB): CBA0 open, CBA1 first engine state, CBA2 text
; entry, CBA3 text group, CBA4-CBAB engine parameters, CBAE flags.
    .include "shared_names.inc"
    .bank 0
    .org $1826

; Close the text box and stop its thread.
func_1826:
    xor a
    ld [text_box_open], a
    ld [text_box_flags], a
    ld a, low(text_box_thread_record)
    jp func_0877            ; clear thread slot F0

    .org $1832
; The first call of a routine that must not run while a text box is open:
; with a box open it returns past its caller, to the caller's caller.
func_1832:
    ld a, [text_box_open]
    or a
    ret z
    pop af                  ; drop the caller's return address
    ret

    .org $1839
; Open text BC (group B + 4, entry C) with flag bit 0, engine state 2.
func_1839:
    ld a, [text_box_flags]
    or $01
    ld [text_box_flags], a
    ld l, $00
    ld e, $02
    jr func_184f

    .org $1847
; Open text BC with flag bit 1.
func_1847:
    ld l, $02
    jr func_184b.state

    .org $184B
; Open text BC.
func_184b:
    ld l, $00
.state:
    ld e, $00
    .assert $ == $184F      ; falls into the next entry
; Open text BC with flags L and engine state E. The thread slot is
; rewritten, so a box already running is replaced by this one.
func_184f:
    ld a, [text_box_flags]
    or l
    ld [text_box_flags], a
    inc b                   ; groups are numbered from 4
    inc b
    inc b
    inc b
    ld hl, text_box_state
    ld a, e
    ld [hl+], a             ; first engine state
    ld a, c
    ld [hl+], a             ; entry
    ld a, b
    ld [hl+], a             ; group
    ld [hl+], a             ; the engine keeps the group again
    ld a, $FF
    ld [hl+], a
    ld [hl], $02            ; glyph style
    inc hl
    ld [hl], $98
    ld hl, text_box_open
    ld [hl], $01
    ld a, low(text_box_thread_record)
    ld bc, func_1879
    jp func_087f            ; start thread slot F0 at BC; returns to our caller
    .assert $ <= $1879, "openers overrun the text-box thread"

    .org $1879
; The text-box thread (slot F0).
func_1879:
    ld a, [screen_transition] ; a room change or scroll runs ...
    and a
    jr z, .show
    bit 0, a                ; ... and not of the kind that keeps text up
    jr nz, .show
    xor a
    ld [text_box_open], a
    ld [text_box_flags], a
    jp func_08be            ; stop this thread
.show:
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
.setup:
    call func_3f_4b26       ; 3F: text-box setup
.frame:
    ; The scheduler resumes us with whatever bank the last thread left.
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
.engine:
    call func_3f_4b4e       ; 3F: one frame of the text engine
    call func_08da          ; wait one frame
    jr .frame
    .assert $ <= $18A6, "text-box thread overruns the glyph entry"

    .org $18A6
; Draw glyph A of the glyph set at D0D2 (WRAM bank 7) to the tile bytes at
; BC, in the style of CBA6. Called by the engine in bank 3F.
func_18a6:
    push hl
    push de
    push bc
    call func_01ac          ; BC = A x 16, one glyph
    ld a, [glyph_set_select]
    ld hl, glyph_set_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc
    pop bc
    ld a, $1C               ; the font
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_18d6          ; glyph writer; leaves BC past the tile
    ld a, $3F               ; back to the engine's bank
    ldh [rom_bank_shadow], a
    ld [$2222], a
    xor a
    ld [glyph_set_select], a ; the next glyph is of set 0 unless asked
    pop de
    pop hl
    ret
    .assert $ <= $18D0, "glyph entry overruns the glyph set table"

; Where each glyph set starts in bank 1C.
glyph_set_table:
    .dw $4720, $4000, $4600
    .assert $ == $18D6
