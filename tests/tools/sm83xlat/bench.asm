; A busy home-bank loop of the shapes game code has: fills, copies from ROM,
; table lookups, a record update loop with calls, and bit-by-bit checksums.
; It never halts, so a run measures the CPU's code alone.
    .bank 0
    .org $0010
add_a_to_hl:                ; HL += A
    add a, l
    ld l, a
    ret nc
    inc h
    ret

    .org $0100
    nop
    jp start

    .org $0150
start:
    di
    ld sp, $DFF0
.frame:
    ld hl, $C000            ; fill 1 KiB
    ld bc, $0400
    ld a, $5A
    call fill
    ld hl, table            ; copy 256 bytes of ROM
    ld de, $C400
    ld b, 0
    call copy
    call update_records
    ld hl, $C400
    ld bc, $0100
    call checksum
    ld [$C600], a
    jr .frame

fill:                       ; BC bytes of A at HL
    ld e, a
.loop:
    ld a, e
    ld [hl+], a
    dec bc
    ld a, b
    or c
    jr nz, .loop
    ret

copy:                       ; B bytes (0 = 256) from HL to DE
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, copy
    ret

; 32 records of 8 bytes at C800: y, x, dy, dx; moved and kept on the screen.
update_records:
    ld hl, $C800
    ld c, 32
.next:
    push hl
    call move_record
    pop hl
    ld a, 8
    rst $10
    dec c
    jr nz, .next
    ret

move_record:
    ld a, [hl+]             ; y
    ld b, a
    ld a, [hl+]             ; x
    ld d, a
    ld a, [hl+]             ; dy
    add a, b
    cp 144
    jr c, .y_ok
    xor a
.y_ok:
    ld b, a
    ld a, [hl-]             ; dx
    add a, d
    cp 160
    jr c, .x_ok
    sub 160
.x_ok:
    dec hl
    dec hl
    ld [hl], b
    inc hl
    ld [hl], a
    ret

; An 8-bit CRC over BC bytes at HL, bit by bit.
checksum:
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
    dec bc
    ld a, b
    or c
    jr nz, .byte
    ld a, d
    ret

table:
    .db 1, 1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 121, 98, 219
    .ds 240, $33
