; Stand-ins for the window of the text box: the refill from the saved map,
; the empty box and the upload only record their calls.
    .include "shared_names.inc"
    .bank $3F

    .org $510C
func_3f_510c:
    ret
    .assert $ <= $5125

    .org $5179
func_3f_5179:
    ret
    .assert $ <= $51A2

    .org $51A2
func_3f_51a2:
    ret
    .assert $ <= $51BB
