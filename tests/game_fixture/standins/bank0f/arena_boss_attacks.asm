; Stand-ins for the attack states 8-13 of id 0x04: each ends at once and
; enters the next state of the current sequence, as every attack state does
; when it has finished. What they leave out is the attack itself: the
; wobbles, the spots, the lunge, the leap, the darkness and their records.
    .bank $0F

    .org $5224
; State 8.
func_0f_5224:
    jp $5736                ; func_0f_5736

    .org $52C5
; State 9.
func_0f_52c5:
    jp $5736                ; func_0f_5736

    .org $5362
; State 10.
func_0f_5362:
    jp $5736                ; func_0f_5736

    .org $5427
; State 11.
func_0f_5427:
    jp $5736                ; func_0f_5736

    .org $5529
; State 12.
func_0f_5529:
    jp $5736                ; func_0f_5736

    .org $565B
; State 13.
func_0f_565b:
    jp $5736                ; func_0f_5736
