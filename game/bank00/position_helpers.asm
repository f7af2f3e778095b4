; The position helpers of the object library: the current record's
; position, its cell index (row in the high nibble, column in the low), a
; cell's centre, snapping to it, placing a record along an angle, a field of
; a linked record, the height that drops a record in from above the view,
; and the slot step of the free-record counters. The current record is
; D:active_object_class; none of these maps a bank.
    .include "shared_names.inc"
    .bank 0

; B = y, C = x, A = x; E = class + 0x0D.
    .org $2048
func_2048:
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    ld a, [de]
    ld b, a
    inc e
    inc e
    ld a, [de]
    ld c, a
    ret
    .assert $ == $2054

; A = the current record's cell index, B = its row part, E = class + 0x0D;
; Z for cell 0.
func_2054:
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    .assert $ == $2059
; The same for the y byte at DE and the x byte two further on (E advances
; alone).
func_2059:
    ld a, [de]
.row:
    and $F0
    ld b, a
    inc e
    inc e
    ld a, [de]
    swap a
    and $0F
    or b
    ret
    .assert $ == $2066

; The cell A pixels below the current record (upward through the wrap for
; A from 0x80); the row is not held in the room.
func_2066:
    ld b, a
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    ld a, [de]
    add a, b
    jr func_2059.row
    .assert $ == $2070

; The centre of cell A: C = A, then as func_208a.
    .org $2089
func_2089:
    ld c, a
    .assert $ == $208A
; The centre of cell C: B = y, C = x, A = x; NZ, no carry. DE, HL kept.
func_208a:
    ld a, c
    and $F0
    or $08
    ld b, a
    ld a, c
    swap a
    and $F0
    or $08
    ld c, a
    ret
    .assert $ == $2099

; The current record to the centre of its cell, fractions cleared. HL =
; its x, A = x; BC, DE kept.
func_2099:
    ldh a, [active_object_class]
    add a, obj_y_fraction
    ld l, a
    ld h, d
    xor a
    ld [hl+], a
    ld a, [hl]
    and $F0
    or $08
    ld [hl+], a
    xor a
    ld [hl+], a
    ld a, [hl]
    and $F0
    or $08
    ld [hl], a
    ret
    .assert $ == $20B0, "the snap runs into the free-record check"

; The slot step of the free-record counters: the enabled byte at HL, then
; the same record of the next page. Free: Z. In use: carry while a page
; remains, neither once past 0xDF; A = the new page then.
    .org $20C2
func_20c2:
    ld a, [hl]
    inc h
    and a
    ret z
    ld a, h
    cp high(object_records_end)
    ret c
    or a
    ret
    .assert $ == $20CC

; The current record to distance A from (B, C) along the angle byte at DE:
; the step of one pixel a frame scaled by A, the fractions kept. BC kept, A
; = x, E = class + 0x0D, HL = 0xCEC3.
func_20cc:
    push bc
    ld h, d
    ld l, e
    ld c, [hl]
    ld b, $28               ; one pixel a frame
    call func_20e8          ; the scaled deltas
    pop bc
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    ld a, [loader_scratch + 1]
    add a, b
    ld [de], a
    inc e
    inc e
    ld a, [loader_scratch + 3]
    add a, c
    ld [de], a
    ret
    .assert $ == $20E8, "the placement runs into the scaled deltas"

; HL = field A of the record related_object names: the offset is added to
; the low byte alone. A = the link's page, E = class + 0x17, carry out of
; the low byte. BC kept.
    .org $211E
func_211e:
    ld e, obj_related_object
    jr func_2122.link
    .assert $ == $2122
; The same through related_object2 (E = class + 0x19).
func_2122:
    ld e, obj_related_object2
.link:
    ld h, a
    ldh a, [active_object_class]
    add a, e
    ld e, a
    ld a, [de]
    add a, h
    ld l, a
    inc e
    ld a, [de]
    ld h, a
    ret
    .assert $ == $2130

; The height that puts the current record 8 pixels above the view's top:
; camera_y - y - 8, at least 0x80 (carry when limited). B = y, E = class +
; 0x0B; C, D and HL kept.
func_2130:
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    ld a, [de]
    ld b, a
    ldh a, [camera_y]
    sub b
    sub $08
    cp $80
    ret nc
    ld a, $80
    ret
    .assert $ == $2142
