; The fixture's sentinel: scenarios return here. STOP ends the free run
; without any fallback to the interpreter.
    .bank 0
    .org $3FFE
fixture_sentinel:
    stop
