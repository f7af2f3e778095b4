; The record kinds of a placement list that make objects: scripted objects
; (1, 2), creatures at random cells or given places (6, 7), secondary
; objects at cell centres (8) and objects of a named class (9), with the
; respawn bookkeeping and the ring of cells taken in this load.
    .include "shared_names.inc"
    .bank $11

placement_flags     equ hram_temp + 1   ; FF8B
placement_copies    equ hram_temp + 2   ; FF8C
placement_enabled   equ hram_temp + 3   ; FF8D
placement_sub_id    equ hram_temp + 4   ; FF8E
placement_id        equ hram_temp + 5   ; FF8F
placement_page      equ hram_temp + 7   ; FF91

; Scripted objects, id and sub_id. A full table drops the rest of the run.
    .org $595C
func_11_595c:
    .inside $595E
    call func_11_5ace
    call func_3ac6
    jr nz, placement_skip_two
    call func_11_5ad6
func_11_5967:
    jr func_11_595c
placement_skip_two:
    ld a, [de]
    cp $F0
placement_back_to_runner:
    jp nc, func_11_58df
    inc de
    inc de
    jr placement_skip_two
    .assert $ == $5973

; Scripted objects with their y and x.
    .org $5974
func_11_5974:
    call func_11_5ace
    .inside $5978
    call func_3ac6
    jr nz, placement_skip_four
    call func_11_5ad6
    ld l, obj_y + $40
    call func_11_5add
    jr func_11_5974
    .assert $ == $5986
placement_skip_four:
    ld a, [de]
    cp $F0
    jr nc, placement_back_to_runner
    inc de
    inc de
    inc de
    inc de
    jr placement_skip_four
    .assert $ == $5991

; One creature, in as many copies as the flags' top three bits, each at a
; random free cell.
    .org $59E0
func_11_59e0:
    ld a, [de]
    inc de
    ld b, a
    and $1F
    ldh [placement_flags], a
    ld a, b
    swap a
    srl a
    and $07
    ldh [placement_copies], a
    ld a, [de]
    inc de
    ldh [placement_id], a
    ld a, [de]
    inc de
    ldh [placement_sub_id], a
placement_copy:
    ld a, 1
    ldh [placement_enabled], a
    ldh a, [placement_flags]
    rrca
    jr c, .make
    call func_11_5b1b
    .assert $ == $5A04
    jr nc, func_11_5a29
.make:
    call func_2e08
    jp nz, func_11_58df
    call func_11_5ae5
    .assert $ == $5A0F
    ldh a, [placement_id]
func_11_5a11:
    ld [hl+], a
    ldh a, [placement_sub_id]
    ld [hl], a
    ld a, h
    ldh [placement_page], a
    push de
    call func_11_5b06
    .assert $ == $5A1C
    pop de
    ldh a, [placement_page]
    ld h, a
    ld l, obj_enabled + $80
    ; No cell: the record goes back; its count stays.
    ld a, $00
    jr c, .store
    ldh a, [placement_enabled]
.store:
    ld [hl], a
    .assert $ == $5A29
func_11_5a29:
    ld hl, placement_copies
    dec [hl]
    jr nz, placement_copy
    jp func_11_58df

; Creatures at given places, until a byte with bit 7 set. A full table
; drops the rest of the run.
    .org $5A37
func_11_5a37:
    ld a, [de]
    inc de
    ldh [placement_flags], a
placement_creature:
    ld a, [de]
    bit 7, a
    jp nz, func_11_58df
    ld a, 1
    ldh [placement_enabled], a
    ldh a, [placement_flags]
    bit 0, a
    jr nz, .make
    call func_11_5b1b
    .assert $ == $5A4E
    jr c, .make
    inc de
    inc de
    inc de
    inc de
    jr placement_creature
.make:
    call func_2e08
    jp nz, placement_skip_four
    call func_11_5ae5
    call func_11_5ad6
    ld l, obj_y + $80
    call func_11_5add
    .assert $ == $5A67
    ld a, [hl-]
    swap a
    and $0F
    ld c, a
    dec l
    ld a, [hl]
    and $F0
    or c
func_11_5a72:
    ld c, a
    call func_11_5af2
    ldh a, [placement_enabled]
    ld l, obj_enabled + $80
    ld [hl], a
func_11_5a7b:
    jr placement_creature
    .assert $ == $5A7D

; Secondary objects at cell centres, until a byte with bit 7 set. A full
; table skips the record and tries the next.
func_11_5a7d:
    ld a, [de]
    .inside $5A7F
    cp $80
    jp nc, func_11_58df
    call func_3ea7
    jp nz, .full
    .inside $5A8B
    call func_11_5ad6
    .assert $ == $5A8C
    ld a, [de]
    ld c, a
    inc de
    ld l, obj_y + $C0
    call func_2076
    call func_11_5af2
    jr func_11_5a7d
.full:
    inc de
    inc de
    inc de
    .inside $5A9D
    jr func_11_5a7d
    .assert $ == $5A9E

; Objects of the class each record names, with id, sub_id, param, y and x;
; a full class skips the record and tries the next. No count, no respawn
; test, no ring.
func_11_5a9e:
    call func_11_5ace
    call placement_class_alloc
    jr nz, placement_any_full
    inc de
    ld a, [de]
    inc de
    ld [hl+], a
    ld a, [de]
    inc de
    ld [hl+], a
    ld a, [de]
    inc de
    ld [hl+], a
    ld a, l
    and $C0
    add a, obj_y
    ld l, a
    call func_11_5add
    jr func_11_5a9e

    .org $5ABF
placement_any_full:
    ld a, 6
    .inside $5AC3
    call func_0068
    jr func_11_5a9e
    .assert $ == $5AC6

; Allocate in the class the record's first byte names (0 scripted, 1
; hittable, 2 secondary); the allocator returns to our caller.
func_11_5ac6:
    ld a, [de]
    rst $00
    .dw func_3ac6, func_2e15, func_3ea7

; At a byte of F0 or above the caller's run is over: back to the runner.
func_11_5ace:
    ld a, [de]
    cp $F0
    ret c
    pop bc
    jp func_11_58df

; (HL) = id, (HL + 1) = sub_id from the list.
func_11_5ad6:
    ld a, [de]
    inc de
    ld [hl+], a
    ld a, [de]
    inc de
    ld [hl], a
    ret

; (HL) = y, (HL + 2) = x from the list.
body_11_5add:
func_11_5add:
    ld a, [de]
    inc de
    ld [hl+], a
    inc l
    ld a, [de]
    inc de
    ld [hl], a
    ret

; A creature that is not to be counted gives back the count its allocation
; added.
body_11_5ae5:
func_11_5ae5:
    ldh a, [placement_flags]
    bit 1, a
    ret z
    ld a, [enemy_count]
    dec a
    ld [enemy_count], a
    ret

; Cell C into the ring of taken cells; HL kept. The count is the write
; position; the home bank's angle and speed routines use the same byte as
; scratch, and a run through 3048 finds what they left.
body_11_5af2:
func_11_5af2:
    push hl
    .inside $5AF4
    ld hl, placed_cells
    call placement_ring_write
    ld hl, placed_cell_count
    ld a, [hl]
    inc a
    and $0F
    ld [hl], a
    pop hl
    ret
    .assert $ <= $5B05

; A random free cell for the creature on page FF91: into the ring and onto
; the record. Carry when none was found.
    .org $5B06
func_11_5b06:
    .inside $5B07
    call func_30f2
    ret c
    ld a, [random_free_cell]
    ld c, a
    call func_11_5af2
    .inside $5B12
    ldh a, [placement_page]
    ld h, a
    ld l, obj_y + $80
    call func_2077
    xor a
    ret
    .assert $ == $5B1B

; Carry = make the creature. The first seven tracked creatures of a room get
; the indices 1-7 in turn; one whose bit is in the room's defeated mask is
; not made. From the eighth on, creatures are made untracked.
body_11_5b1b:
func_11_5b1b:
    ld hl, respawn_index
    ld a, [hl]
    cp 7
    jr nc, .make
    inc a
    ld [hl], a
    ld c, a
    ld b, 0
    ld hl, bit_mask_table
    add hl, bc
    ld a, [room_defeated_mask]
    and [hl]
    ret nz
    ld a, c
    swap a
    or 1
    ldh [placement_enabled], a
.make:
    scf
    ret
    .assert $ <= $5B3B

    .org $7FA2
; Allocation by the record's class byte, counted without bit 7 as the
; RST 00 of func_11_5ac6 reads it; a class of 3 or more has no allocator
; and reports no free record (NZ), so kind 9 steps over it.
placement_class_alloc:
    ld a, [de]
    and $7F
    cp 3
    jp c, func_11_5ac6
    and a
    ret

; Cell C into the ring at the count, HL = the ring. A count of 16 or more
; writes nothing: the game's write would land past the ring.
placement_ring_write:
    ld a, [placed_cell_count]
    cp $10
    ret nc
    rst $10
    ld [hl], c
    ret
    .assert $ == $7FB5
