; The item pickup parameters: an item object (class $40, id $60) spreads
; its item's row over its record once, when it sets itself up. Reached by
; far call from the object's set-up; D = the object's page.
    .include "shared_names.inc"
    .bank $15

    .org $463F
; local_30 = the item id; a row with bit 7 of its first byte names a
; variant list, whose row param is taken (and tested again: the lists hold
; plain rows only). Neither the id nor param is checked against the table.
; Item 0x40's row names no list: it takes the plain row.
item_pickup_parameters:
    ld hl, item_pickup_table
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld e, scripted_object + obj_local_30
    ld [de], a
.index:
    call func_01c3
    add hl, bc
    bit 7, [hl]
    jr z, .row
    inc hl
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call item_variant_list
    jr .index
.row:
    ; presentation kind, collection style and the room mark share byte 0
    ld a, [hl]
    swap a
    and 7
    ld e, scripted_object + obj_local_31
    ld [de], a
    ld a, [hl]
    and 7
    inc e
    ld [de], a
    ld a, [hl+]
    and 8
    inc e
    ld [de], a
    ld a, [hl+]
    inc e
    ld [de], a
    ld a, [hl+]
    inc e
    ld [de], a
    ; the graphics follow the new sub_id, so the item id lives on in local_30
    ld a, [hl]
    ld e, scripted_object + obj_sub_id
    ld [de], a
    ret
    .assert $ <= $4677, "the item row reader overruns the next script routine"

    .org $5129
; One row per item id $00-$62: byte 0 bits 4-6 the presentation, bit 3 the
; room mark, bits 0-2 the collection style; then the item parameter, the
; text of group 0 ($FF none) and the new sub_id. $80 rows name a variant
; list instead (item $40's names $0000).
item_pickup_table:
    .db $00, $00, $FF, $00   ; 00
    .db $80, $BD, $52, $00   ; 01
    .db $00, $00, $FF, $00   ; 02
    .db $80, $C9, $52, $00   ; 03
    .db $00, $00, $FF, $00   ; 04
    .db $80, $D9, $52, $00   ; 05
    .db $80, $F1, $52, $00   ; 06
    .db $80, $F9, $52, $00   ; 07
    .db $38, $00, $30, $18   ; 08
    .db $00, $00, $FF, $00   ; 09
    .db $00, $00, $FF, $00   ; 0A
    .db $00, $00, $FF, $00   ; 0B
    .db $80, $15, $53, $00   ; 0C
    .db $80, $1D, $53, $00   ; 0D
    .db $0A, $0C, $3B, $23   ; 0E
    .db $00, $00, $FF, $00   ; 0F
    .db $00, $00, $FF, $00   ; 10
    .db $00, $00, $FF, $00   ; 11
    .db $00, $00, $FF, $00   ; 12
    .db $80, $25, $53, $00   ; 13
    .db $00, $00, $FF, $00   ; 14
    .db $0A, $00, $25, $1B   ; 15
    .db $38, $00, $26, $19   ; 16
    .db $80, $2D, $53, $00   ; 17
    .db $00, $00, $FF, $00   ; 18
    .db $80, $B5, $52, $00   ; 19
    .db $00, $00, $FF, $00   ; 1A
    .db $00, $00, $FF, $00   ; 1B
    .db $00, $00, $FF, $00   ; 1C
    .db $00, $00, $FF, $00   ; 1D
    .db $00, $00, $FF, $00   ; 1E
    .db $00, $00, $FF, $00   ; 1F
    .db $80, $39, $53, $00   ; 20
    .db $00, $00, $FF, $00   ; 21
    .db $00, $00, $FF, $00   ; 22
    .db $00, $00, $FF, $00   ; 23
    .db $00, $00, $FF, $00   ; 24
    .db $00, $00, $FF, $00   ; 25
    .db $00, $00, $FF, $00   ; 26
    .db $00, $00, $FF, $00   ; 27
    .db $80, $55, $53, $00   ; 28
    .db $00, $00, $FF, $00   ; 29
    .db $80, $99, $53, $00   ; 2A
    .db $80, $8D, $53, $00   ; 2B
    .db $80, $A5, $53, $00   ; 2C
    .db $80, $B9, $53, $00   ; 2D
    .db $02, $00, $31, $31   ; 2E
    .db $00, $00, $FF, $00   ; 2F
    .db $80, $FD, $53, $00   ; 30
    .db $80, $0D, $54, $00   ; 31
    .db $80, $1D, $54, $00   ; 32
    .db $80, $29, $54, $00   ; 33
    .db $80, $3D, $53, $00   ; 34
    .db $00, $00, $FF, $00   ; 35
    .db $02, $00, $33, $47   ; 36
    .db $02, $0B, $6B, $2F   ; 37
    .db $00, $00, $FF, $00   ; 38
    .db $00, $00, $FF, $00   ; 39
    .db $00, $00, $FF, $00   ; 3A
    .db $00, $00, $FF, $00   ; 3B
    .db $00, $00, $FF, $00   ; 3C
    .db $00, $00, $FF, $00   ; 3D
    .db $00, $00, $FF, $00   ; 3E
    .db $00, $00, $FF, $00   ; 3F
    .db $80, $00, $00, $00   ; 40
    .db $80, $35, $54, $00   ; 41
    .db $80, $65, $54, $00   ; 42
    .db $09, $00, $43, $45   ; 43
    .db $09, $00, $44, $46   ; 44
    .db $5A, $00, $40, $57   ; 45
    .db $00, $00, $FF, $00   ; 46
    .db $0A, $00, $66, $54   ; 47
    .db $09, $01, $67, $55   ; 48
    .db $0A, $00, $3C, $56   ; 49
    .db $80, $6D, $54, $00   ; 4A
    .db $00, $00, $FF, $00   ; 4B
    .db $0A, $00, $47, $36   ; 4C
    .db $80, $79, $54, $00   ; 4D
    .db $38, $00, $48, $38   ; 4E
    .db $38, $00, $49, $39   ; 4F
    .db $38, $00, $3F, $59   ; 50
    .db $38, $00, $3E, $58   ; 51
    .db $0A, $00, $3D, $5A   ; 52
    .db $00, $00, $FF, $00   ; 53
    .db $38, $00, $70, $26   ; 54
    .db $00, $00, $FF, $00   ; 55
    .db $00, $00, $FF, $00   ; 56
    .db $00, $00, $FF, $00   ; 57
    .db $00, $00, $FF, $00   ; 58
    .db $00, $00, $FF, $00   ; 59
    .db $00, $00, $FF, $00   ; 5A
    .db $00, $00, $FF, $00   ; 5B
    .db $00, $00, $FF, $00   ; 5C
    .db $00, $00, $FF, $00   ; 5D
    .db $00, $00, $FF, $00   ; 5E
    .db $00, $00, $FF, $00   ; 5F
    .db $0C, $00, $72, $57   ; 60
    .db $02, $00, $6E, $05   ; 61
    .db $02, $00, $46, $20   ; 62
    .assert $ == $52B5

; Of the variant lists (15:52B5-5480) this listing holds those of items $01
; and $41 only; the others' rows are left to the images that need them.
    .org $52BD
item_pickup_variants_01:
    .db $0A, $01, $1F, $13
    .db $0A, $02, $20, $14
    .db $0A, $03, $21, $15
    .assert $ == $52C9

    .org $5435
item_pickup_variants_41:
    .db $0A, $00, $5A, $70
    .db $0A, $01, $5B, $71
    .db $0A, $02, $5C, $72
    .db $0A, $03, $5D, $73
    .db $0A, $04, $5E, $74
    .db $0A, $05, $5F, $75
    .db $0A, $06, $60, $76
    .db $0A, $07, $61, $77
    .db $0A, $08, $62, $78
    .db $0A, $09, $63, $79
    .db $0A, $0A, $64, $7A
    .db $0A, $0B, $65, $7B
    .assert $ == $5465

    .org $7FAA
; A = the item's param, to index the variant list at HL (A = L on entry).
; A list at 0000 is none (item 0x40's): HL = the table and A = 0 take row
; 0, a plain row. In free room: the reader's room is full.
item_variant_list:
    or h
    ld e, scripted_object + obj_param
    ld a, [de]
    ret nz
    ld hl, item_pickup_table
    xor a
    ret
    .assert $ <= $7FB5
