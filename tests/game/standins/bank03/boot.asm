; Stand-in for the boot initialisation, which never returns: the start-up's
; part of a scenario ends here, at the sentinel.
    .bank 3

    .org $4000
func_03_4000:
    jp $3FFE
