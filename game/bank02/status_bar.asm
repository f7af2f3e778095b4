; The status bar at the top of the play screen: its set-up with the LCD
; off (graphics, the counter of the room, a full redraw) and the upkeep of
; every play frame, which steps the shown counter and health one unit
; toward the real values, redraws what hud_refresh_flags asks for in the
; rows staged in WRAM bank 4, and writes the four icon sprites; then the
; health meter, the icons of an item slot and the choice of the layout.
    .include "shared_names.inc"
    .bank 2

; Screen service 0; leaves the LCD off.
    .org $5127
func_02_5127:
    call func_02c1
    ld a, $20               ; the status-bar tiles
    call func_0602
    ld a, $83
    call func_0602
    ld a, [room_properties]
    ld e, low(money_bcd)
    ld hl, $7C20            ; counter_icon_tiles, bank 0x1B
    bit 3, a
    jr nz, .icon
    bit 7, a
    jr z, .counter          ; tile 0x09 keeps the group's picture
    ld e, low(second_bcd_amount)
    ld l, $30
.icon:
    push de
    ld de, $9090            ; tile 0x09, VRAM bank 0
    ld bc, $001B            ; one tile from bank 0x1B
    call func_0566
    pop de
; A new counter is shown as it stands, without stepping.
.counter:
    ld hl, hud_counter_select
    ld a, e
    cp [hl]
    ld [hl], a
    jr z, .same
    ld d, high(money_bcd)
    inc l                   ; hud_counter_shown
    ld a, [de]
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl], a
.same:
    xor a
    ld [hud_layout], a      ; the upkeep reloads the layout
    call func_02_5173
    jp func_1a37
    .assert $ <= $5173

; Screen service 1; SVBK 0 when it ran.
    .org $5173
func_02_5173:
    ld a, [status_bar_suspended]
    and a
    ret nz
    ld a, $04
    ldh [$70], a
    call func_02_54a2       ; the layout check
    ld hl, hud_refresh_flags
    bit 0, [hl]
    jr z, .counts_only
    call func_02_52a4       ; the item slots with their icons
    jr .counts
.counts_only:
    bit 1, [hl]
    jr z, .counter
.counts:
    call func_02_532a       ; the item slot counts
; One BCD unit a call toward the counted variable, with sound 0x61.
.counter:
    ld a, [hud_counter_select]
    ld l, a
    ld h, high(money_bcd)
    ld a, [hl+]
    ld c, a
    ld b, [hl]
    ld hl, hud_counter_shown
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_01d6
    jr z, .digits
    ld hl, hud_refresh_flags
    set 3, [hl]
    ld bc, $0001
    ld hl, hud_counter_shown
    inc a
    jr nz, .down
    call func_0181
    jr .sound
.down:
    call func_018f
.sound:
    ld a, $61
    call func_0c74
; Ones, tens, hundreds, right to left from column 12 of the lower row.
.digits:
    ld hl, hud_refresh_flags
    bit 3, [hl]
    jr z, .health
    ld hl, status_bar_tiles + $20 + 12
    call func_02_529d
    ld a, [hud_counter_shown]
    ld b, a
    and $0F
    add a, $10
    ld [hl-], a
    ld a, b
    swap a
    and $0F
    add a, $10
    ld [hl-], a
    ld a, [hud_counter_shown + 1]
    and $0F
    add a, $10
    ld [hl], a
; A quarter a call downward; upward a quarter on every fourth frame, with
; sound 0x57 when a container fills.
.health:
    ld hl, hud_health_shown
    ld a, [player_health]
    cp [hl]
    jr z, .containers
    jr nc, .up
    dec [hl]
    jr .changed
.up:
    ld a, [frame_tick]
    and $03
    jr nz, .containers
    inc [hl]
    ld a, [hl]
    and $03
    ld a, $57
    call z, func_0c74
.changed:
    ld hl, hud_refresh_flags
    set 2, [hl]
.containers:
    ld hl, hud_refresh_flags
    bit 2, [hl]
    call nz, func_02_5405   ; the health containers
; The icon, and in rooms of sections the sign and the section's count.
    ld hl, status_bar_tiles + 10
    call func_02_529d
    ld [hl], $09
    ld a, [room_properties]
    bit 3, a
    jr z, .sprites
    inc hl
    ld [hl], $1B
    ld a, [hud_refresh_flags]
    bit 4, a
    jr z, .sprites
    inc hl
    ld a, [room_section]
    cp 12
    jr nc, .no_section      ; past the 12 sections (none is 0xFF): a count of 0
    push hl
    ld hl, section_item_counts
    rst $10
    ld a, [hl]
    pop hl
.section_count:
    add a, $10
    ld [hl], a
.sprites:
    xor a
    ldh [$70], a
    ld a, [hud_layout]
    ld de, shadow_oam
    bit 7, a
    jr z, .slots
    ld hl, status_bar_fixed_sprites
    ld b, $10
    jp func_0462
; Entries 0-3 from the two decoded slots, also for an empty slot.
.slots:
    ld c, $38
    bit 0, a
    jr z, .second_x
    ld c, $30
.second_x:
    ld hl, shadow_oam
    ld de, status_bar_slots + 1
    ld b, $10
    ld a, $78
    call .pair
    ld b, c
    ld e, low(status_bar_slots + 6)
    ld a, $7C
; Two entries at x B and B + slot byte 3, tiles A and A + 2, attributes
; from slot bytes 1 and 2 (DE at byte 1).
.pair:
    ld [hl], $10
    inc l
    ld [hl], b
    inc l
    ld [hl+], a
    inc a
    inc a
    push af
    ld a, [de]
    ld [hl+], a
    inc de
    ld [hl], $10
    inc l
    inc de
    ld a, [de]
    add a, b
    ld [hl+], a
    pop af
    ld [hl+], a
    dec de
    ld a, [de]
    ld [hl+], a
    ret
.no_section:
    xor a
    jr .section_count
    .assert $ <= $528D

    .org $528D
status_bar_fixed_sprites:
    .db $10, $18, $78, $0B
    .db $10, $20, $7A, $0B
    .db $10, $28, $7C, $0B
    .db $10, $30, $7E, $0B
    .assert $ == $529D

; HL one column left with eight containers a row.
func_02_529d:
    ld a, [hud_layout]
    rra
    ret nc
    dec hl
    ret
    .assert $ == $52A4

; The status bar's health meter, the icons of an item slot and the choice
; of its layout, for the status-bar services of this bank. The meter draws
; 4 quarters a container, rows of 7 (8 from a maximum of 0x39) with the
; partial container once, after the last full one.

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
    call meter_row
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
    jp meter_row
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
; is 0x20 bytes of 0xFF and the next one lands on it; an icon past the
; bank's last (0x4E) is not read and leaves its 0x20 bytes as they were.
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
    jp status_bar_icon_copy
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

; A row of the meter (free room): C full tiles, then A containers more, as
; far as its 32-tile buffer row holds them with the status bar's blanks.
; More than the row holds (from 21 containers, or a value past the
; maximum) would run into the next row.
    .org $7FB0
meter_row:
    ld b, a
    ldh a, [hram_temp + 1]
    and a
    ld a, l
    jr nz, .room
    add 8                   ; the blanks
.room:
    or $E0
    cpl
    inc a                   ; the tiles left in the row
    cp c
    jr nc, .full
    ld c, a
.full:
    sub c
    cp b
    jr nc, .rest
    ld b, a
.rest:
    ld a, b
    ld b, c
    ld c, a
    jp func_02_5405.row
    .assert $ <= $7FD0

; The copy of an icon (free room): only from inside bank 0x1B.
    .org $7FF6
status_bar_icon_copy:
    bit 7, h
    jp z, func_1a49
    ld a, e
    add a, $20
    ld e, a
    ret
    .assert $ == $8000
