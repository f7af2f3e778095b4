; The class-0x00 records of page D by fixed offsets: the end of the
; controlled character's state 7, deletion (the whole handler of many
; ids), facing to angle, and a free record for the further player-side
; objects.
    .include "shared_names.inc"
    .bank 0

; Sub-state 2 of state 7 (D = 0xD0, bank 0x05 mapped): back on the
; ground 4 pixels lower after the room change of kind 5, then state 0x0A at
; once through 05:5471.
    .org $2C15
func_2c15:
    xor a
    ld [player_airborne], a
    ld a, $05
    ld [warp_transition], a
    ld e, player_object + obj_y
    ld a, [de]
    add a, $04
    ld [de], a
    ld a, $0A
    jp func_05_5471
    .assert $ == $2C29

; Delete the class-0x00 record of page D: A = B = 0, Z, HL = D:0x40; C, DE
; kept.
func_2c29:
    ld h, d
    ld l, player_object
    xor a
    ld b, object_record_size / 4
.four:
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    dec b
    jr nz, .four
    ret
    .assert $ == $2C37

; angle = direction x 8 (the nibble swap and a rotation): A = it, HL =
; D:0x08.
func_2c37:
    ld h, d
    ld l, player_object + obj_direction
    ld a, [hl+]
    swap a
    rrca
    ld [hl-], a
    ret
    .assert $ == $2C40

; The first class-0x00 record of pages D7-DB with enabled 0: Z, A = 0, HL
; = it (not marked). None: NZ, A = 0xDC, HL = 0xDC00.
func_2c40:
    ld hl, object_records + $0700
.page:
    ld a, [hl]
    and a
    ret z
    inc h
    ld a, h
    cp high(carry_record)
    jr nz, .page
    or h
    ret
    .assert $ == $2C4E, "the record search runs into the main thread"
