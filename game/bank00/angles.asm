; Angles (0-31 clockwise from up) from a point to a target, and turning a
; record one step toward an angle. No division: the two distances are
; sorted into a major and a minor one and the minor is graded against
; quarters of the major (s = 2 x (major >> 3)), the table giving the angle
; per octant and grade. All coordinates are moved by 8 first, so that
; 0xF8-0xFF (just beyond the top or left edge) count as lower than 0.
    .include "shared_names.inc"
    .bank 0

; From the current record to player_y_copy / player_x_copy.
    .org $1E52
func_1e52:
    ldh a, [player_y_copy]
    ld b, a
    ldh a, [player_x_copy]
    ld c, a
    jr func_1e62
    .assert $ == $1E5A

; From the current record to the record at 0xD000 as it is now.
func_1e5a:
    ld a, [first_character_record + obj_y]
    ld b, a
    ld a, [first_character_record + obj_x]
    ld c, a
    .assert $ == $1E62
; From the current record to (B, C).
func_1e62:
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    .assert $ == $1E67
; From the y byte at DE and the x byte two further on to (B, C).
func_1e67:
    ld a, [de]
    ldh [hram_temp + 5], a
    inc e
    inc e
    ld a, [de]
    ldh [hram_temp + 4], a
    .assert $ == $1E6F
; From (0xFF8F, 0xFF8E) to (B, C): A = the angle, B = 0, C = the table
; index, E = the octant (bit 2 below, bit 1 right, bit 0 steeper than
; diagonal), HL = the angle's table byte. D kept.
func_1e6f:
    ld a, b
    add a, $08
    ld b, a
    ld a, c
    add a, $08
    ld c, a
    ld e, $00
    ldh a, [hram_temp + 5]
    add a, $08
    sub b
    jr nc, .vertical        ; the target is above or level
    cpl
    inc a
    ld e, $04
.vertical:
    ld b, a
    ldh a, [hram_temp + 4]
    add a, $08
    sub c
    jr nc, .horizontal      ; left or level
    cpl
    inc a
    inc e
    inc e
.horizontal:
    ld c, a
    cp b
    jr nc, .sorted          ; equal distances count as horizontal
    inc e
    ld a, b
    ld b, c
.sorted:
    and $F8                 ; s, a quarter of the major rounded to even
    rrca
    rrca
    ld c, a
    ld a, e
    add a, a
    add a, a
    add a, a
    ld l, a
    ld a, c
    cp b                    ; each step up while the minor is above k x s
    jr nc, .graded
    inc l
    add a, c
    cp b
    jr nc, .graded
    inc l
    add a, c
    cp b
    jr nc, .graded
    inc l
    add a, c
    cp b
    jr nc, .graded
    inc l
.graded:
    ld c, l
    ld b, $00
    ld hl, angle_table
    add hl, bc
    ld a, [hl]
    ret
    .assert $ <= $1EC3

; Rows by octant, columns by grade 0-4 (the last three bytes of a row are
; never read).
    .org $1EC3
angle_table:
    .db 24, 25, 26, 27, 28, 0, 0, 0
    .db  0, 31, 30, 29, 28, 0, 0, 0
    .db  8,  7,  6,  5,  4, 0, 0, 0
    .db  0,  1,  2,  3,  4, 0, 0, 0
    .db 24, 23, 22, 21, 20, 0, 0, 0
    .db 16, 17, 18, 19, 20, 0, 0, 0
    .db  8,  9, 10, 11, 12, 0, 0, 0
    .db 16, 15, 14, 13, 12, 0, 0, 0
    .assert $ == $1F03

; The current record's angle one step toward angle A (the opposite turns
; clockwise): A = the new angle (Z for 0, no carry), B = it before the
; five-bit limit, C = the wanted angle, E = class + 0x09. HL kept. An angle
; with bit 7 set whose low bits equal the wanted one still turns.
    .org $1F92
func_1f92:
    ld c, a
    ldh a, [active_object_class]
    add a, obj_angle
    ld e, a
    ld a, [de]
    ld b, a
    sub c
    jr z, .store
    and $1F
    cp $10
    jr nc, .clockwise
    dec b
    jr .store
.clockwise:
    inc b
.store:
    ld a, b
    and $1F
    ld [de], a
    ret
    .assert $ == $1FAC
