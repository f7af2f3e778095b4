; Stand-in for the script runner of scripted objects.
    .include "shared_names.inc"
    .bank 0

; Script commands from HL in bank 0x0B, one at a time through 0B:4000 while
; they ask for the next: carry with HL on the end byte 0x00 once it is
; reached, else A = 0, no carry and HL at the next command. The caller's
; bank comes back.
    .org $24D2
func_24d2:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $0B
    ldh [rom_bank_shadow], a
    ld [$2222], a
.next:
    ld a, [hl]
    and a
    jr z, .end
    call $4000
    jr c, .next
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    xor a
    ret
.end:
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    scf
    ret
    .assert $ <= $24F5
