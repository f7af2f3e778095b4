; Stand-ins for the state machines (states 8 on) of the two-handed foe's
; hands and chain links: nothing is done. What they leave out is all of
; their work: the hands' moves and attacks, the links' following and hiding.
    .bank $0F

    .org $68CE
; The left hand.
func_0f_68ce:
    ret

    .org $6B55
; The right hand.
func_0f_6b55:
    ret

    .org $6B7A
; The links at 3/4 of the way.
func_0f_6b7a:
    ret

    .org $6BE8
; The links at 1/2 of the way.
func_0f_6be8:
    ret

    .org $6C2B
; The links at 1/4 of the way.
func_0f_6c2b:
    ret
