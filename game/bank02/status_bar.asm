; The status bar at the top of the play screen: its set-up with the LCD
; off (graphics, the counter of the room, a full redraw) and the upkeep of
; every play frame, which steps the shown counter and health one unit
; toward the real values, redraws what hud_refresh_flags asks for in the
; rows staged in WRAM bank 4, and writes the four icon sprites.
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
    call $54A2              ; the layout check
    ld hl, hud_refresh_flags
    bit 0, [hl]
    jr z, .counts_only
    call $52A4              ; the item slots with their icons
    jr .counts
.counts_only:
    bit 1, [hl]
    jr z, .counter
.counts:
    call $532A              ; the item slot counts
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
    call nz, $5405          ; the health containers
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
    push hl
    ld hl, section_item_counts
    rst $10
    ld a, [hl]
    pop hl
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
