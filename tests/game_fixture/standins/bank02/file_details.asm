; Stand-ins for the file menu's summaries, the selected file's details and
; the cursor sprites: nothing is read, drawn or sent to the screen. The
; summaries leave save_slot 0, as the real ones do after loading each slot.
    .include "shared_names.inc"
    .bank $02

    .org $499A
; The summaries of the three slots.
func_02_499a:
    xor a
    ldh [save_slot], a
    ret

    .org $4A0A
; The selected file's details.
func_02_4a0a:
    ret

    .org $4A57
; The cursor sprites.
func_02_4a57:
    ret
