; The filler at the bank's end, 7EE3-7FFF, read by nothing, but for the
; tails other listings keep there as free room: 7EE3-7F22, 7F25-7F5C,
; 7F60-7F7B, 7F80-7F9B, 7FA0-7FAC, 7FAE-7FF0 and 7FF3-7FFF.
    .include "shared_names.inc"
    .bank $0E

    .org $7F23
boss_bank_filler:
    .ds $7F25 - $7F23, $0E
    .org $7F5D
    .ds $7F60 - $7F5D, $0E
    .org $7F7C
    .ds $7F80 - $7F7C, $0E
    .org $7F9C
    .ds $7FA0 - $7F9C, $0E
    .org $7FAD
    .ds $7FAE - $7FAD, $0E
    .org $7FF1
    .ds $7FF3 - $7FF1, $0E
