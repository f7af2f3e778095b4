; Draw priority, pushing the controlled character, the bounce of a landing
; record, the look of a background metatile, and small setters. The
; current record is D:active_object_class. Priorities are drawn from 0 to
; 3, so a smaller number lies over a larger one: 1 for records more than 11
; pixels lower than the controlled character, 2 for the others, 3 for
; records sunk into the ground.
    .include "shared_names.inc"
    .bank 0

; draw_flags = 0x80 OR the priority (visible, no ground effects). A = the
; value, NZ, no carry; B = priority, C = 0x80.
    .org $2297
func_2297:
    ld c, $80
    jr func_229b.set
    .assert $ == $229B
; draw_flags = 0xC0 OR the priority (with ground effects).
func_229b:
    ld c, $C0
.set:
    call func_22a9
    ldh a, [active_object_class]
    add a, obj_draw_flags
    ld e, a
    ld a, c
    or b
    ld [de], a
    ret
    .assert $ == $22A9

; B = 3 for z 1-16; otherwise 1 (carry) when y is past the controlled
; character's y + 0x0B (an 8-bit sum), else 2 (no carry). C kept.
func_22a9:
    ldh a, [active_object_class]
    add a, obj_z
    ld e, a
    ld a, [de]
    dec a
    cp $10
    ld b, $03
    ret c
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_y
    ld a, [hl]
    add a, $0B
    ld h, d
    ld l, e
    res 2, l                ; y: class + 0x0B
    cp [hl]
    ld b, $01
    ret c
    inc b
    ret
    .assert $ <= $22C9

; When the controlled character overlaps the current record, push it one
; pixel a frame away along the angle from the record: carry. Else none.
    .org $22C9
func_22c9:
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object
    call func_1d18
    ret nc
    call func_1e52          ; the angle toward the character
    ld c, a
    ld b, $28
    .assert $ == $22D9
; Push the controlled character along angle C at speed B (bank 0x05's wall
; test decides each axis): carry, A = the bank restored. DE kept.
func_22d9:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $05
    ldh [rom_bank_shadow], a
    ld [$2222], a
    push de
    ld a, [controlled_object_page]
    ld d, a
    ld e, player_object
    call func_05_5c90
    pop de
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    scf
    ret
    .assert $ == $22F6

; The current record looks like metatile A: its top-left tile with object
; palette 6 from VRAM bank 1, palette 6 taking the colours of the
; metatile's background palette (marked for the next upload). SVBK kept.
func_22f6:
    call func_3a25          ; C = tile, B = attributes
    ldh a, [active_object_class]
    add a, obj_attributes_base
    ld l, a
    ld h, d
    ld a, $0E
    ld [hl+], a
    ld [hl+], a
    ld [hl], c
    ld a, b
    and $07
    add a, a
    add a, a
    add a, a
    add a, low(palette_target)
    ld l, a
    ld h, high(palette_target)
    ldh a, [$70]
    push af
    ld a, $02
    ldh [$70], a
    push de
    ld de, palette_target + $70 ; object palette 6
    ld b, $08
    call func_0462
    pop de
    ldh a, [palette_dirty_obj]
    set 6, a
    ldh [palette_dirty_obj], a
    pop af
    ldh [$70], a
    ret
    .assert $ <= $232B

; Height with gravity C and a bounce on landing: NZ in the air; on the
; ground Z, no carry when it bounced up, carry when the bounce is over.
    .org $232B
func_232b:
    call func_1f04
    ret nz
    .assert $ == $232F
; The bounce: half the landing speed upward (an arithmetic shift), unless
; that is slower than half a pixel a frame, when speed_z keeps its landing
; value. Z; carry when over.
func_232f:
    ldh a, [active_object_class]
    add a, obj_speed_z
    ld l, a
    ld h, d
    ld a, [hl+]
    cpl
    ld c, a
    ld a, [hl]
    cpl
    ld b, a
    inc bc                  ; minus the landing speed
    sra b
    rr c
    ld a, b
    inc a
    jr nz, .store
    ld a, c
    cp $81
    jr c, .store
    xor a                   ; -0x7F .. -1: over
    scf
    ret
.store:
    ld [hl], b
    dec l
    ld [hl], c
    ld a, b
    or c
    scf
    ret z
    xor a
    ret
    .assert $ <= $2358

; speed_z = BC. HL = its high byte.
    .org $2358
func_2358:
    ldh a, [active_object_class]
    add a, obj_speed_z
    ld l, a
    ld h, d
    ld [hl], c
    inc l
    ld [hl], b
    ret
    .assert $ == $2362

; radius_y = B, radius_x = C. HL = radius_x.
    .org $2495
func_2495:
    ldh a, [active_object_class]
    add a, obj_radius_y
    ld l, a
    ld h, d
    ld [hl], b
    inc l
    ld [hl], c
    ret
    .assert $ == $249F

; Both screen-shake timers = A. HL = 0xCD19.
    .org $24A7
func_24a7:
    ld hl, screen_shake_timers
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $24AD
