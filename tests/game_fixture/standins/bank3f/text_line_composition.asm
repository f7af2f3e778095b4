; Stand-ins for the line composition and the character reveal. Composing
; and uploading only record their calls; what the reveal answers is a
; setting: .result non-zero gives NZ. Composing leaves A changed.
    .include "shared_names.inc"
    .bank $3F

    .org $5084
func_3f_5084:
    ld a, $A5               ; what composing leaves in A
    ret
    .assert $ <= $50C0

    .org $50FB
func_3f_50fb:
    ret
    .assert $ <= $510C

; The reveal timer: NZ keeps waiting.
    .org $51E8
func_3f_51e8:
    ld a, [.result]
    and a
    ret
.result:
    .db 0
    .assert $ <= $520A

    .org $520A
func_3f_520a:
    ret
    .assert $ <= $5279

; NZ while the line has characters left.
    .org $52B7
func_3f_52b7:
    ld a, [.result]
    and a
    ret
.result:
    .db 0
    .assert $ <= $52C5
