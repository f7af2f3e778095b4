; Object motion and placement: the per-frame deltas of an angle and a speed,
; scaled deltas and velocities, placing a record on a cell's centre, the
; free-record check, collision radii, breaking a tile into an effect, and
; the item-use objects' flag. The current record is D:active_object_class.
;
; Angles run 0-31 clockwise from up (bit 7: no movement); the deltas are
; 8.8 pixels per frame, left in loader_scratch 0xCEC0-0xCEC3 (y, then x).
    .include "shared_names.inc"
    .bank 0

; Deltas of angle C at speed B from velocity_table (bank 0x03): the y delta
; is word C of the speed's row, the x delta the word a quarter turn later.
; NZ and HL = 0xCEC0; Z with the deltas cleared when there is no movement.
; DE kept, BC lost.
    .org $1FFF
func_1fff:
    bit 7, c
    jr nz, func_203f
    ld a, b
    and a
    jr z, func_203f
    ldh a, [rom_bank_shadow]
    push af                 ; NZ from the speed test comes back with it
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld l, b
    ld h, $00
    add hl, hl
    add hl, hl
    add hl, hl
    ld b, $00
    add hl, bc
    add hl, hl              ; 16 x speed + 2 x angle
    ld bc, $404B            ; rows of 80 bytes from speed 5 at 03:409B
    add hl, bc
    ld bc, loader_scratch
    ld a, [hl+]
    ld [bc], a
    inc c
    ld a, [hl+]
    ld [bc], a
    inc c
    ld a, $0E               ; eight words on: the x delta
    rst $10
    ld a, [hl+]
    ld [bc], a
    inc c
    ld a, [hl]
    ld [bc], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld hl, loader_scratch
    ret

; Tail of the free-record check: on while pages remain, NZ once past 0xDF.
free_check_next:
    bit 5, h                ; 0xE0 is the first page past the records
    ret nz
    jr func_20b8
    .assert $ <= $203F, "the delta lookup runs into the clear"

; No movement: deltas 0, A = 0, Z, HL = 0xCEC0.
func_203f:
    ld hl, loader_scratch + 3
    xor a
    ld [hl-], a
    ld [hl-], a
    ld [hl-], a
    ld [hl], a
    ret
    .assert $ == $2048, "the clear ends where the position helpers start"

; Centre of cell A: (HL) = y, (HL + 2) = x, HL + 2. BC kept (C = A).
    .org $2076
func_2076:
    ld c, a
func_2077:
    push bc
    call func_208a          ; B, C = the cell's centre, A = C
    ld [hl], b
    inc hl
    inc hl
    ld [hl], a
    pop bc
    ret
    .assert $ == $2081, "the cell centre ends where the record placement starts"

; The current record onto the centre of cell C.
func_2081:
    ldh a, [active_object_class]
    add a, obj_y
    ld l, a
    ld h, d
    jr func_2077
    .assert $ == $2089

; Whether at least B records of a class are free: Z when they are, NZ when
; the pages run out first. HL = the enabled byte to start at.
    .org $20B0
func_20b0:
    ld hl, object_records + secondary_object
    jr func_20b8
func_20b5:
    ld hl, object_records + hittable_object
func_20b8:
    ld a, [hl]
    and a
    jr nz, .used
    dec b
    ret z
.used:
    inc h
    jp free_check_next
    .assert $ == $20C2, "the free-record check ends where the slot step starts"

; The deltas of angle C at speed B, each multiplied by A (low 16 bits).
; HL = 0xCEC3, 0xFF8B = A. D kept.
    .org $20E8
func_20e8:
    ldh [hram_temp + 1], a
    call func_1fff
    call func_20f1
    inc hl
; The word at HL times 0xFF8B, low 16 bits; HL = its high byte. D kept.
func_20f1:
    push hl
    ld a, [hl+]
    ld c, a
    ld b, [hl]
    ld l, $00               ; H need not be cleared: the doublings shift it out
    ldh a, [hram_temp + 1]
    ld e, $08
.bit:
    add hl, hl
    add a, a
    jr nc, .zero
    add hl, bc
.zero:
    dec e
    jr nz, .bit
    ld b, h
    ld c, l
    pop hl
    ld [hl], c
    inc hl
    ld [hl], b
    ret
    .assert $ == $210A, "the multiply ends where the velocity set-up starts"

; The same deltas as the current record's 8.8 velocity (+0x10-+0x13).
; HL = 0xCEC0.
func_210a:
    call func_20e8
    ldh a, [active_object_class]
    add a, obj_velocity_x + 1
    ld e, a
    ld a, [hl-]
    ld [de], a
    dec e
    ld a, [hl-]
    ld [de], a
    dec e
    ld a, [hl-]
    ld [de], a
    dec e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ == $211E, "the velocity set-up ends where the linked fields start"

; Break cell C into tile A: the change, its sound, and an effect record
; (id 0x0F, sub-id 0x80) on the cell's centre; NZ when no record is free.
; BC kept.
    .org $224C
func_224c:
    push bc
    call func_3a52          ; queue the tile change
    ld a, $B3
    call func_0c74          ; sound request
    call func_3ac6          ; a class-0x40 record: Z, HL = its id
    pop bc
    ret nz
    ld [hl], $0F
    inc hl
    ld [hl], $80
    ld l, scripted_object + obj_y ; its y
    jp func_2077
    .assert $ == $2264, "the tile break ends where the tile searches go on"

; Both collision radii of the current record = A. BC kept.
    .org $248D
func_248d:
    push bc
    ld b, a
    ld c, a
    call func_2495          ; radius_y = B, radius_x = C
    pop bc
    ret
    .assert $ == $2495

; local_3f = 0 in the player-side records of pages 0xD2-0xD5, the item-use
; objects.
    .org $2BB9
func_2bb9:
    ld hl, item_use_records + obj_local_3f
.clear:
    ld [hl], $00
    inc h
    ld a, h
    cp high(player_side_records)
    jr nz, .clear
    ret
    .assert $ == $2BC5
