; Stand-ins for the object-creating record kinds of the placement lists.
; Kinds 1 and 2 make their class-0x40 objects (id, sub_id, and y and x for
; kind 2) and drop the rest of the run when no record is free; kinds 6 to 9
; only step over their records and make nothing. Each goes back to the
; runner at the next command. The work sits in the unused end of the bank.
    .include "shared_names.inc"

    .bank $11

    .org $595C
func_11_595c:
    .inside $595E
    jp placement_kinds_stand_1

    .org $5974
func_11_5974:
    jp placement_kinds_stand_2

    .org $59E0
func_11_59e0:
    jp placement_kinds_stand_6

    .org $5A37
func_11_5a37:
    jp placement_kinds_stand_7

    .org $5A7D
func_11_5a7d:
    .inside $5A7F
    jp placement_kinds_stand_8

    .org $5A9E
func_11_5a9e:
    jp placement_kinds_stand_9

    .org $7EB0
placement_kinds_stand_1:
    ld a, [de]
    cp $F0
    jp nc, $58DF
    call $3AC6              ; func_3ac6
    jr nz, .drop
    ld a, [de]
    ld [hl+], a
    inc de
    ld a, [de]
    ld [hl], a
    inc de
    jr placement_kinds_stand_1
.drop:
    inc de
    inc de
    jr placement_kinds_stand_1

placement_kinds_stand_2:
    ld a, [de]
    cp $F0
    jp nc, $58DF
    call $3AC6              ; func_3ac6
    jr nz, .drop
    ld a, [de]
    ld [hl+], a
    inc de
    ld a, [de]
    ld [hl], a
    inc de
    ld l, $4B
    ld a, [de]
    ld [hl+], a
    inc de
    inc l
    ld a, [de]
    ld [hl], a
    inc de
    jr placement_kinds_stand_2
.drop:
    ld a, 4
    call $0068              ; func_0068
    jr placement_kinds_stand_2

placement_kinds_stand_6:
    inc de
    inc de
    inc de
    jp $58DF

placement_kinds_stand_7:
    inc de
.record:
    ld a, [de]
    bit 7, a
    jp nz, $58DF
    ld a, 4
    call $0068              ; func_0068
    jr .record

placement_kinds_stand_8:
    ld a, [de]
    bit 7, a
    jp nz, $58DF
    ld a, 3
    call $0068              ; func_0068
    jr placement_kinds_stand_8

placement_kinds_stand_9:
    ld a, [de]
    cp $F0
    jp nc, $58DF
    ld a, 6
    call $0068              ; func_0068
    jr placement_kinds_stand_9
