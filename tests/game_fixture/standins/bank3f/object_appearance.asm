; Stand-in for the first-frame set-up of a hittable record's appearance: no
; graphics set or collision fields are set.
    .bank $3F

    .org $4368
; The class-0x80 record on page D.
func_3f_4368:
    ret
