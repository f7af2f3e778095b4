; The item services: query, give and remove an item, the sixteen kinds of
; effect a grant has, the saved value list (append with eviction, compact,
; count), the 7-byte display records, the random drops and the value pools.
; Everything works on work RAM C000-CFFF, so any WRAM bank may be selected;
; only the eviction switches SVBK (to bank 4) and puts it back.
;
; Data given here: the item, bonus, replacement, points and display tables,
; the drop tables but for the 32-entry kind lists (4875-4A74) and the
; display records (6DA1-714A), which the game's data supplies.
    .include "shared_names.inc"
    .bank $3F

item_records_id equ hram_temp + 1     ; FF8B: the item being given or asked

; ---------------------------------------------------------------------------
; Query, remove, give
; ---------------------------------------------------------------------------

    .org $446D
; Item L: H = 1 when owned; then, below 0x60, L = its variable (0 without
; one). BC, DE kept.
func_3f_446d:
    ld a, l
    cp $60
    jr nc, .high
    ldh [item_records_id], a
    push de
    ld e, a
    ld hl, item_flags
    call func_0205
    ld h, 0
    jr z, .done
    ld d, 0
    ld hl, item_table
    add hl, de
    add hl, de
    add hl, de
    ld a, [hl]
    ld l, a
    and a
    jr z, .owned
    ld h, high(item_02_value)
    ld l, [hl]
.owned:
    ld h, 1
.done:
    pop de
    ret
; 0x60-0x67 are owned as item_60_67_bits says, whatever item_flags holds.
.high:
    and 7
    ld hl, item_60_67_bits
    call func_0205
    ld h, 0
    ret z
    inc h
    ret
    .assert $ <= $44A1

; Remove item B; HL kept.
func_3f_44a1:
    push hl
    ld a, b
    call func_3f_44a8
    pop hl
    ret
    .assert $ == $44A8

; Remove item A: its flag, and below 0x20 the first slot of item_list that
; holds it (an empty slot for item 0). Ids past 0x67 have no flag and are
; not removed. C, DE kept.
func_3f_44a8:
    ld b, a
    ld hl, item_flags
    call item_flag_clear
    ld a, b
    cp $20
    ret nc
    ld b, 18
    ld hl, item_list
.scan:
    cp [hl]
    jr z, .found
    inc l
    dec b
    jr nz, .scan
    ret
.found:
    ld [hl], 0
    ld hl, hud_refresh_flags
    set 0, [hl]
    ret
    .assert $ == $44C8

; Give item B with parameter C: B = the sound the first grant deferred, or
; 0. DE, HL kept.
func_3f_44c8:
    push hl
    push de
    ld a, b
    ldh [item_records_id], a
    push bc
    ld hl, item_replace_table
    call func_3f_44f0
    jr z, .grant
    call func_3f_44a8       ; C (the second) survives
    ld a, c
    call func_3f_44a8
.grant:
    pop bc
    ld a, b
    call func_3f_4501
    push af
    ld hl, item_bonus_table
    call func_3f_44f0       ; the id is still in FF8B
    call nz, func_3f_4501
    pop bc
    pop de
    pop hl
    ret
    .assert $ == $44F0

; The 3-byte entry at HL on whose key FF8B is: A, C = its other bytes, NZ
; when A is not 0. The key is tested before the end byte.
func_3f_44f0:
    ldh a, [item_records_id]
    ld b, a
.entry:
    ld a, [hl+]
    cp b
    jr z, .match
    and a
    ret z
    inc hl
    inc hl
    jr .entry
.match:
    ld a, [hl+]
    ld c, [hl]
    and a
    ret
    .assert $ == $4501

; Grant item A with parameter C: reward points, inventory slot, flag, effect,
; sound. A = the deferred sound (NZ) or 0 (Z). An id past the tables (0x68
; on) grants nothing: A = 0 (Z).
func_3f_4501:
    ldh [item_records_id], a
    ld b, a
    call item_grant_known
    ld a, b
    ld hl, item_flags
    call func_020e
    ld a, b
    cp $20
    call c, func_3f_46bc
    ldh a, [item_records_id]
    ld e, a
    ld d, 0
    ld hl, item_table
    add hl, de
    add hl, de
    add hl, de
    ld a, [hl+]
    ld e, a
    ld d, high(item_scratch)
    and a
    jr nz, .variable
    ld e, low(item_scratch)
.variable:
    ld a, [hl+]
    push hl
    push af
    call item_records_effect ; the defer bit drops out of the index
    pop af
    pop hl
    bit 7, a
    ld a, [hl]
    ret nz
    call func_0c74
    xor a
    ret
    .assert $ <= $4539

; Effect type 0.
func_3f_4539:
    ret

; [item][further item][its parameter]
item_bonus_table:
    .db $19, $20, $20
    .db $2A, $29, $40
    .db $49, $58, $00
    .db $00
; [item][removed][removed]
item_replace_table:
    .db $46, $45, $00
    .db $52, $50, $51
    .db $17, $1E, $00
    .db $00
    .assert $ == $454E

; Effect A on the variable at DE with parameter C.
item_records_effect:
    rst $00
item_type_table:
    .dw func_3f_4539, func_3f_4588, func_3f_458e, func_3f_4592
    .dw func_3f_4594, func_3f_4581, func_3f_4584, func_3f_459d
    .dw func_3f_4576, func_3f_461a, func_3f_45aa, func_3f_456f
    .dw func_3f_45ae, func_3f_45c2, func_3f_45cd, func_3f_4604
    .assert $ == $456F

; ---------------------------------------------------------------------------
; The effects: DE = the variable, C = the parameter
; ---------------------------------------------------------------------------

; Type B: bit C of item_60_67_bits (0-7; another sets nothing).
func_3f_456f:
    ld a, c
    ld hl, item_60_67_bits
    jp item_bit_of_byte
    .assert $ == $4576

; Type 8: a level only rises.
func_3f_4576:
    ld a, [de]
    cp c
    ret nc
    ld a, c
    ld [de], a
    ld hl, hud_refresh_flags
    set 0, [hl]
    ret
    .assert $ == $4581

; Type 5: V = C.
func_3f_4581:
    ld a, c
    ld [de], a
    ret
    .assert $ == $4584

; Type 6: the room section's bit of the 16 at DE (outside a section 0-15,
; nothing).
func_3f_4584:
    jp item_section_bit
    .ds 1, $00
    .assert $ == $4588
; Type 1: bit C of the byte at DE (0-7; another sets nothing).
func_3f_4588:
    ld a, c
    ld h, d
    ld l, e
    jp item_bit_of_byte
    .assert $ == $458E

; Type 2: V + 1, wrapping.
func_3f_458e:
    ld a, [de]
    inc a
    ld [de], a
    ret
    .assert $ == $4592

; Type 3: BCD V + 1.
func_3f_4592:
    ld c, 1
    .assert $ == $4594
; Type 4: BCD V + C, 0x99 on a decimal carry. A = the new V.
func_3f_4594:
    ld a, [de]
    add a, c
    daa
    jr nc, .store
    ld a, $99
.store:
    ld [de], a
    ret
    .assert $ == $459D

; Type 7: the room section's count of the 12 at DE, wrapping (outside a
; section 0-11, nothing).
func_3f_459d:
    call item_section_count
    add a, e
    ld l, a
    ld h, d
    inc [hl]
    ld hl, hud_refresh_flags
    set 4, [hl]
    ret
    .assert $ == $45AA

; Type A: V + C, wrapping.
func_3f_45aa:
    ld a, [de]
    add a, c
    ld [de], a
    ret
    .assert $ == $45AE

; Type C: V + C up to the cap in the next byte; already at the cap, only
; the sound of a full bar.
func_3f_45ae:
    ld h, d
    ld l, e
    inc l
    ld a, [de]
    cp [hl]
    ld a, $57
    jp z, func_0c74
    ld a, [de]
    add a, c
    cp [hl]
    jr c, .store
    ld a, [hl]
.store:
    ld [de], a
    ret
    .assert $ <= $45C2

    .org $45C2
; Type D: BCD V + C, then at most the cap in the next byte.
func_3f_45c2:
    call func_3f_4594
    ld h, d
    ld l, e
    inc l
.cap:
    cp [hl]
    ret c
    ld a, [hl]
    ld [de], a
    ret
    .assert $ == $45CD

; Type E: a BCD amount (low byte first) grows by amount C, up to 0x0999.
; Money also counts into money_gained_total until that total overflows
; (game flag 1).
func_3f_45cd:
    ld a, c
    call func_175a
    ld a, e
    cp low(money_bcd)
    jr nz, .add
    ld a, 1
    call func_30c7
    jr nz, .add
    ld hl, money_gained_total
    call func_0181
    jr nc, .add
    ld a, 1
    call func_30cd
.add:
    ld h, d
    ld l, e
    call func_0181
    inc hl
    ld a, [hl]
    cp $0A
    ret c
    ld a, $09
    ld [hl-], a
    ld [hl], $99
    ld a, $61
    jp func_0c74
    .assert $ <= $4604

    .org $4604
; Type F: BCD V + C, then at most the cap of counter_capacity_level.
func_3f_4604:
    call func_3f_4594
    ld hl, hud_refresh_flags
    set 1, [hl]
    ld hl, counter_caps
    ld a, [counter_capacity_level]
    rst $10
    ld a, [de]
    jr func_3f_45c2.cap
    .assert $ == $4616
; By level; the first cap is this return, above every BCD count.
counter_caps:
    ret
    .db $20, $50, $99
    .assert $ == $461A

; ---------------------------------------------------------------------------
; The saved value list: 64 entries 0x40 + v, 0xFF empty, kept packed
; ---------------------------------------------------------------------------

; Type 9: append value C (0x00-0x3F). A full list first loses the newest
; copy of its most frequent value. A = the count in BCD, B = the count,
; C = C OR 0x40.
func_3f_461a:
    set 6, c
    call func_3f_4675
    cp $64
    call z, func_3f_462f    ; leaves Z
    call z, func_3f_4675
    ld a, c
    ld [saved_value_list + 63], a
    jp func_3f_4675
    .assert $ <= $462F

    .org $462F
; Empty the newest entry of the most frequent value (the highest value
; among ties): E = that entry. SVBK as on entry; Z. C kept.
func_3f_462f:
    ldh a, [$70]
    push af
    ld a, 4
    ldh [$70], a
    ld hl, histogram_scratch
    ld b, 64
    call func_044b
    ld de, saved_value_list
.tally:
    ld a, [de]
    and $3F
    add a, low(histogram_scratch)
    ld l, a
    inc [hl]
    inc e
    jr nz, .tally
    ld l, low(histogram_scratch)
    ld b, 0                 ; the best count, D its value
    ld e, b
.best:
    ld a, [hl+]
    cp b
    jr c, .fewer
    ld b, a
    ld d, e
.fewer:
    inc e
    bit 6, e
    jr z, .best
    pop af
    ldh [$70], a
    ld a, d
    or $40
    ld e, a
    ld hl, saved_value_list + 63
.newest:
    ld a, [hl-]
    cp e
    jr z, .found
    ld a, l
    cp low(saved_value_list) - 1
    jr nz, .newest
    ret                     ; no entry holds it (a value above 0x3F was added)
.found:
    inc hl
    ld [hl], $FF
    ret
    .assert $ <= $4675

    .org $4675
; Close the holes, keeping the order, then count. C, DE kept.
func_3f_4675:
    ld hl, saved_value_list
.entry:
    ld a, [hl]
    inc a
    jr nz, .next
    push hl
    call func_3f_468d
    pop hl
    jr nc, .count
    ld [hl], a
.next:
    inc l
    jr nz, .entry
.count:
    jp func_3f_469d
    .assert $ <= $468D

    .org $468D
; The first entry from HL on that is not empty: A = it, emptied, carry; no
; carry at the end of the list. BC, DE kept.
func_3f_468d:
    ld a, [hl]
    cp $FF                  ; carry for every entry but 0xFF
    jr c, .take
    inc l
    jr nz, func_3f_468d
    ret
.take:
    ld [hl], $FF
    ret
    .assert $ <= $469D

    .org $469D
; Count the entries: B = the count, A = item_2d_value = it in BCD, Z when
; there are none. C, DE kept.
func_3f_469d:
    push bc
    ld hl, saved_value_list
    ld b, 0
.entry:
    ld a, [hl]
    inc a
    jr z, .empty
    inc b
.empty:
    inc l
    jr nz, .entry
    ld h, b
    ld a, b
    call func_0259
    ld b, a
    ld a, c
    swap a
    or b
    ld [item_2d_value], a
    pop bc
    ld b, h
    ret
    .assert $ <= $46BC

; ---------------------------------------------------------------------------
; Inventory slots
; ---------------------------------------------------------------------------

    .org $46BC
; Put item A (below 0x20) into item_list. Item 0x0C new in a button slot
; takes the other button slot too, and the item there moves on. C kept.
func_3f_46bc:
    call func_3f_46e2
    ld d, a                 ; 1: new, 2: already there, as refresh bits
    ld a, l
    cp low(item_list) + 2
    ret nc
    ld a, b
    cp $0C
    jr nz, .refresh
    bit 0, d
    jr z, .refresh
    ld a, l
    xor 1
    ld l, a
    ld a, [hl]
    ld [hl], b
    call func_3f_46e2
.refresh:
    ld a, d
    ld hl, hud_refresh_flags
    or [hl]
    ld [hl], a
    ret
    .assert $ <= $46E2

    .org $46E2
; The slot of item A, HL: the first that holds it (A = 2), else the first
; empty one, which gets it (A = 1); with none empty, HL past the list and
; the item in no slot. B = the item.
func_3f_46e2:
    ld b, a
    ld hl, item_list
.find:
    ld a, [hl]
    cp b
    jr z, .found
    inc l
    ld a, l
    cp low(item_list) + 18
    jr nz, .find
    jp item_free_slot
    .ds 8, $00
.found:
    ld a, 2
    ret
    .assert $ == $46FE

; ---------------------------------------------------------------------------
; Display records
; ---------------------------------------------------------------------------

; The record of item L into loader_scratch (7 bytes): HL = loader_scratch.
; BC, DE kept.
func_3f_46fe:
    push bc
    push de
    ld a, l
    call func_3f_4731
    ld hl, item_display_table
    ld a, e
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld e, d
    ld d, 0
    ld b, 7
.times7:
    add hl, de
    dec b
    jr nz, .times7
    ld de, loader_scratch
    ld b, 7
.copy:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .copy
    ld hl, loader_scratch
    pop de
    pop bc
    ret
    .assert $ <= $4731

    .org $4731
; Item A's record: E = its row, D = its index (the item itself without a
; key entry). BC kept.
func_3f_4731:
    ld d, a
    ld hl, item_display_key_table
.entry:
    ld a, [hl+]
    and a
    jr z, .stop
    cp d
    jr z, .stop
    inc hl
    inc hl
    jr .entry
.stop:
    cp $13
    jr nz, .take
    ld a, [item_levels + 2]
    cp 2
    jr nz, .take
    inc hl                  ; at level 2 item 0x13 has a row of its own
    inc hl
    inc hl
.take:
    ld a, [hl+]
    ld e, [hl]
    and a
    ret z
    ld l, a
    ld h, high(item_02_value)
    ld d, [hl]
    ret
    .assert $ == $4757

; ---------------------------------------------------------------------------
; Random drops
; ---------------------------------------------------------------------------

; The drop of class C (0: the active object's sub_id): C = a kind, or 0xFF.
func_3f_4757:
    ld hl, drop_class_table + $80
    ld a, c
    and a
    jr nz, .class
    ld l, low(drop_class_table)
    ldh a, [active_object_class]
    add a, 2
    ld e, a
    ld a, [de]
.class:
    rst $10
    ld a, [hl]
    ld c, a
    cp $FF
    ret z                   ; never drops: no random number drawn
    ld b, a
    swap a
    rrca
    and 7
    ld hl, drop_chance_masks
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_041a
    and $3F
    call func_0205
    ld c, $FF
    ret z
    ld a, b
    and $1F
    ld hl, drop_kind_lists
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_041a
    and $1F
    rst $10
    ld c, [hl]
    .assert $ == $4795      ; on into the check

; Kind C, remapped while the remembered map group is 1: C = it, or 0xFF
; when it is not available.
func_3f_4795:
    ld a, [last_map_position]
    dec a
    jr nz, .check
    ld hl, drop_kind_remap
    ld a, c
    rst $10
    ld c, [hl]
.check:
    ld hl, drop_availability_table
    ld a, c
    rst $18
    ld a, [hl+]
    ld b, [hl]
    ld l, a
    ld h, high(item_02_value)
    ld a, [hl]
    and b
    ret nz
    ld c, $FF
    ret
    .assert $ == $47B1

value_pool_table:
    .dw .pool0, .pool1, .pool2, .pool3, .pool4
.pool0:
    .db $0B, $16, $2E, $30, $31, $32, $16, $32
.pool1:
    .db $02, $3B, $14, $24, $3A, $3B, $3E, $3F
.pool2:
    .db $0F, $12, $1D, $39, $3C, $3D, $23, $22
.pool3:
    .db $0A, $2C, $1B, $1E, $1F, $20, $2A, $2B
.pool4:
    .db $09, $29
    .assert $ == $47DD

; The 32-entry lists follow from 4875, one after the other.
drop_kind_lists:
    .dw $4875, $4895, $48B5, $48D5, $48F5, $4915, $4935, $4955
    .dw $4975, $4995, $49B5, $49D5, $49F5, $4A15, $4A35, $4A55
    .assert $ == $47FD

; [low byte in page C6][mask] by kind.
drop_availability_table:
    .db $08, $FF,  $08, $FF,  $08, $FF,  $08, $FF
    .db $92, $08,  $96, $01,  $96, $02,  $96, $04
    .db $96, $08,  $96, $10,  $07, $00,  $07, $00
    .db $3A, $01,  $3A, $01,  $3A, $01,  $08, $FF
    .assert $ == $481D

; 64-bit masks by chance group.
drop_chance_masks:
    .dw .low, .low, .group2, .group3, .group4, .group5, .group6, .group7
.low:
    .db $08, $00, $00, $20, $80, $00, $00, $10
.group2:
    .db $08, $10, $08, $20, $80, $01, $80, $10
.group3:
    .db $08, $50, $09, $24, $88, $81, $B0, $12
.group4:
    .db $49, $50, $49, $24, $88, $99, $B2, $D2
.group5:
    .db $B2, $E3, $AA, $CC, $81, $8F, $C6, $6C
.group6:
    .db $BA, $FF, $EA, $DD, $BD, $BF, $D6, $ED
.group7:
    .db $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF
    .assert $ == $4865

; The kind used while the remembered map group is 1.
drop_kind_remap:
    .db $01, $0C, $0C, $0C, $0C, $0C, $0D, $0C
    .db $0C, $0D, $0D, $0D, $0C, $0D, $0E, $0F
    .assert $ == $4875

    .org $4A75
; Chance group (bits 5-7) and kind list (bits 0-4), 0xFF never: by sub_id
; 0x00-0x7F, then by explicit class 0x81-0x8F.
drop_class_table:
    .db $FF, $EF, $FF, $FF, $FF, $FF, $FF, $FF, $A6, $8E, $86, $C1, $AC, $86, $FF, $FF
    .db $81, $FF, $8E, $EF, $8E, $C0, $FF, $60, $A5, $EE, $8E, $CB, $80, $C7, $8E, $8E
    .db $AC, $88, $47, $A4, $42, $C2, $47, $FF, $AE, $FF, $FF, $FF, $60, $FF, $FF, $FF
    .db $81, $8E, $AE, $FF, $FF, $AE, $FF, $FF, $FF, $61, $FF, $FF, $AE, $AA, $A2, $FF
    .db $8E, $6D, $44, $8E, $FF, $8D, $82, $A0, $87, $88, $AC, $A0, $64, $FF, $27, $CB
    .db $A5, $8C, $67, $FF, $FF, $8E, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $A2, $FF
    .db $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF
    .db $EF, $EF, $EF, $EF, $EF, $EF, $EF, $EF, $FF, $FF, $FF, $FF, $FF, $FF, $EF, $FF
    .db $FF, $41, $87, $65, $86, $8E, $A7, $AE, $A0, $63, $69, $A5, $6E, $FF, $FF, $FF
    .assert $ == $4B05

; ---------------------------------------------------------------------------
; Reward points
; ---------------------------------------------------------------------------

; Points of the item in FF8B into reward_points; item 0x29 earns its
; parameter C. BC kept.
func_3f_4b05:
    ldh a, [item_records_id]
    ld e, a
    ld hl, item_points_table
.entry:
    ld a, [hl+]
    and a
    ret z
    cp e
    ld a, [hl+]
    jr nz, .entry
    ld d, a
    ld a, e
    cp $29
    ld a, d
    jr nz, .add
    ld a, c
.add:
    jp func_17fa
    .assert $ == $4B1D

; [item][points]; the byte of 0x29 is never read.
item_points_table:
    .db $40, $96,  $2B, $64,  $41, $64,  $29, $04
    .db $00
    .assert $ == $4B26

; ---------------------------------------------------------------------------
; Item tables
; ---------------------------------------------------------------------------

    .org $6C2B
; By item: [variable in page C6, 0 none][bit 7 defer the sound, bits 0-3
; the effect type][sound].
item_table:
    .db $00, $00, $00    ; 00
    .db $A9, $08, $4C    ; 01
    .db $08, $00, $00    ; 02
    .db $AA, $0D, $5E    ; 03
    .db $00, $00, $4C    ; 04
    .db $AC, $88, $4C    ; 05
    .db $B1, $08, $4C    ; 06
    .db $B0, $81, $4C    ; 07
    .db $B2, $08, $5E    ; 08
    .db $00, $00, $00    ; 09
    .db $00, $00, $4C    ; 0A
    .db $00, $00, $00    ; 0B
    .db $00, $00, $4C    ; 0C
    .db $AD, $04, $4C    ; 0D
    .db $10, $05, $4C    ; 0E
    .db $00, $00, $4C    ; 0F
    .db $00, $00, $00    ; 10
    .db $00, $00, $00    ; 11
    .db $00, $00, $00    ; 12
    .db $B3, $08, $5E    ; 13
    .db $00, $00, $00    ; 14
    .db $00, $02, $4C    ; 15
    .db $00, $00, $5E    ; 16
    .db $B4, $08, $4C    ; 17
    .db $00, $00, $00    ; 18
    .db $AE, $02, $4C    ; 19
    .db $00, $00, $00    ; 1A
    .db $00, $00, $00    ; 1B
    .db $00, $00, $00    ; 1C
    .db $00, $00, $00    ; 1D
    .db $00, $00, $5E    ; 1E
    .db $00, $00, $00    ; 1F
    .db $B5, $0F, $5E    ; 20
    .db $B6, $0F, $5E    ; 21
    .db $B7, $0F, $5E    ; 22
    .db $B8, $0F, $5E    ; 23
    .db $B9, $0F, $5E    ; 24
    .db $00, $00, $00    ; 25
    .db $00, $00, $00    ; 26
    .db $00, $00, $00    ; 27
    .db $A5, $0E, $00    ; 28
    .db $A2, $0C, $00    ; 29
    .db $A3, $8A, $4C    ; 2A
    .db $A4, $02, $4C    ; 2B
    .db $C6, $08, $4C    ; 2C
    .db $C7, $09, $5E    ; 2D
    .db $00, $00, $00    ; 2E
    .db $00, $00, $00    ; 2F
    .db $6E, $87, $5E    ; 30
    .db $7A, $86, $4C    ; 31
    .db $7C, $86, $4C    ; 32
    .db $7E, $86, $4C    ; 33
    .db $BA, $04, $5E    ; 34
    .db $00, $00, $00    ; 35
    .db $00, $00, $00    ; 36
    .db $A7, $0E, $00    ; 37
    .db $00, $00, $00    ; 38
    .db $00, $00, $00    ; 39
    .db $00, $00, $00    ; 3A
    .db $00, $00, $00    ; 3B
    .db $00, $00, $00    ; 3C
    .db $00, $00, $00    ; 3D
    .db $00, $00, $00    ; 3E
    .db $00, $00, $00    ; 3F
    .db $BB, $01, $10    ; 40
    .db $BC, $05, $4C    ; 41
    .db $00, $00, $4C    ; 42
    .db $00, $00, $4C    ; 43
    .db $00, $00, $4C    ; 44
    .db $00, $00, $4C    ; 45
    .db $00, $00, $00    ; 46
    .db $00, $00, $4C    ; 47
    .db $00, $05, $4C    ; 48
    .db $00, $00, $4C    ; 49
    .db $BD, $05, $4C    ; 4A
    .db $00, $00, $00    ; 4B
    .db $00, $00, $4C    ; 4C
    .db $00, $00, $4C    ; 4D
    .db $00, $00, $4C    ; 4E
    .db $00, $00, $4C    ; 4F
    .db $00, $00, $4C    ; 50
    .db $00, $00, $4C    ; 51
    .db $00, $00, $4C    ; 52
    .db $00, $00, $00    ; 53
    .db $00, $00, $4C    ; 54
    .db $00, $00, $00    ; 55
    .db $00, $00, $00    ; 56
    .db $00, $00, $00    ; 57
    .db $00, $00, $00    ; 58
    .db $00, $00, $00    ; 59
    .db $00, $00, $00    ; 5A
    .db $00, $00, $00    ; 5B
    .db $00, $00, $00    ; 5C
    .db $00, $00, $00    ; 5D
    .db $00, $00, $00    ; 5E
    .db $00, $00, $00    ; 5F
    .db $00, $0B, $4C    ; 60
    .db $00, $0B, $4C    ; 61
    .db $AE, $83, $4C    ; 62
    .db $00, $0B, $00    ; 63
    .db $00, $0B, $00    ; 64
    .db $00, $0B, $00    ; 65
    .db $00, $0B, $00    ; 66
    .db $00, $0B, $00    ; 67
    .assert $ == $6D63

; [item][variable giving the record index, 0: the item itself][row]; the
; second 0x13 line serves item 0x13 at level 2.
item_display_key_table:
    .db $19, $BE, $01
    .db $05, $AC, $04
    .db $01, $A9, $05
    .db $41, $BC, $08
    .db $0E, $AF, $0B
    .db $13, $BF, $02
    .db $13, $BF, $03
    .db $17, $B4, $06
    .db $06, $B1, $07
    .db $4A, $BD, $09
    .db $08, $B2, $0A
    .db $00, $00, $00
    .assert $ == $6D87

; The first record of each row (7 bytes a record, rows back to back from
; 6DA1); the last word is chosen by no key.
item_display_table:
    .dw $6DA1, $7010, $7033, $7056, $7072, $7087, $709C, $70AA
    .dw $70BF, $7113, $7121, $712F, $7079
    .assert $ == $6DA1

    .org $7F60
; Tails of the item services, where their routines have no room.

; The grant goes on for ids 0x00-0x67 (the reward points first); from 0x68
; on it returns at once with A = 0 (Z).
item_grant_known:
    ld a, b
    cp $68
    jp c, func_3f_4b05
    add sp, 2
    xor a
    ret

; The flag of item A (HL = item_flags) cleared; past 0x67, the removal
; returns at once.
item_flag_clear:
    cp $68
    jp c, func_0218
    add sp, 2
    ret

; Bit A of the byte at HL, for bit numbers 0-7 only.
item_bit_of_byte:
    cp 8
    ret nc
    jp func_020e

; Bit room_section of the 16 at DE.
item_section_bit:
    ld a, [room_section]
    cp 16
    ret nc
    ld h, d
    ld l, e
    jp func_020e

; A = room_section for a count of the 12; outside them, no count.
item_section_count:
    ld a, [room_section]
    cp 12
    ret c
    add sp, 2
    ret

; The first empty slot of item_list gets item B (A = 1); with none, HL is
; left past the list.
item_free_slot:
    ld l, low(item_list)
.empty:
    ld a, [hl+]
    and a
    jr z, .take
    ld a, l
    cp low(item_list) + 18
    jr nz, .empty
    ret
.take:
    dec l
    ld [hl], b
    ld a, 1
    ret
    .assert $ <= $7FA0
