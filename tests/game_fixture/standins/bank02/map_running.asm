; Stand-ins for the map subscreen's running step and the place text of the
; cursor cell: nothing moves or closes; the text's entry is the setting
; func_02_609b.entry, returned in C.
    .bank $02

    .org $6016
; The running step of kind 2.
func_02_6016:
    ret

    .org $609B
; C = the place text's entry.
func_02_609b:
    ld a, [.entry]
    ld c, a
    ret
.entry:
    .db 0
