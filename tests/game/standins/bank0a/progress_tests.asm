; Stand-in for the progress test of a bank-0x0A behaviour: its result is a
; setting of the stand-in (func_0a_7a7b.result): A, Z when 0.
    .bank $0A

    .org $7A7B
func_0a_7a7b:
    ld a, [.result]
    and a
    ret
.result:
    .db 0
