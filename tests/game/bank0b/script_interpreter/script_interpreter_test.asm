; The script tests' own code: a routine of bank 0x15 for the calls of
; 0xE0/0xE1, which reports what it found to `probe` and then leaves D and
; the mapped bank changed, as a bank-0x15 routine may (the bank is mapped
; from the home bank, where its return is).
    .include "shared_names.inc"

    .bank 0
    .org $3F70
; The registers at a point of a test's code.
probe:
    ret

leave_in_bank_5:
    ld a, $05
    ldh [rom_bank_shadow], a
    ld [$2222], a
    xor a
    ret
    .assert $ <= $3FF0

    .bank $15
    .org $7E00
bank15_routine:
    call probe
    ld a, $99
    ld [room_vars + 1], a
    ld d, $12
    jp leave_in_bank_5
