; Stand-ins for the line and page transitions. The row shifts, the prompt
; and the empty box only record their calls; the quarter icon and the
; line-end handling answer by their settings (.result non-zero gives NZ).
    .include "shared_names.inc"
    .bank $3F

    .org $52C5
func_3f_52c5:
    ld a, [.result]
    and a
    ret
.result:
    .db 0
    .assert $ <= $532C

    .org $5343
func_3f_5343:
    ret
    .assert $ <= $5383

    .org $5383
func_3f_5383:
    ret
    .assert $ <= $539C

    .org $53AC
func_3f_53ac:
    ret
    .assert $ <= $53B3

    .org $53E2
func_3f_53e2:
    ret
    .assert $ <= $53EB

    .org $540C
func_3f_540c:
    ret
    .assert $ <= $541A

    .org $541A
func_3f_541a:
    ld a, [.result]
    and a
    ret
.result:
    .db 0
    .assert $ <= $5443
