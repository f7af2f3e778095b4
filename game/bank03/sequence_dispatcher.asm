; The dispatcher of the five-sequence cutscene: sequence E's frame routine,
; once a frame.
    .include "shared_names.inc"
    .bank 3

; One frame of sequence E (0-4, not range-tested).
    .org $72FF
func_03_72ff:
    ld a, e
    rst $00
    .dw func_03_730b, func_03_760a, func_03_779c, func_03_7ad7, func_03_7bfb
    .assert $ == $730B
