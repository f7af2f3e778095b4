; The input of the item subscreen's pages 1 and 2: page 1's cursor over the
; items, the slot holder and the equip slots, the choice of the equipped
; item and its marker; page 2's cursor over the ring and the option column,
; where option 2 turns the subscreen into the save screen.
    .include "shared_names.inc"
    .bank 2

    .org $5686
; Page 1, once per frame.
func_02_5686:
    ld a, [joypad_pressed]
    bit 0, a
    jr z, .move
    call func_02_56a1
    jr .shown
.move:
    call func_02_5856
.shown:
    call func_02_5940
    ld a, [item_page1_cursor]
    call func_02_54fb
    jp func_02_5ab7
    .assert $ == $56A1

; A on an equip slot: its item equipped, or none when it was already.
func_02_56a1:
    ld a, [item_page1_cursor]
    sub 16
    ret c
    ld c, a
    ld a, [default_item_override]
    and a
    ld a, $5A
    jp nz, func_0c74        ; refused
    ld a, c
    ld hl, equip_slots
    rst $10
    ld a, [hl]
    ld hl, equipped_item
    cp [hl]
    jr nz, .equip
    inc a
    ret z                   ; an empty slot and nothing equipped
    ld a, $FF
.equip:
    ld [hl], a
    ld a, $56
    jp func_0c74
    .assert $ <= $56CA

    .org $56CA
; Page 2, once per frame: A on option 2 asks for the save screen.
func_02_56ca:
    ld a, [joypad_pressed]
    rrca
    jr nc, .move
    ld a, [item_page2_cursor]
    rlca
    jr nc, .move
    ld a, [item_page2_option]
    cp 2
    jr nz, .move
    ld a, 3
    ld [subscreen_kind], a
    ld a, $56
    call func_0c74
    ld hl, screen_state
    ld b, 16
    jp func_044b
.move:
    call func_02_58b4
    ld a, [item_page2_cursor]
    bit 7, a
    jr z, .text
    ld a, [item_page2_option]
    add 8
.text:
    call func_02_54fb
    jp func_02_59a5
    .assert $ <= $5704

    .org $5856
; Page 1's cursor: across every valid position, up and down within the item
; rows, else along the links.
func_02_5856:
    ld hl, page1_steps
    call func_02_582f
    ret nc
    ld b, a
    call func_02_5ca8
    cp 1                    ; the limit: 15 without slots, else 16 + N
    ccf
    adc $0F
    ld e, a
    bit 1, l                ; Up or Down
    ld hl, item_page1_cursor
    ld a, [hl]
    jr nz, .vertical
.across:
    add a, b
    cp e
    jr nc, .across
    jr .store
.vertical:
    cp 15
    jr nc, .chain
    add a, b
    cp 15
    jr c, .store
.chain:
    ld c, [hl]
    inc b
.link:
    call func_02_588d
    ld c, a
    cp e
    jr nc, .link            ; past the slots in use
.store:
    ld [hl], a
    ld a, $84
    jp func_0c74
    .assert $ <= $588D

    .org $588D
; C = position, B = step + 1: A = the position after (down) or before (up,
; bit 3 of B set) its first place in the links. HL kept.
func_02_588d:
    push hl
    ld hl, page1_links
.find:
    ld a, [hl+]
    cp c
    jr nz, .find
    bit 3, b
    jr z, .down
    dec hl
    dec hl
.down:
    ld a, [hl]
    pop hl
    ret
    .assert $ <= $589E

    .org $589E
page1_links:
    .db $0A, $10, $00, $0B, $11, $01, $0C, $12, $02, $0D, $13, $03, $0E, $14, $04, $0A, $0F, $00
    .assert $ == $58B0
; Right, Left, Up, Down.
page1_steps:
    .db $01, $FF, $FB, $05
    .assert $ == $58B4

; Page 2's cursor: Right and Left change between ring and options, Up and
; Down go round the ring or through the options (0 only where there).
func_02_58b4:
    call func_02_58f0
    sub 1
    sbc a
    ld e, a                 ; 0xFF with option 0, else 0: the option passed over
    ld hl, page2_steps
    call func_02_582f
    ret nc
    cp $80
    ld b, a
    ld hl, item_page2_cursor
    jr nz, .vertical
    ld a, [hl]
    xor b
    jr .store
.vertical:
    bit 7, [hl]
    jr nz, .option
    ld a, [hl]
    add a, b
    and 7
    jr .store
.option:
    ld hl, item_page2_option
    ld a, [hl]
.next:
    add a, b
    and 3
    cp 3
    jr z, .next
    cp e
    jr z, .next
.store:
    ld [hl], a
    ld a, $84
    jp func_0c74
    .assert $ <= $58EC

    .org $58EC
; Right, Left, Up, Down.
page2_steps:
    .db $80, $80, $FF, $01
    .assert $ == $58F0

    .org $5940
; Page 1's cursor brackets at the position's tile; wider at positions 4 and
; 14, a little wider at the slot holder.
func_02_5940:
    ld a, [item_page1_cursor]
    ld c, a
    ld hl, item_page1_positions
    rst $10
    ld a, [hl]
    ld b, a
    and $0F
    add a, a
    add a, a
    add a, a
    ld e, a
    ld a, b
    and $F0
    rrca
    ld b, a
    ld a, c
    ld hl, page1_cursor_sprites
    cp 15
    jr nz, .edge
    ld hl, page1_holder_sprites
.edge:
    cp 4
    jr z, .wide
    cp 14
    jr nz, .draw
.wide:
    ld hl, page1_wide_sprites
.draw:
    ld c, e
    jp func_0d3d
    .assert $ == $596F

; y tile << 4 | x tile, by position.
item_page1_positions:
    .db $52, $55, $58, $5B, $5E, $82, $85, $88, $8B, $8E, $B2, $B5, $B8, $BB, $BE
    .db $E0, $E3, $E6, $E9, $EC, $EF
    .assert $ == $5984

    .org $598A
page1_cursor_sprites:
    .db 2, $00, $08, $0C, $22, $00, $20, $0C, $02
page1_holder_sprites:
    .db 2, $00, $0C, $0C, $22, $00, $24, $0C, $02
page1_wide_sprites:
    .db 2, $00, $08, $0C, $22, $00, $28, $0C, $02
    .assert $ == $59A5

; Page 2's cursor brackets at the ring cell or the option.
func_02_59a5:
    ld a, [item_page2_cursor]
    ld hl, page2_ring_sprites
    bit 7, a
    jr z, .ring
    ld a, [item_page2_option]
    add 8
    ld hl, page2_option_sprites
.ring:
    push hl
    ld hl, item_page2_positions
    rst $18
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    pop hl
    jp func_0d3d
    .assert $ <= $59C7

    .org $59C7
; [y][x] of the ring cells, clockwise from the top left, then the options.
item_page2_positions:
    .db $30, $20, $30, $38, $40, $48, $58, $48, $68, $38, $68, $20, $58, $10, $40, $10
    .db $28, $70, $58, $70, $70, $70
page2_ring_sprites:
    .db 2, $00, $00, $0C, $22, $00, $18, $0C, $02
page2_option_sprites:
    .db 2, $00, $00, $0C, $22, $00, $28, $0C, $02
    .assert $ == $59EF

    .org $5AB7
; The marker under the first usable slot holding the equipped item.
func_02_5ab7:
    call func_02_5ca8
    ret z
    ld b, a
    ld a, [equipped_item]
    cp $FF
    ret z
    ld hl, equip_slots
    ld c, 0
.slot:
    cp [hl]
    jr z, .found
    inc hl
    inc c
    dec b
    jr nz, .slot
    ret
.found:
    ld a, 24
    .inside $5AD3
    call func_019d          ; HL = 24 x the slot, B = 0
    ld c, l
    ld hl, equip_marker_sprite
    jp func_0d3d
    .assert $ <= $5ADE

    .org $5ADE
equip_marker_sprite:
    .db 1, $6E, $2E, $EC, $04
    .assert $ == $5AE3
