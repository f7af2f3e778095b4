; The game-flow tests' own code and data: where the known routine addresses
; leave room, in the home bank after func_3eba and in bank 0x20, which holds
; no routines. A test reads what its code saw from the calls of `probe`.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
; The registers at a point of a test's code.
probe:
    ret
    .assert $ <= $3FF0, "test code overruns the OAM DMA routine"
