; Runs of plain instructions that translated code owes as one span: loops
; whose accesses leave inert memory part-way, stacks outside it, branches
; taken and not inside a run, and a timer interrupt that lands anywhere.
    .bank 0
    .org $0008
rst_08:
    inc a
    ret

    .org $0050
; Timer interrupt: counts into C500.
timer_vector:
    push af
    ld a, [$C500]
    inc a
    ld [$C500], a
    pop af
    reti

    .org $0200
; B bytes from HL to DE, with E moved on first: the read is the run's second
; instruction, so a source in I/O fails its check inside the run.
copy_after_step:
    inc e
    ld a, [hl+]
    ld [de], a
    dec b
    jr nz, copy_after_step
    ret

    .org $0300
; Counts C up to B, with a taken branch in the middle of the run, and folds
; the count into A with a run that leaves by RET.
count_up:
    ld c, 0
.next:
    inc c
    ld a, c
    cp b
    jr z, .done
    nop
    jr .next
.done:
    add a, a
    xor $5A
    ret

    .org $0400
; Calls from inside a run, with the stack wherever SP points: the call's
; check may fail where the pushes would leave inert memory.
nested_calls:
    ld a, 1
    ld b, 2
    call .leaf
    inc a
    rst $08
    call .leaf
    ld c, a
    ret
.leaf:
    add a, b
    inc b
    ret

    .org $0500
; Stores a pattern through HL+ for C bytes and reads the timer after each
; sixteen, from the plain loop's exact code once the span runs out.
fill_and_sample:
    ld de, $C600
.byte:
    ld a, l
    xor h
    ld [hl+], a
    dec c
    jr z, .end
    ld a, l
    and $0F
    jr nz, .byte
    ldh a, [$04]
    ld [de], a
    inc de
    jr .byte
.end:
    ldh a, [$04]
    ld [de], a
    ret

    .org $0600
; The same copy with the read first: its check is the run's own, made
; before anything is owed.
copy_read_first:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, copy_read_first
    ret

    .org $0700
; Sums B - 1 bytes from HL into C: the read follows a branch not taken in
; the same run.
sum_bytes:
    dec b
    jr z, .out
    ld a, [hl+]
    add a, c
    ld c, a
    jr sum_bytes
.out:
    ret

    .org $0800
; INC HL and DEC HL, B x C times: with HL in FE00-FEFF they corrupt OAM on
; the DMG while the LCD scans it, so there the run's checks fail.
walk_hl:
    inc hl
    dec hl
    inc e
    dec b
    jr nz, walk_hl
    dec c
    jr nz, walk_hl
    ret

    .org $0900
; An 8-bit CRC over B bytes at HL, bit by bit: the branch over the XOR goes
; on inside the bit loop's run, which goes round on its own.
crc_bits:
    ld d, $FF
.byte:
    ld a, [hl+]
    xor d
    ld e, 8
.bit:
    sla a
    jr nc, .no_poly
    xor $07
.no_poly:
    dec e
    jr nz, .bit
    ld d, a
    dec b
    jr nz, .byte
    ld a, d
    ret

    .org $0A00
; Adds B bytes from HL into D, counting the set bits of C into D first: the
; read follows the join of a branch inside the run, from either side.
join_then_read:
    srl c
    jr nc, .skip
    inc d
.skip:
    ld a, [hl+]
    add a, d
    ld d, a
    dec b
    jr nz, join_then_read
    ret

    .org $0B00
; Counts C up to A: the compare reads A, which nothing else in its run
; writes.
count_to_a:
    ld c, 0
.next:
    inc c
    cp c
    jr nz, .next
    ret
