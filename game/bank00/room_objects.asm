; Populating a room with its objects, the object placement lists of
; scripted scenes, and the room-load records (0xCD80-0xCDFF, 16 slots of
; 8 bytes [kind][room][id, bit 7: enabled bit 1][sub_id][y][x]), which
; remember objects of particular rooms of the current section: filled from
; the section's list, spawned at every room entry, kept up to date by
; objects that move and linked to them through related_object.
    .include "shared_names.inc"
    .bank 0

; A new section: toggle_flags cleared, then as func_3060.
    .org $2D17
func_2d17:
    xor a
    ld [toggle_flags], a
    ld [toggle_flags + 1], a
    ld [toggle_flags + 2], a
    jp func_3060
    .assert $ == $2D24

; A room's objects, once its maps are built: the graphics upkeep, the
; parked object, the companion and the object of game flag 0x0B (bank
; 0x10), the room's placement list (bank 0x11) and its room-load records
; (bank 0x15).
    .org $3017
func_3017:
    call func_1606
    ldh a, [rom_bank_shadow]
    push af
    ld a, $10
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_10_5ea0
    call func_10_5ed0
    call func_10_5f86
    ld a, $11
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_11_58b5
    ld a, $15
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_15_4e35
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3048

; Run the object placement list at HL (bank 0x11). DE kept; the caller's
; bank and flags come back.
func_3048:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $11
    ldh [rom_bank_shadow], a
    ld [$2222], a
    push de
    ld d, h
    ld e, l
    call func_11_58df
    pop de
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3060

; Refill the room-load records from the list of room_section (bank 0x15).
; DE kept.
func_3060:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $15
    ldh [rom_bank_shadow], a
    ld [$2222], a
    push de
    call func_15_4ea4
    pop de
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3076, "the refill runs into the record clear"

; The first free room-load record: Z, A = 0, HL = it. All in use: NZ, A =
; 0xCD.
    .org $307E
func_307e:
    ld hl, room_load_records
.slot:
    ld a, [hl]
    and a
    ret z
    ld a, l
    add a, $08
    ld l, a
    jr nz, .slot
    or h
    ret
    .assert $ == $308C

; Forget the current record's room-load record: its link cleared (the high
; byte first) and the 8 bytes it names zeroed. Z, A = 0; BC, D kept.
func_308c:
    ldh a, [active_object_class]
    add a, obj_related_object
    ld e, a
    ld a, [de]
    ld l, a
    inc e
    ld a, [de]
    ld h, a
    or l
    ret z                   ; no record
    xor a
    ld [de], a
    dec e
    ld [de], a
    ld e, $08
.byte:
    ld [hl+], a
    dec e
    jr nz, .byte
    ret
    .assert $ == $30A3

; The current record's room-load record into the free slot HL, kind A,
; linked to it; bytes 6-7 are not written. HL = slot + 6, E = class +
; 0x0D, A = x; BC, D kept.
func_30a3:
    ld [hl], a
    ldh a, [active_object_class]
    add a, obj_related_object
    ld e, a
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    inc l
    ld a, [room_index]
    ld [hl+], a
    ld a, e
    sub obj_related_object + 1 - obj_id
    ld e, a
    ld a, [de]
    ld [hl+], a             ; id
    inc e
    ld a, [de]
    ld [hl+], a             ; sub_id
    ld a, e
    add a, obj_y - obj_sub_id
    ld e, a
    ld a, [de]
    ld [hl+], a             ; y
    inc e
    inc e
    ld a, [de]
    ld [hl+], a             ; x
    ret
    .assert $ == $30C7
