; Stand-ins for the palette fade step and the special-fade phase step: they
; change no palette, as fade kind 0 and phase 0 do.
    .bank 1

    .org $554F
; One step of the fade palette_fade_kind names.
func_01_554f:
    ret

    .org $5766
; One step of the phase palette_fade_phase names.
func_01_5766:
    ret
