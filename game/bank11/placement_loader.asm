; The room object-placement loader: at room entry the room's list is found
; by map group and room index and run; scenes and behaviours run a list of
; their own through the same runner. Area gates skip commands by their
; lengths alone, and sub-list calls keep their return position on the stack.
    .include "shared_names.inc"

    .bank $11

    .org $58B5
; Room entry: reset the count and the scratch, set up the room's defeat
; mask and random cell order, then run the room's list.
func_11_58b5:
    xor a
    .inside $58B8
    ld [room_vars], a
    ld [enemy_count], a
    ld hl, loader_scratch
    ld b, $20
    call func_044b
    .assert $ == $58C4
    call func_30de          ; find or add the room's defeat mask
    .assert $ == $58C7
    call func_30ed          ; the random cell order
    .assert $ == $58CA
    .inside $58CB
    ld hl, object_placement_table
    ld a, [map_group]
    rst $18
    .assert $ == $58D1
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [room_index]
    ld e, a
    ld d, 0
    add hl, de
    add hl, de
    ld a, [hl+]
    ld d, [hl]
    ld e, a
    .assert $ == $58DF

; The list runner, DE at a command position: FE returns from a sub-list,
; FF ends the run; both are read in the tail at the bank's end, which tells
; a sub-list's return position (4000-7FFF) from the caller's return address
; on the stack. The high nibble of a command is not looked at; kinds 10-15
; are one byte that makes nothing.
func_11_58df:
    jp placement_runner
    .ds 4, $00
placement_dispatch:
    and $0F
    cp 10
    jr nc, func_11_58df
    .assert $ == $58EC
    rst $00
placement_kind_table:
    .dw func_11_5927        ; 0 area gate
    .dw func_11_595c        ; 1 class-0x40 objects
    .dw func_11_5974        ; 2 class-0x40 objects at a position
    .dw func_11_59bd        ; 3 sub-list
    .dw func_11_59c4        ; 4 sub-list while the room flag is clear
    .dw func_11_59d2        ; 5 sub-list while the room flag is set
    .dw func_11_59e0        ; 6 creatures at random cells
    .dw func_11_5a37        ; 7 creatures at given positions
    .dw func_11_5a7d        ; 8 secondary objects at cell centres
    .dw func_11_5a9e        ; 9 objects of a given class
    .assert $ == $5901

    .org $5903
; The skip stopped at the next gate or the sub-list's end.
placement_skip_done:
    ld d, h
    ld e, l
    jr func_11_58df
    .assert $ == $5907

; Per kind: the length of the command with its header, and of one record.
; Kinds 10-15 are one byte, as the runner takes them, so a skip goes past
; them too.
placement_skip_table:
    .db 2, 0,  1, 2,  1, 4,  3, 0,  3, 0,  3, 0,  2, 2,  2, 4
    .db 1, 3,  1, 6,  1, 0,  1, 0,  1, 0,  1, 0,  1, 0,  1, 0
    .assert $ == $5927

; Kind 0: the commands behind the mask run only in the area variants whose
; bits it has; otherwise they are stepped over, command by command.
func_11_5927:
    ld a, [area_variant]
    ld hl, bit_mask_table
    ld c, a
    ld b, 0
    add hl, bc
    ld b, [hl]
    ld a, [de]
    inc de
    and b
    jr nz, func_11_58df
    .assert $ == $5937
    ld b, 0
    ld h, d
    ld l, e
; A = the record length (0 here at the start, from the mask test): a kind
; without records leaves the byte after its header to be read as the next
; command, whatever its bit 7, where the record loop stood still.
.again:
    and a
    jr nz, .record
.next:
    ld a, [hl]
    cp $F0
    jr z, placement_skip_done
    cp $FE
    jr nc, placement_skip_done ; FF: the runner ends the whole run
    and $0F
    ld de, placement_skip_table
    call func_0072          ; DE = the kind's two lengths
    .assert $ == $594F
    ld a, [de]
    ld c, a
    add hl, bc
    inc de
    ld a, [de]
    ld c, a
.record:
    add hl, bc
    bit 7, [hl]
.more:
    .assert $ == $5958
    jr z, .again
    jr .next
    .assert $ == $595C

    .org $5993
; Whether a sub-list is called (NZ) or skipped (Z). A second character
; just brought in skips every sub-list of the room; one that came along
; skips only the first, and only when it came from the same direction.
func_11_5993:
    ld a, [second_character_state]
    bit 7, a
    jr z, .settled
    and 3
    ld b, a
    xor a
    ld [second_character_state], a
    ld a, [transition_direction]
    cp b
    ret z
    or d
    ret
.settled:
    cp 1                    ; A = D and NZ for 0, A = 0 and Z otherwise
    sbc a
    and d
    ret
    .assert $ == $59AD

; A sub-list command not taken.
placement_sublist_skip:
    inc de
    inc de
    jp func_11_58df

; A sub-list call: its return position goes on the stack.
placement_sublist_call:
    ld h, d
    ld l, e
    inc de
    inc de
    push de
    ld a, [hl+]
    ld d, [hl]
    ld e, a
    jp func_11_58df
    .assert $ == $59BD

; Kind 3: a sub-list.
func_11_59bd:
    call func_11_5993
    .assert $ == $59C0
    jr z, placement_sublist_skip
    jr placement_sublist_call
    .assert $ == $59C4

; Kind 4: a sub-list while bit 7 of the room's flags is clear.
func_11_59c4:
    .inside $59C5
    call func_11_5993
    .assert $ == $59C7
    jr z, placement_sublist_skip
    .inside $59CB
    call func_1956          ; the room's flag byte
    .assert $ == $59CC
    bit 7, a
    jr nz, placement_sublist_skip
    jr placement_sublist_call
    .assert $ == $59D2

; Kind 5: a sub-list while bit 7 of the room's flags is set.
func_11_59d2:
    .inside $59D3
    call func_11_5993
    .assert $ == $59D5
    jr z, placement_sublist_skip
    .inside $59D8
    call func_1956
    .assert $ == $59DA
    bit 7, a
    jr z, placement_sublist_skip
    jr placement_sublist_call
    .assert $ == $59E0

    .org $5B3B
; Per map group, the table of the rooms' lists (groups sharing room flags
; share their rooms' lists).
object_placement_table:
    .dw $5B4B, $5D4B, $5D4B, $5D4B, $5F4B, $614B, $5F4B, $614B
    .assert $ == $5B4B

    .org $7F80
; The runner's head. At FE the return position comes off the stack, and a
; byte of FF behind it ends the run; an FE with no sub-list to go back to
; ends the run as FF does. At FF the run ends from any depth: the sub-lists'
; return positions come off the stack down to the caller's return address.
placement_runner:
    ld a, [de]
    cp $FE
    jr c, .command
    jr nz, .end
    pop hl
    ld a, h
    cp $40
    jr c, .leave
    ld d, h
    ld e, l
    ld a, [de]
    cp $FF
    jr z, .end
.command:
    inc de
    jp placement_dispatch
.end:
    pop hl
    ld a, h
    cp $40
    jr nc, .end
.leave:
    ld a, $FF
    cp a
    jp hl
    .assert $ == $7FA2
