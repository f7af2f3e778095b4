; The opening and sign tiles, which act on a new press of A while the
; character stands pressed against them, and the wall-contact test they
; share with the gated tiles. From below the opening tile turns into F0 and
; reveals the room's object, the sign opens the text its room and cell
; name; from the other sides each opens a fixed text.
    .include "shared_names.inc"
    .bank 6

    .org $402D
; The opening tile, C = the cell in front: carry when the frame was taken.
func_06_402d:
    call func_06_40ef
    jr z, func_06_403a
    ld bc, $510D
    call func_184b
    scf
    ret
    .assert $ == $403A

; The reveal at cell C. With items disabled the first one works without an
; object (no carry) and later ones do nothing while revealed_cell holds.
func_06_403a:
    ld a, [items_disabled]
    and a
    jr z, .open
    ld a, [reveal_object_suppress]
    and a
    jr nz, .open
    ld a, [revealed_cell]
    and a
    ret nz
.open:
    ld a, c
    ld [revealed_cell], a
    ld a, $F0
    call func_3a52
    ld a, $6C
    call func_0c74
    ld a, [items_disabled]
    and a
    ret nz
    ld a, [reveal_object_suppress]
    and a
    scf
    ret nz
    ld hl, fixed_scripted_record_1
    ld b, $40
    call func_044b          ; whatever the record held
    ld hl, reveal_object_override
    ld a, [hl+]
    and a
    jr z, .room
    ld b, a
    ld c, [hl]
    jr .object
.room:
    call func_109a          ; B = 0x28, C = 0 for a room without a record
.object:
    ld a, b
    and a
    jr z, .flag
    ld a, $83
    ld [freeze_flags], a
    ld [interaction_disable], a
    ld hl, fixed_scripted_record_1
    ld [hl], $81            ; runs while the freeze holds
    inc l
    ld [hl], $60
    inc l
    ld [hl], b
    inc l
    ld [hl], c
    ld a, [revealed_cell]
    ld c, a
    and $F0
    ld l, low(fixed_scripted_record_1) + obj_y
    ld [hl], a              ; the cell's top edge
    ld a, c
    swap a
    and $F0
    add 8
    ld l, low(fixed_scripted_record_1) + obj_x
    ld [hl], a              ; its centre column
.flag:
    call func_1956
    set 5, [hl]
    xor a
    ld hl, reveal_object_override
    ld [hl+], a
    ld [hl], a
    scf
    ret
    .assert $ <= $40B4

    .org $40B4
; The sign tile, hram_temp + 3 = the cell in front: carry, a text opened.
func_06_40b4:
    call func_06_40ef
    jr z, .up
    ld bc, $510E
    jr .open
.up:
    ld a, [map_group]
    ld hl, sign_text_lists
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.record:
    ld a, [hl+]
    and a
    jr z, .none             ; no sign at cell 0
    ld b, a
    ldh a, [hram_temp + 3]
    cp b
    ld a, [hl+]
    jr nz, .next
    ld b, a
    ld a, [room_index]
    cp b
    jr z, .found
.next:
    inc hl
    jr .record
.found:
    ld c, [hl]
    ld b, $2E
    jr .open
.none:
    ld bc, $0901
.open:
    call func_184b
    scf
    ret
    .assert $ <= $40EF

    .org $40EF
; Goes on only on a new press of A, then as the wall-contact test.
func_06_40ef:
    ld a, [player_input_pressed]
    bit 0, a
    jr z, wall_contact_ends
    .assert $ == $40F6
; Returns only when the D000 record is pressed against a wall on its
; facing side, Z when that is up; else ends the tile action with A = 0, Z
; and no carry. C kept.
func_06_40f6:
    ld a, [first_character_record + obj_direction]
    ld hl, wall_side_masks
    rst $10
    ld a, [first_character_record + obj_local_33]
    and [hl]
    cp [hl]
    jr nz, wall_contact_ends
    xor $C0                 ; no carry either way
    ret
    .assert $ == $4107

; The two contact bits of each side by direction: up, right, down, left.
wall_side_masks:
    .db $C0, $03, $30, $0C

; Ends the tile action for the two tests.
wall_contact_ends:
    pop hl
    xor a
    ret
    .assert $ == $410E

    .org $7552
; The sign texts by map group: [cell][room][text entry of group 0x2E]
; records, each list ended by a cell of 0.
sign_text_lists:
    .dw sign_texts_0, sign_texts_1, sign_texts_2, sign_texts_0
    .dw sign_texts_2, sign_texts_5, sign_texts_6, sign_texts_6
sign_texts_0:
    .db $43, $D9, $00, $52, $4D, $01, $17, $0B, $03, $53, $1F, $04
    .db $27, $97, $05, $45, $73, $0A, $27, $FC, $0B, $28, $35, $0C
    .db $45, $7F, $0D, $13, $B4, $0E, $55, $82, $0F, $17, $82, $10
    .db $26, $9B, $11, $41, $63, $12, $22, $7B, $13, $34, $54, $14
    .db $56, $D7, $15, $12, $C4, $16, $23, $2C, $17, $38, $BB, $18
    .db $27, $55, $19, $25, $F4, $1A, $23, $B9, $1B, $33, $F6, $1D
    .db $23, $68, $1E, $00
sign_texts_1:
    .db $27, $45, $07, $42, $59, $08, $46, $14, $09, $00
sign_texts_2:
    .db $17, $04, $02, $00
sign_texts_5:
    .db $82, $12, $1C
; Group 5's end, and the empty list of groups 6 and 7.
sign_texts_6:
    .db $00
    .assert sign_texts_0 == $7562
    .assert sign_texts_1 == $75AE
    .assert sign_texts_2 == $75B8
    .assert sign_texts_5 == $75BC
    .assert sign_texts_6 == $75BF
