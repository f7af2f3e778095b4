; The routines the sequences of the five-sequence cutscene share: the step
; advance, a random jitter of a display register, the background-map and
; map-image clears and the picture scene set-up. The game-state code of
; bank 3 calls some of them too.
    .include "shared_names.inc"
    .bank 3

; The byte at DE moves by a random entry of the eight signed offsets at HL.
; HL, DE and C kept, B = the offset, A = the new byte, so a caller can move a
; second byte by the same table at once.
    .org $79CD
func_03_79cd:
    push hl
    call func_041a
    and 7
    rst $10
    ld b, [hl]
    ld a, [de]
    add a, b
    ld [de], a
    pop hl
    ret
    .assert $ <= $79DB

; The next step of the running sequence. A, BC and DE kept.
    .org $7A66
func_03_7a66:
    ld hl, cutscene_state
    inc [hl]
    ret
    .assert $ == $7A6B

; Background map 9800-9BFF: attribute A and tile 0 in every cell, VBK 0
; afterwards. Writes VRAM directly: the callers have the LCD off.
func_03_7a6b:
    ldh [hram_temp + 1], a
    ld a, 1
    ldh [$4F], a
    ld hl, $9800
    ld bc, $0400
    ldh a, [hram_temp + 1]
    call func_0452
    xor a
    ldh [$4F], a
    ld hl, $9800
    ld bc, $0400
    jp func_0451
    .assert $ == $7A88

; The map image of WRAM bank 4: tiles 0, attributes A (18 rows of 32).
func_03_7a88:
    ldh [hram_temp + 1], a
    ldh a, [$70]
    push af
    ld a, 4
    ldh [$70], a
    ld hl, menu_bg_map
    ld bc, 18 * 32
    call func_0451
    ld hl, menu_bg_attrs
    ld bc, 18 * 32
    ldh a, [hram_temp + 1]
    call func_0452
    pop af
    ldh [$70], a
    ret
    .assert $ == $7AA9

; The picture scene: A = display preset, B = sub_id of its object of id
; 0x88. The camera follows the preset's scroll.
func_03_7aa9:
    ld d, a
    ld e, b
    push de                 ; the graphics loader takes E
    call func_02c1
    ld a, $2F
    call func_0602
    ld a, $0F
    call func_04e7
    ld a, $3B
    call func_04e7
    pop de
    call func_3ac6          ; a scripted record
    jr nz, .preset
    ld [hl], $88
    inc hl
    ld [hl], e
.preset:
    ld a, d
    call func_02ea
    ld a, [display_regs_next + 1]
    ldh [camera_y], a
    ld a, [display_regs_next + 2]
    ldh [camera_x], a
    ret
    .assert $ == $7AD7

; The map image of WRAM bank 3: tiles 0, attributes 2.
    .org $7DB8
func_03_7db8:
    ldh a, [$70]
    push af
    ld a, 3
    ldh [$70], a
    ld hl, room_bg_tiles
    ld bc, 18 * 32
    call func_0451
    ld hl, room_bg_attributes
    ld bc, 18 * 32
    ld a, 2
    call func_0452
    pop af
    ldh [$70], a
    ret
