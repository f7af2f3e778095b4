; Stand-ins for the bank-02 screen services: the status bar is neither
; set up, refreshed, hidden nor shown, and the play screen is neither saved
; nor restored.
    .bank 0

    .org $1A5E
func_1a5e:
    ret
    .org $1A62
func_1a62:
    ret
    .org $1A66
func_1a66:
    ret
    .org $1A6A
func_1a6a:
    ret
    .org $1A6E
func_1a6e:
    ret
    .org $1A72
func_1a72:
    ret
