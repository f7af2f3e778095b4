; Stand-ins for the choice cursor: it only records its calls; B in the
; choice's input (A bit 1) answers NZ.
    .include "shared_names.inc"
    .bank $3F

    .org $5640
func_3f_5640:
    ret
    .assert $ <= $5653

    .org $568B
func_3f_568b:
    ret
    .assert $ <= $5691

    .org $5691
func_3f_5691:
    and 2
    ret
    .assert $ <= $56AE
