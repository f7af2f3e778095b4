; Stand-in for making the current record the trail follower: no trail
; is filled.
    .bank $01

    .org $489D
func_01_489d:
    ret
