; The status bar's health meter, the icons of an item slot and the choice
; of its layout, for the status-bar services of this bank. The meter draws
; 4 quarters a container, rows of 7 (8 from a maximum of 0x39) with the
; partial container once, after the last full one.
    .include "shared_names.inc"
    .bank 2

    .org $53FE
; The meter anywhere: B = maximum, C = value (quarters), HL = its first
; tile, the second row 0x20 further; nothing past the last container.
func_02_53fe:
    ld a, 1
    ld [hram_temp + 1], a   ; the plain meter
    jr func_02_5405.meter
    .assert $ == $5405

; The status bar's meter: from D24D, or D24C for rows of 8, each row
; followed by 8 blanks.
func_02_5405:
    xor a
    ldh [hram_temp + 1], a
    ld a, [player_health_max]
    ld b, a
    ld a, [hud_health_shown]
    ld c, a
    ld hl, menu_bg_map + $24D
.meter:
    ld e, 7
    ld a, b
    cp $39
    jr c, .width
    inc e
    ldh a, [hram_temp + 1]
    and a
    jr nz, .width
    dec hl
.width:
    ld a, c
    and 3
    ld d, a                 ; the quarters
    srl c
    srl c                   ; full containers
    srl b
    srl b                   ; containers
    push hl
    push bc
    ld a, b
    cp e
    jr c, .containers
    ld a, e
.containers:
    ld b, a                 ; min(containers, width)
    ld a, c
    cp e
    jr c, .full
    ld a, e
.full:
    ld c, a                 ; min(full, width)
    ld a, b
    sub c
    ld b, c
    ld c, a
    call .row
    pop bc
    pop hl
    ld a, l
    add $20
    ld l, a
    adc h
    sub l
    ld h, a
    ld a, c                 ; full containers past the first row
    sub e
    jr nc, .second
    xor a
.second:
    ld c, a
    ld a, b                 ; the rest past the first row, or none
    sub e
    jr c, .none
    sub c
    jr nc, .rest
.none:
    xor a
.rest:
    ld b, c
    ld c, a
; One row: B full tiles, then C containers more (the quarters D in the
; first of them), then the blanks of the status bar.
.row:
    inc b
    jr .full_count
.full_tile:
    ld a, $0F
    ld [hl+], a
.full_count:
    dec b
    jr nz, .full_tile
    inc c
    jr .empty_count
.empty_tile:
    ld a, d
    add $0B
    ld [hl+], a
    ld d, 0                 ; the quarters go in the first only
.empty_count:
    dec c
    jr nz, .empty_tile
.blanks:
    ldh a, [hram_temp + 1]
    and a
    ret nz
    ld b, 8
.blank:
    ld [hl+], a
    dec b
    jr nz, .blank
    ret
    .assert $ <= $5480

    .org $5480
; The icons of an item slot: B = left, C = right icon, E = 0x80 for the
; first slot, 0xC0 for the second; 0x20 bytes each from D600 + E. Icon 0
; is 0x20 bytes of 0xFF and the next one lands on it.
func_02_5480:
    ld d, high(status_bar_icon_tiles)
    ld a, b
    call .icon
    ld a, c
.icon:
    and a
    jp z, status_bar_blank_icon
    add a                   ; bit 7 drops out
    ld h, $07
    add $62
    ld l, a
    jr nc, .address
    inc h
.address:
    add hl, hl
    add hl, hl
    add hl, hl
    add hl, hl              ; 1B:7620 + 0x20 x (index AND 0x7F)
    ld b, $1B
    jp func_1a49
    .assert $ <= $54A2

    .org $54A2
; The layout: 0x10, 0x11 from a maximum of 0x39, bit 7 with item 0x0C in
; the first slot. A new key, or a full refresh asked for, loads its
; template and asks for everything again.
func_02_54a2:
    ld a, [player_health_max]
    cp $39
    sbc a
    add $11
    ld b, a
    ld a, [item_list]
    cp $0C
    jr nz, .key
    set 7, b
.key:
    ld hl, hud_refresh_flags
    bit 0, [hl]
    dec hl
    jr nz, .load
    ld a, [hl]
    cp b
    ret z
.load:
    ld [hl], b              ; hud_layout
    inc hl
    ld [hl], $FF
    inc hl                  ; the slots' display records
    xor a
    ld c, 10
.clear:
    ld [hl+], a
    dec c
    jr nz, .clear
    ld a, b
    add $11                 ; 0x21 narrow, 0x22 wide
    bit 7, b
    jr z, .group
    ld a, $23
.group:
    jp func_0602
    .assert $ <= $54D8

; The tail of the icon staging (free room): 0x20 bytes of 0xFF at DE, which
; stays.
    .org $7F00
status_bar_blank_icon:
    ld h, d
    ld l, e
    ld b, $20
    dec a
.byte:
    ld [hl+], a
    dec b
    jr nz, .byte
    ret
