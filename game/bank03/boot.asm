; The boot initialisation, jumped to by the start-up with bank 3 mapped.
;
; PLACEHOLDER: the bank-3 listings replace this. Until then the start-up
; ends here and parks the CPU, so the program starts, shows a blank screen
; and runs translated code without any game data.
    .bank 3
    .org $4000
func_03_4000:
    di
.park:
    halt                    ; nothing is enabled, so this waits for good
    jr .park
