; Solid or not at pixel precision, from a position's collision byte: below
; 0x10 a quarter byte (bit 3 top-left, 2 top-right, 1 bottom-left, 0
; bottom-right 8 x 8 quarter), from 0x10 a pattern of 2-pixel strips, the
; low nibble choosing a byte of the test's table: n = 0-7 strips along x,
; 8-15 along y, strip (p >> 1) AND 7 of the coordinate p. Carry = solid.
; Table A serves most objects, B the hittable support code of banks
; 0x0C-0x0F, C the player objects' probe; only B finds the room's boundary
; byte 0xFF solid.
    .include "shared_names.inc"
    .bank 0

; The current record's position (B = y, C = x), table A.
    .org $14B5
func_14b5:
    ldh a, [active_object_class]
    add a, obj_y
    ld l, a
    ld h, d
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    .assert $ == $14BF
; Position (B, C), table A.
func_14bf:
    ld a, c
    swap a
    and $0F
    ld l, a
    ld a, b
    and $F0
    or l
    ld l, a
    .assert $ == $14CA
; Cell L at (B, C), table A.
func_14ca:
    ld h, high(room_collision_map)
    ld a, [hl]
    .assert $ == $14CD
; Collision byte A at (B, C), table A.
func_14cd:
    cp $10
    jr c, func_1533
    ld hl, collision_patterns_a
    jr func_1540
    .assert $ == $14D6

collision_patterns_a:
    .db $00, $C3, $03, $C0, $00, $C3, $C3, $00
    .db $00, $C3, $03, $C0, $C0, $C1, $FF, $00

; The current record's position, table B.
func_14e6:
    ldh a, [active_object_class]
    add a, obj_y
    ld l, a
    ld h, d
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    .assert $ == $14F0
; Position (B, C), table B.
func_14f0:
    ld a, c
    swap a
    and $0F
    ld l, a
    ld a, b
    and $F0
    or l
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    cp $10
    jr c, func_1533
    ld hl, collision_patterns_b
    jr func_1540
    .assert $ == $1507

collision_patterns_b:
    .db $FF, $C3, $03, $C0, $00, $C3, $C3, $00
    .db $00, $C3, $03, $C0, $C1, $C1, $FF, $FF

; Cell L at (B, C), table C (H is set here).
func_1517:
    ld h, high(room_collision_map)
    ld a, [hl]
    cp $10
    jr c, func_1533
    ld hl, collision_patterns_c
    jr func_1540
    .assert $ == $1523

collision_patterns_c:
    .db $00, $FF, $03, $C0, $C3, $C3, $C3, $00
    .db $00, $FF, $03, $C0, $C1, $C1, $FF, $00

; Quarter byte A at (B, C): the quarter's bit rotated out into carry. NZ.
func_1533:
    bit 3, b
    jr nz, .column
    rrca
    rrca
.column:
    bit 3, c
    jr nz, .bit
    rrca
.bit:
    rrca
    ret
    .assert $ == $1540

; Patterned byte A at (B, C) with the table at HL: bit (p >> 1) AND 7 of
; its pattern, p = x for n below 8, else y; Z when clear. DE kept, HL in
; bank 0 afterwards.
func_1540:
    push de
    and $0F
    ld d, a
    rst $10
    ld e, [hl]              ; the pattern
    ld a, d
    cp $08
    ld a, c
    jr c, .strip
    ld a, b
.strip:
    rrca
    and $07
    ld hl, $00F8            ; bit_mask_table
    rst $10
    ld a, [hl]
    and e
    pop de
    ret z
    scf
    ret
    .assert $ <= $155C
