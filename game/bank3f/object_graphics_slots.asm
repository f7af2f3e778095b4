; The eight object graphics slots of VRAM 0x8000-0x8FFF, each holding one
; 32-tile set, the special slot at 0x9200 and the two extra copy groups of
; VRAM bank 1; the appearance lookups that name a record's set.
    .include "shared_names.inc"
    .bank $3F

object_gfx_special_sets     equ object_gfx_set_table + 3 * 199

; Waits one frame while the LCD shows, so that queued copies land first.
    .org $411D
func_3f_411d:
    ldh a, [$40]
    bit 7, a
    ret z
    jp func_08c7            ; wait a frame keeping the ROM bank
    .assert $ == $4125

; Every held set back into its own slot after other code overwrote VRAM;
; the in-use bytes are left as they were, the special set goes last.
func_3f_4125:
    ld a, [object_gfx_extra_packs]
    and a
    call nz, func_05b6      ; load a graphics copy group
    ld a, [object_gfx_extra_packs + 1]
    and a
    call nz, func_05b6
    ld hl, object_gfx_slots
.slot:
    ld a, [hl+]
    ld b, [hl]
    dec hl
    and a
    jr z, .next
    ld e, a
    call func_3f_42cf
    call func_3f_411d
.next:
    inc hl
    ld [hl], b
    inc hl
    ld a, l
    cp low(object_gfx_slots + 16)
    jr nz, .slot
    ld hl, object_gfx_special_slot
    ld e, [hl]
    ld [hl], 0              ; so that the special slot service loads it
    jp func_3f_41f5
    .assert $ == $4154

; Which slots the live records need, then the pending group request: the
; group goes into the requested set's slot and the slots after it, and the
; sets it displaces that are in use move to overwritable slots.
func_3f_4154:
    call func_3f_4327
    ld d, $D0
.mark80:
    call func_3f_4337
    call func_3f_430e
    inc d
    bit 5, d                ; past page 0xDF
    jr z, .mark80
    ld d, $D0
.markc0:
    call func_3f_4347
    call func_3f_430e
    inc d
    bit 5, d
    jr z, .markc0
    ld d, $D0
.mark40:
    call func_3f_4355
    call func_3f_430e
    inc d
    bit 5, d
    jr z, .mark40
    ld d, $D6
.mark00:
    call func_3f_435c
    call func_3f_430e
    inc d
    bit 5, d
    jr z, .mark00
    ld a, [object_gfx_request_hittable_id]
    and a
    jr z, .scripted
    call func_3f_433a
    jr .request
.scripted:
    ld hl, object_gfx_request
    ld a, [hl+]
    and a
    ret z
    ld e, [hl]
    ld [hl], 0
    call func_3f_443c
    ld a, [hl]
.request:
    call func_3f_42bb
    call func_3f_411d
    ld a, e
    call func_3f_4270
    swap a                  ; slot base to slot number; 1 (none) gives 0
    rrca
    and 7
; A = the slot before the next set of the group, E = the set before it.
.group:
    inc a
    and 7
    ld b, a
    add a, a
    add a, low(object_gfx_slots)
    ld l, a
    ld h, high(object_gfx_slots)
    ld c, [hl]
    inc hl
    ld a, [hl]
    dec hl
    push af
    inc e
    call func_3f_42cf
    pop af
    and a
    jr z, .free
    ld a, c                 ; the displaced set is needed: place it again
    push de
    call func_3f_42bb
    pop de
.free:
    call func_3f_4201
    ld hl, object_gfx_set_table + 1
    ld a, e
    rst $18
    rst $10
    bit 7, [hl]             ; last set of the group
    ld a, b
    jr z, .group
    inc a
    and 7
    ld [object_gfx_next_slot], a
    xor a
    ld [object_gfx_request_hittable_id], a
    ld [object_gfx_request], a
    ret
    .assert $ <= $41EC

; The upkeep, then the group after set E into slots 4 onward.
    .org $41EC
func_3f_41ec:
    push de
    call func_3f_4154
    pop de
    ld a, 3
    jr func_3f_4154.group
    .assert $ == $41F5

; Special set E into the special slot unless it is there already.
func_3f_41f5:
    ld hl, object_gfx_special_slot
    ld a, [hl]
    cp e
    ret z
    call func_3f_42cf
    jp func_3f_411d
    .assert $ == $4201

; Every record's tile base onto its set's slot, then the sprites drawn at
; once so that the next VBlank shows both.
func_3f_4201:
    push bc
    push de
    push hl
    ld a, $80
    ldh [active_object_class], a
    ld d, $D0
.class80:
    call func_3f_4337
    call func_3f_4256
    inc d
    bit 5, d
    jr z, .class80
    ld a, $C0
    ldh [active_object_class], a
    ld d, $D0
.classc0:
    call func_3f_4347
    call func_3f_4256
    inc d
    bit 5, d
    jr z, .classc0
    ld a, $40
    ldh [active_object_class], a
    ld d, $D2
.class40:
    call func_3f_4355
    call func_3f_4256
    inc d
    bit 5, d
    jr z, .class40
    xor a
    ldh [active_object_class], a
    ld d, $D6
.class00:
    call func_3f_435c
    call func_3f_4256
    inc d
    bit 5, d
    jr z, .class00
    call func_0d7e          ; draw all objects now
    pop hl
    pop de
    pop bc
    jp func_3f_411d
    .assert $ <= $4256

; Set A's slot base into the tile base of the record of page D and class
; active_object_class, keeping the tile offset inside the set.
    .org $4256
func_3f_4256:
    and a
    ret z
    call func_3f_4270
    ldh a, [active_object_class]
    ld e, a
    ld a, [de]              ; enabled
    and a
    ret z
    ld a, e
    add a, $1C              ; attributes
    ld e, a
    ld a, [de]
    bit 3, a                ; tiles in VRAM bank 1
    ret nz
    inc e                   ; tile_base
    ld a, [de]
    and $1F
    add a, c
    ld [de], a
    ret
    .assert $ == $4270

; Set A's slot, marked in use: HL = its record, A = C = its base, carry
; clear. None: A = C = 1, B = 0, HL = 0xCC17, carry set. Set 0: at once.
func_3f_4270:
    and a
    ret z
    ld b, a
    ld hl, object_gfx_slots
    ld c, 0
.slot:
    ld a, [hl+]
    cp b
    jr z, .found
    inc hl
    ld a, c
    add a, $20
    ld c, a
    jr nc, .slot
    ld bc, 1
    ld a, c
    scf
    ret
.found:
    ld [hl], 1
    dec hl
    ld a, c
    ret
    .assert $ == $428E

; The first slot not in use from object_gfx_next_slot on: HL = its record,
; C = its base, carry clear. All in use: C = 1, carry set.
func_3f_428e:
    ld b, 8
.slot:
    call func_3f_42b3
    swap a                  ; slot number to slot base
    rlca
    ld c, a
    inc hl
    ld a, [hl-]
    and a
    ret z
    call func_3f_42a9
    dec b
    jr nz, .slot
    ld c, 1
    scf
    ret
    .assert $ <= $42A9

    .org $42A9
func_3f_42a9:
    ld a, [object_gfx_next_slot]
    inc a
    and 7
    ld [object_gfx_next_slot], a
    ret
    .assert $ == $42B3

; HL = the record of slot object_gfx_next_slot, A = its number.
func_3f_42b3:
    ld hl, object_gfx_slots
    ld a, [object_gfx_next_slot]
    rst $18
    ret
    .assert $ == $42BB

; Set A into a slot unless one holds it: A = its slot base (1 when every
; slot is in use), carry set when the caller must wait a frame. E = A.
func_3f_42bb:
    and a
    ret z
    push bc
    push hl
    ld e, a
    call func_3f_4270
    jr nc, .done
    call func_3f_428e
    call nc, func_3f_42cf
.done:
    ld a, c
    pop hl
    pop bc
    ret
    .assert $ == $42CF

; Set E into the slot record at HL (0xCC18: the special slot); a regular
; set is never held twice. Carry set when the copy waits for VBlank.
func_3f_42cf:
    push bc
    push de
    push hl
    ld a, l
    cp low(object_gfx_special_slot)
    jr z, .special
    push hl
    ld hl, object_gfx_slots
    ld b, 8
.empty:
    ld a, [hl]
    cp e
    jr nz, .other
    xor a
    ld [hl+], a
    ld [hl-], a
.other:
    inc hl
    inc hl
    dec b
    jr nz, .empty
    pop hl
    ld [hl], e
    inc hl
    ld [hl], 1
    ld a, l
    add a, $80 - low(object_gfx_slots + 1)  ; VRAM page of slot k: 0x80 + 2k
    ld b, a
    ld hl, object_gfx_set_table
.load:
    ld a, e
    rst $18
    rst $10
    call func_1670          ; load one object graphics set
    pop hl
    pop de
    pop bc
    ret
.special:
    ld [hl], e
    inc hl
    ld [hl], 1
    ld b, $92
    ld hl, object_gfx_special_sets
    jr .load
    .assert $ <= $430E

; Marks set A's slot in use.
    .org $430E
func_3f_430e:
    push bc
    push hl
    call func_3f_4270
    pop hl
    pop bc
    ret
    .assert $ <= $4327

    .org $4327
func_3f_4327:
    push bc
    push hl
    ld hl, object_gfx_slots + 1
    ld b, 8
    xor a
.slot:
    ld [hl+], a
    inc hl
    dec b
    jr nz, .slot
    pop hl
    pop bc
    ret
    .assert $ == $4337

; The appearance lookups: A = the entry's set, HL = its byte 1.
func_3f_4337:
    ld e, $81               ; id of the hittable record
    ld a, [de]
    .assert $ == $433A
; A = a hittable id; the id is doubled in 8 bits.
func_3f_433a:
    add a, a
    ld hl, object80_appearance_table
    rst $18
    ld a, [hl+]
    ret
    .assert $ <= $4347

    .org $4347
func_3f_4347:
    ld e, $C1               ; id of the secondary record
    ld a, [de]
    push bc
    call func_01b7          ; BC = A * 8
    ld hl, objectc0_appearance_table
    add hl, bc
    pop bc
    ld a, [hl+]
    ret
    .assert $ == $4355

func_3f_4355:
    push bc
    call func_3f_4437
    pop bc
    ld a, [hl+]
    ret
    .assert $ == $435C

; The product 3 * id is formed in 8 bits.
func_3f_435c:
    ld e, $01               ; id of the player-side record
    ld a, [de]
    ld l, a
    add a, a
    add a, l
    ld hl, object00_appearance_table
    rst $10
    ld a, [hl+]
    ret
    .assert $ == $4368

; The scripted record of page D: A = id, E = sub-id, on into the lookup.
    .org $4437
func_3f_4437:
    ld h, d
    ld l, $41               ; id
    ld a, [hl+]
    ld e, [hl]              ; sub_id
    .assert $ == $443C
; A = scripted id, E = sub-id: HL = byte 0 of its entry, or of variant E
; of its variant list, the last variant serving every larger sub-id.
func_3f_443c:
    ld c, a
    ld b, 0
    ld hl, object40_appearance_table + 1
    add hl, bc
    add hl, bc
    add hl, bc
    bit 7, [hl]             ; a variant list
    dec hl
    ret z
    ld a, [hl+]
    inc hl
    ld h, [hl]
    ld l, a
    ld a, e
.variant:
    and a
    ret z
    inc hl
    bit 7, [hl]             ; the last variant
    dec hl
    ret nz
    inc hl
    inc hl
    inc hl
    dec a
    jr .variant
    .assert $ == $445B

; Extra copy group E into the area it shares with its kind, unless there.
func_3f_445b:
    ld a, e
    ld hl, object_gfx_extra_packs + 1
    cp $1A
    jr c, .below
    dec hl
.below:
    cp [hl]
    ret z
    ld [hl], a
    push de
    call func_05b6          ; load a graphics copy group
    pop de
    ret
    .assert $ == $446D

; ---------------------------------------------------------------------------
; The graphics sets and the appearance tables. Each gives only the rows
; known; the bytes of the others are not placed.
; ---------------------------------------------------------------------------

; 3 bytes a set: [bits 7-6 packing mode, bits 5-0 bank][bit 7 last set of
; its group, bits 6-0 address bits 14-8][address bits 7-0]. Regular set n
; is entry n, special set n entry 199 + n; entries 0 and 199 are never
; loaded.
    .org $5AFB
object_gfx_set_table:
    .org object_gfx_set_table + 3 * $01
    .db $6E, $6C, $A4                       ; set 1
    .org object_gfx_set_table + 3 * $03
    .db $6E, $EF, $8B                       ; set 3
    .org object_gfx_set_table + 3 * $07
    .db $1A, $64, $80                       ; set 7
    .org object_gfx_set_table + 3 * $C8
    .db $78, $7B, $AF                       ; special set 1

; Class 0x80, by id: [set][bit 7 collision flag, reaction row][variant, or
; with bit 7 set the high byte of a variant list's address][look byte, or
; the list's low byte]; the variant lists and the collision records are
; read only by the set-up, which holds them. Row 0x04 gives bytes 0-2: its
; look byte is not known.
    .org $5D71
object80_appearance_table:
    .db $00                                 ; 00: set 0 alone, so that a free record names none
    .org object80_appearance_table + 4 * $01
    .db $C2, $08, $34, $00                  ; 01
    .org object80_appearance_table + 4 * $03
    .db $24, $8A, $33, $00                  ; 03
    .db $16, $8B, $35                       ; 04
    .org object80_appearance_table + 4 * $05
    .db $C0, $0C, $32, $60                  ; 05
    .db $B8, $8D, $2F, $60                  ; 06
    .db $91, $8E, $36, $00                  ; 07
    .org object80_appearance_table + 4 * $09
    .db $74, $90, $DF, $71                  ; 09
    .org object80_appearance_table + 4 * $2A
    .db $85, $A5, $DF, $AB                  ; 2A
    .db $00, $84, $03, $A5                  ; 2B
    .org object80_appearance_table + 4 * $36
    .db $3F, $AB, $41, $20                  ; 36
    .db $3D, $00, $00, $14                  ; 37
    .db $3E, $00, $00, $20                  ; 38
    .org object80_appearance_table + 4 * $3B
    .db $81, $AD, $3E, $20                  ; 3B

; Class 0xC0, by id: [set][bit 7 collision flag, reaction row][radius_y,
; radius_x nibbles][damage][health][tile offset][attributes][unread, 0].
; Of ids 0x34-0x37 nothing is known.
    .org $6103
objectc0_appearance_table:
    .db $00                                 ; 00: set 0 alone, so that a free record names none
    .org objectc0_appearance_table + 8 * $01
    .db $5C, $01, $44, $00, $01, $00, $08, $00      ; 01
    .db $00, $00, $00, $00, $40, $0C, $0A, $00      ; 02
    .db $53, $83, $44, $00, $40, $1E, $00, $00      ; 03
    .db $00, $00, $00, $00, $40, $0C, $0A, $00      ; 04
    .db $00, $83, $44, $FF, $40, $08, $00, $00      ; 05
    .db $00, $82, $44, $FF, $40, $00, $00, $00      ; 06
    .db $8F, $00, $00, $00, $40, $00, $00, $00      ; 07
    .db $00, $00, $00, $00, $40, $00, $00, $00      ; 08
    .db $00, $02, $22, $00, $40, $00, $00, $00      ; 09
    .db $00, $00, $00, $00, $00, $00, $00, $00      ; 0A
    .db $53, $83, $44, $00, $40, $1E, $00, $00      ; 0B
    .db $00, $00, $00, $00, $00, $00, $00, $00      ; 0C
    .db $72, $82, $66, $00, $40, $1E, $00, $00      ; 0D
    .db $00, $02, $22, $00, $01, $00, $08, $00      ; 0E
    .db $00, $82, $33, $00, $40, $00, $00, $00      ; 0F
    .db $5C, $81, $33, $00, $01, $00, $00, $00      ; 10
    .db $00, $04, $22, $FE, $01, $02, $0A, $00      ; 11
    .db $00, $00, $00, $00, $01, $08, $0A, $00      ; 12
    .db $59, $82, $77, $00, $40, $0A, $01, $00      ; 13
    .db $5C, $01, $32, $00, $01, $00, $08, $00      ; 14
    .db $5D, $01, $32, $00, $01, $00, $08, $00      ; 15
    .db $09, $82, $CA, $00, $01, $00, $01, $00      ; 16
    .db $00, $82, $00, $00, $40, $00, $00, $00      ; 17
    .db $74, $87, $22, $FC, $40, $0C, $03, $00      ; 18
    .db $00, $87, $22, $FC, $40, $1C, $0A, $00      ; 19
    .db $73, $86, $22, $FC, $40, $00, $02, $00      ; 1A
    .db $7A, $E6, $22, $FA, $40, $1A, $05, $00      ; 1B
    .db $82, $86, $22, $FC, $40, $0A, $02, $00      ; 1C
    .db $00, $E7, $11, $FC, $40, $00, $00, $00      ; 1D
    .db $71, $86, $21, $FC, $40, $18, $05, $00      ; 1E
    .db $86, $86, $55, $FA, $40, $0A, $00, $00      ; 1F
    .db $00, $E8, $55, $FC, $40, $08, $0A, $00      ; 20
    .db $73, $86, $22, $FC, $40, $0A, $04, $00      ; 21
    .db $3F, $E8, $66, $F8, $40, $00, $02, $00      ; 22
    .db $00, $69, $55, $F8, $40, $0A, $0A, $00      ; 23
    .db $A7, $06, $22, $FC, $40, $18, $02, $00      ; 24
    .db $00, $00, $00, $00, $40, $00, $00, $00      ; 25
    .db $00, $EA, $00, $F4, $40, $06, $0A, $00      ; 26
    .db $8E, $04, $00, $F8, $40, $0E, $04, $00      ; 27
    .db $5C, $81, $44, $00, $01, $00, $02, $00      ; 28
    .db $8F, $87, $33, $FC, $40, $08, $04, $00      ; 29
    .db $7F, $6B, $66, $FC, $40, $08, $02, $00      ; 2A
    .db $00, $82, $F0, $FF, $40, $00, $00, $00      ; 2B
    .db $57, $00, $00, $00, $40, $12, $04, $00      ; 2C
    .db $52, $82, $CC, $00, $08, $10, $05, $00      ; 2D
    .db $8F, $00, $66, $00, $40, $18, $04, $00      ; 2E
    .db $00, $84, $74, $FE, $40, $00, $00, $00      ; 2F
    .db $5C, $00, $00, $00, $01, $02, $05, $00      ; 30
    .db $00, $86, $22, $FC, $40, $1C, $0A, $00      ; 31
    .db $38, $F2, $22, $00, $01, $02, $01, $00      ; 32
    .db $6E, $86, $54, $FA, $40, $00, $04, $00      ; 33
    .org objectc0_appearance_table + 8 * $38
    .db $73, $86, $22, $FC, $01, $0A, $05, $00      ; 38
    .db $73, $06, $66, $FC, $01, $14, $05, $00      ; 39
    .db $73, $F1, $33, $FC, $01, $16, $04, $00      ; 3A
    .db $00, $67, $00, $FC, $01, $00, $00, $00      ; 3B
    .db $00, $EC, $22, $FC, $01, $06, $0A, $00      ; 3C
    .db $A1, $86, $22, $FC, $01, $08, $05, $00      ; 3D
    .db $A2, $06, $22, $FC, $01, $00, $04, $00      ; 3E
    .db $93, $6D, $66, $F8, $01, $04, $01, $00      ; 3F
    .db $A7, $86, $22, $FC, $01, $18, $02, $00      ; 40
    .db $8F, $86, $22, $FC, $01, $12, $02, $00      ; 41
    .db $73, $86, $22, $FC, $01, $0E, $05, $00      ; 42
    .db $90, $86, $55, $FC, $40, $02, $02, $00      ; 43
    .db $73, $83, $44, $00, $40, $18, $01, $00      ; 44
    .db $BC, $06, $66, $F8, $40, $18, $04, $00      ; 45
    .db $00, $06, $22, $F8, $40, $1C, $0A, $00      ; 46
    .db $BE, $58, $88, $FC, $40, $14, $01, $00      ; 47
    .db $7B, $06, $66, $F8, $40, $00, $05, $00      ; 48
    .db $00, $84, $66, $F8, $01, $28, $09, $00      ; 49
    .db $73, $86, $66, $FA, $40, $18, $02, $00      ; 4A
    .db $84, $6E, $44, $F8, $40, $10, $05, $00      ; 4B
    .db $84, $86, $63, $FC, $40, $14, $02, $00      ; 4C
    .db $C5, $6E, $44, $F8, $40, $00, $04, $00      ; 4D
    .db $C5, $06, $66, $FC, $40, $02, $01, $00      ; 4E
    .db $15, $6F, $86, $00, $01, $00, $04, $00      ; 4F
    .db $1D, $F0, $6C, $F4, $40, $00, $01, $00      ; 50
    .db $1C, $86, $AA, $F0, $40, $00, $02, $00      ; 51
    .db $1C, $86, $55, $F8, $40, $0E, $05, $00      ; 52
    .db $6B, $00, $00, $00, $40, $00, $04, $00      ; 53

; Class 0x00, by id: [set][tile offset][attributes].
    .org $63A3
object00_appearance_table:
    .db $00                                 ; 00: set 0 alone, so that a free record names none
    .org object00_appearance_table + 3 * $03
    .db $5C, $10, $04                       ; 03

; Class 0x40, by id: [set][bit 7 a variant list, tile offset][attributes,
; default animation nibbles]; a list's address is byte 2 high, byte 0 low.
; The variants have the same form, bit 7 of byte 1 marking the last.
    .org $6424
object40_appearance_table:
    .db $00                                 ; 00: set 0 alone, so that a free record names none
    .org object40_appearance_table + 3 * $0B
    .db $71, $80, $68                       ; 0B
    .org object40_appearance_table + 3 * $10
    .db $4B, $00, $02                       ; 10
    .org object40_appearance_table + 3 * $40
    .db $47, $0A, $10                       ; 40
    .db $47, $00, $10                       ; 41
    .org object40_appearance_table + 3 * $E2
    .db $72, $1E, $04                       ; E2
    .org $6871
    .db $6B, $08, $40                       ; id 0x0B, sub_id 0
    .db $6B, $88, $41                       ; id 0x0B, sub_id 1 and on
