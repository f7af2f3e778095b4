; Stand-ins for the value-list screen: no step runs; the page drawing, the
; slot cursor and the equipped mark draw nothing.
    .bank $02

    .org $6C67
; The value list and equip slots.
func_02_6c67:
    ret

    .org $6CD9
; The current page drawn and copied.
func_02_6cd9:
    ret

    .org $70DD
; The equipped mark.
func_02_70dd:
    ret

    .org $7102
; The slot cursor.
func_02_7102:
    ret
