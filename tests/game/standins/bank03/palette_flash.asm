; Stand-ins for the palette flash of bank 3: the blink step with the five
; threshold lists (kept in free room past the bank's last routine) and the
; white set.
    .include "shared_names.inc"
    .bank 3

; HL = the counter, B = pattern 0-4. The counter + 1; NZ once every
; threshold lies below it; else the phase (thresholds below, AND 1) is
; applied when it differs from blink_parity: 1 the normal palettes, 0 the
; white set. Z.
    .org $51B4
func_03_51b4:
    inc [hl]
    ld c, [hl]
    ld a, b
    ld hl, .patterns
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld b, 0
.walk:
    ld a, [hl+]
    bit 7, a
    jr nz, .ended
    cp c
    jr nc, .phase
    inc b
    jr .walk
.ended:
    or a
    ret
.phase:
    ld a, b
    and 1
    ld hl, blink_parity
    cp [hl]
    ret z
    ld [hl], a
    and a
    jp z, func_03_51e0
    call $3110              ; func_3110
    xor a
    ret
    .assert $ <= $51E0

    .org $7E00              ; free room past the bank's last routine
.patterns:
    .dw .list0, .list1, .list2, .list3, .list4
.list0:
    .db $02, $04, $06, $0C, $0E, $FF
.list1:
    .db $02, $04, $06, $08, $0C, $0E, $10, $FF
.list2:
    .db $02, $04, $06, $08, $0A, $0C, $0E, $FF
.list3:
    .db $01, $05, $06, $0A, $0B, $0F, $11, $15, $16, $1A, $1C, $20, $22, $26, $28, $FF
.list4:
    .db $01, $02, $04, $06, $08, $0A, $0C, $FF
    .assert $ <= $7E40

; The white set: palette_alternate all 0xFF and every palette taken from
; it. SVBK = 0, A = 0, Z.
    .org $51E0
func_03_51e0:
    ld a, 2
    ldh [$70], a
    ld hl, palette_alternate
    jp .fill
    .assert $ <= $51F3

    .org $7E40
.fill:
    ld b, $80
    ld a, $FF
    call func_044c
    ldh [palette_dirty_bg], a
    ldh [palette_dirty_obj], a
    ldh [palette_alt_source_bg], a
    ldh [palette_alt_source_obj], a
    xor a
    ldh [$70], a
    ret
    .assert $ <= $7E58
