; The colour arithmetic of the fades: the blend of two unpacked colour sets
; into BG palettes 2-7 in sixteenths, half of them per call, and the offset
; transform that brightens or darkens all sixteen palettes with a clamp.
; Colours are RGB555 words, red in bits 0-4, green 5-9, blue 10-14; the
; unpacked sets hold green, blue, red a byte each.
    .include "shared_names.inc"
    .bank 1

    .org $565D
; The blend at the level at HL: weights from the level, then BG palettes 2-4
; at odd levels, 5-7 at even ones, which also mark 2-7 for upload from the
; alternate palettes.
func_01_565d:
    ld a, [hl]
    rrca
    and $0F
    ld b, a
    swap a
    ldh [hram_temp + 7], a  ; from-weight
    ld a, $10
    sub b
    swap a
    ldh [hram_temp + 6], a  ; to-weight
    bit 0, [hl]
    jp nz, func_01_56ce
    call func_01_56d7
    .inside $5676, $567A
    ldh a, [palette_dirty_bg]
    or $FC
    ldh [palette_dirty_bg], a
    ld a, $FC
    ldh [palette_alt_source_bg], a
    ret
    .assert $ < $5681

    .org $5683
; Every colour of palette_target offset by level C into palette_alternate;
; a component whose sum has bit 5 set becomes the clamp at hram_temp + 1.
; WRAM bank 2 is selected by the caller.
func_01_5683:
    ld hl, palette_target
.colour:
    ld a, [hl+]
    ld e, a
    ld a, [hl-]
    ld d, a
    ld a, d                 ; green: bits 0-1 of the high byte, 5-7 of the low
    and 3
    add a, a
    add a, a
    add a, a
    ld b, a
    ld a, e
    swap a
    rrca
    and 7
    or b
    call .shift
    ld b, a
    ld a, d                 ; blue
    rrca
    rrca
    and $1F
    call .shift
    add a, a
    add a, a
    ld d, a
    ld a, b
    rrca
    rrca
    rrca
    and 3
    or d
    ld d, a
    ld a, e                 ; red
    and $1F
    call .shift
    ld e, a
    ld a, b
    swap a
    add a, a
    and $E0
    or e
    inc h                   ; palette_alternate
    ld [hl+], a
    ld [hl], d
    dec h
    inc hl
    ld a, l
    and a
    jr nz, .colour
    ret
.shift:
    add a, c
    bit 5, a
    ret z
    ldh a, [hram_temp + 1]
    ret
    .assert $ == $56CE

; Colours 0-11 of both sets into BG palettes 2-4.
func_01_56ce:
    ld hl, palette_target + 8 * 2
    ld e, 0
    ld b, 12
    jr func_01_56d7.blend
    .assert $ == $56D7

; Colours 12-23 into BG palettes 5-7.
func_01_56d7:
    ld hl, palette_target + 8 * 5
    ld e, 3 * 12
    ld b, 12
.blend:
    ld a, 2
    ldh [$70], a            ; SVBK
.colour:
    push bc
    push hl
    call func_01_5720       ; green
    ld a, l
    swap a
    and $0F
    ld l, a
    ld a, h
    swap a
    or l
    ldh [hram_temp + 1], a
    inc e
    call func_01_5720       ; blue
    ld a, l
    swap a
    and $0F
    ld l, a
    ld a, h
    swap a
    or l
    ldh [hram_temp + 3], a
    inc e
    call func_01_5720       ; red
    ld a, l
    swap a
    and $0F
    ld l, a
    ld a, h
    swap a
    or l
    ldh [hram_temp + 2], a
    inc e
    pop hl
    call func_01_574a
    pop bc
    dec b
    .inside $571B
    jr nz, .colour
    xor a
    ldh [$70], a
    ret
    .assert $ == $5720

; HL = the from-weight times byte E of blend_from_colours plus the to-weight
; times byte E of blend_to_colours: each weight byte shifted left four
; times as the high byte of HL, adding the colour byte at every bit out.
func_01_5720:
    ld d, high(blend_from_colours)
    ld a, [de]
    ld c, a
    ld b, 0
    ldh a, [hram_temp + 7]
    call .product
    push hl
    inc d                   ; blend_to_colours
    ld a, [de]
    ld c, a
    ldh a, [hram_temp + 6]
    call .product
    pop bc
    add hl, bc
    ret
.product:
    ld h, a
    ld l, b
    add hl, hl
    jr nc, .bit2
    add hl, bc
.bit2:
    add hl, hl
    jr nc, .bit1
    add hl, bc
.bit1:
    add hl, hl
    jr nc, .bit0
    add hl, bc
.bit0:
    add hl, hl
    jr nc, .done
    add hl, bc
.done:
    ret
    .assert $ == $574A

; The colour at HL + 0x100 from the green, red and blue of hram_temp + 1,
; + 2 and + 3; HL advanced to the next colour.
func_01_574a:
    inc h
    ldh a, [hram_temp + 1]  ; green
    rrca
    rrca
    rrca                    ; bits 2-0 to 7-5, bits 4-3 to 1-0
    ld b, a
    and $E0
    ld c, a
    ldh a, [hram_temp + 2]  ; red
    or c
    ld [hl], a
    inc hl
    ldh a, [hram_temp + 3]  ; blue
    add a, a
    add a, a
    ld c, a
    ld a, b
    and 3
    or c
    ld [hl], a
    inc hl
    dec h
    ret
    .assert $ == $5766
