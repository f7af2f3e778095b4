; The end of a record's life and new scripted records at an object's place:
; a record turned into another kind in place, a record deleted (all 64
; bytes zero, its block-list pairs freed), the ground effects, and the $40
; records made at the current record's position. Behaviours often jump
; here as their last step. The current record is D:active_object_class.
    .include "shared_names.inc"
    .bank 0

; The current record starts over as id B, sub_id C at its place (pixel
; bytes only, fractions cleared), keeping bits 0-1 of enabled; out of the
; block list. A = the new enabled, HL = its sub_id field, E = its class;
; BC kept.
    .org $216E
func_216e:
    push bc
    ldh a, [active_object_class]
    ld l, a
    ld h, d
    ld b, [hl]              ; enabled
    add a, obj_y
    ld l, a
    ld c, [hl]
    push bc
    inc l
    inc l
    ld b, [hl]              ; x
    inc l
    inc l
    ld c, [hl]              ; z
    push bc
    call func_219e
    pop bc
    ld a, e
    add a, obj_x
    ld l, a
    ld h, d
    ld [hl], b
    inc l
    inc l
    ld [hl], c
    ld a, e
    add a, obj_y
    ld l, a
    pop bc
    ld [hl], c
    ld l, e
    ld a, b
    and $03
    pop bc
    ld [hl+], a
    ld [hl], b
    inc l
    ld [hl], c
    ret
    .assert $ <= $219E

; Delete the current record.
    .org $219E
func_219e:
    ldh a, [active_object_class]
    ld e, a
    .assert $ == $21A1
; Delete the record of page D that E lies in, then free its block-list
; pairs. E = its class; C kept.
func_21a1:
    ld a, e
    and $C0
    ld e, a
    ld h, d
    ld l, e
    xor a
    ld b, object_record_size
.byte:
    ld [hl+], a
    dec b
    jr nz, .byte
    jp func_1b07
    .assert $ <= $21B4

; The ground effect of the current record: over a listed ground tile (and
; not in the air) an effect record by the tile's value (bit 0: id 0x03,
; bit 1: id 0x0F, else id 0x04), then the record is deleted, with carry,
; also when no record was free for the effect. Otherwise no carry.
    .org $21E0
func_21e0:
    call func_21cb
    ret nc
    rrca
    jr c, func_21f3
    rrca
    jr c, func_21ee
    ld b, $04
    jr func_21f3.make
    .assert $ == $21EE
; The effect id 0x0F tagged with its creator, then deletion.
func_21ee:
    call func_24bd
    jr func_21f3.delete
    .assert $ == $21F3
; The effect id 0x03, then deletion.
func_21f3:
    ld b, $03
.make:
    call func_24af
.delete:
    call func_219e
    scf
    ret
    .assert $ == $21FD

; A $40 record id 0x05 (the vanishing effect) at the current record.
    .org $24AD
func_24ad:
    ld b, $05
    .assert $ == $24AF
; A $40 record id B, sub_id 0 at the current record.
func_24af:
    ld c, $00
    .assert $ == $24B1
; A $40 record (B, C) at the current record's y, x and z: Z, A = 0, H =
; its page, L = 0x50. None free: NZ, A = 0xE0, nothing written. BC kept.
func_24b1:
    call func_3ac6
    ret nz
    ld [hl], b
    inc l
    ld [hl], c
    call func_21fd
    xor a
    ret
    .assert $ == $24BD

; A $40 record id 0x0F at the current record, counter = the creator's
; class and counter2 = its id.
func_24bd:
    call func_3ac6
    ret nz
    ld a, $0F
    ld [hl], a
    ldh a, [active_object_class]
    ld l, scripted_object + obj_counter
    ld [hl+], a
    inc a
    ld e, a
    ld a, [de]
    ld [hl], a
    call func_21fd
    xor a
    ret
    .assert $ == $24D2

; Delete the scripted record of page D (its block-list pairs stay). A = B =
; 0, Z, HL = D:0x80; C, E kept.
    .org $3AD9
func_3ad9:
    ld h, d
    ld l, scripted_object
    ld b, l
    xor a
.byte:
    ld [hl+], a
    dec b
    jr nz, .byte
    ret
    .assert $ <= $3AE7
