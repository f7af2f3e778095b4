; The status bar's two item slots: the first two items decoded into the
; slot records the sprite step reads, their icon tiles staged, the
; background cleared under the icons and the counts drawn.
    .include "shared_names.inc"
    .bank 2

; Full refresh: the layout, both slots with their icon tiles, the
; attributes under the icons. WRAM bank 4 mapped.
    .org $52A4
func_02_52a4:
    call func_02_54a2
    ld a, [hud_layout]
    bit 7, a
    ret nz
    ld a, [item_list]
    ld de, status_bar_slots
    call func_02_52f0
    push de
    ld e, $80
    call c, func_02_5480
    pop de
    ld a, [item_list + 1]
    call func_02_52f0
    ld e, $C0
    call c, func_02_5480
    .assert $ == $52C8
; Attribute 0 under each shown icon, both rows, so that its sprites show
; over the background: columns 1 (and 2) and 6 (and 7), the second slot a
; column further left in the wide layout.
func_02_52c8:
    ld hl, status_bar_attributes + 1
    ld a, [status_bar_slots + 3]
    call .clear
    ld hl, status_bar_attributes + 6
    ld a, [hud_layout]
    rra
    jr nc, .second
    dec l
.second:
    ld a, [status_bar_slots + 8]
; A = the slot's second-sprite offset: 0xFF none, 0 one column, 8 two.
.clear:
    bit 7, a
    ret nz
    ld c, a
    xor a
    ld [hl], a
    set 5, l                ; the lower row
    ld [hl], a
    cp c
    ret z
    inc l
    ld [hl], a
    res 5, l
    ld [hl], a
    ret
    .assert $ <= $52F0

; Item A into the slot record at DE, DE left past it. Carry with B and C
; the icon's halves; no carry and five bytes 0xFF when the item shows
; nothing.
    .org $52F0
func_02_52f0:
    call func_16a5
    ld a, [hl+]
    ld [de], a
    ld a, [hl+]
    and a
    jr z, .empty
    inc de
    ld b, a
    cp $86
    ld a, [hl+]
    jr nc, .palette
    sub $03
    or $01
.palette:
    or $08                  ; tile bank 1
    ld [de], a
    inc de
    ld a, [hl+]
    ld c, a
    and a
    ld a, [hl+]
    jr nz, .two_halves
    xor a
.two_halves:
    or $08
    ld [de], a
    inc de
    ld a, c
    and a
    jr z, .offset
    ld a, $08
.offset:
    ld [de], a
    inc de
    ld a, [hl]
    ld [de], a
    inc de
    scf
    ret
.empty:
    ld a, $FF
    ld b, $05
.fill:
    ld [de], a
    inc de
    dec b
    jr nz, .fill
    ret
    .assert $ == $532A

; Count refresh: both slots decoded again (no icon tiles), the attributes,
; then the second slot's count and the first's. Leaves WRAM bank 4 mapped.
func_02_532a:
    ld a, [hud_layout]
    bit 7, a
    ret nz
    ld a, $04
    ldh [$70], a
    ld a, [item_list]
    ld de, status_bar_slots
    call func_02_52f0
    ld a, [item_list + 1]
    call func_02_52f0
    call func_02_52c8
    ld de, status_bar_tiles + $27
    ld a, [hud_layout]
    rra
    jr nc, .second
    dec e
.second:
    ld a, [status_bar_slots + 5]
    ld b, a
    ld a, [status_bar_slots + 9]
    call func_02_5367
    ld de, status_bar_tiles + $22
    ld a, [status_bar_slots]
    ld b, a
    ld a, [status_bar_slots + 4]
    jp func_02_5367
    .assert $ == $5367

; The count of style A for item B at DE: the item's value, over the sprites.
func_02_5367:
    ld c, a
    add a, a
    ret c
    ld a, b
    call func_1717
    ld b, a
    ld a, c
    ld c, $80
    .assert $ == $5372
; Count style A of the value B with attribute byte C at the lower-row cell
; DE of a map whose upper row lies 0x20 lower and whose attributes lie
; 0x400 higher: 1 two digits, 2 a mark per variant bit, 3 the level mark,
; 4 and the rest a sign and the ones digit.
func_02_5372:
    bit 7, a
    ret nz
    cp $01
    jr z, .digits
    cp $02
    jr z, .marks
    cp $03
    jr z, .level
    cp $04
    ld a, $1B
    jr z, .sign
    ld a, $1A
.sign:
    call .put
    jr .ones
.digits:
    ld a, b
    swap a
    and $0F
    add a, $10
    call .put
.ones:
    inc de
    ld a, b
    and $0F
    add a, $10
    jr .put
.level:
    ld a, [item_levels + 1]
    rra
    ret nc
    set 7, c
    ld a, $0A
    jr .put
; Bits 0-3: lower c, upper c, upper c + 1, lower c + 1; the upper row by
; the low address byte alone.
.marks:
    ld a, [item_07_variants]
    ld b, a
    bit 0, b
    ld a, $1C
    call nz, .put
    ld a, e
    sub $20
    ld e, a
    bit 1, b
    ld a, $1D
    call nz, .put
    inc e
    bit 2, b
    ld a, $1E
    call nz, .put
    ld a, e
    add a, $20
    ld e, a
    bit 3, b
    ld a, $1F
    ret z
; Tile A at DE, attribute C 0x400 higher.
.put:
    ld [de], a
    ld h, d
    ld l, e
    set 2, h
    ld [hl], c
    ret
    .assert $ <= $53FE
