; Stand-in for the selected file's figure: nothing is drawn.
    .bank $02

    .org $4CE9
; The figure of the file under the cursor.
func_02_4ce9:
    ret
