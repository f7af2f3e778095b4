; The room tests' own code, in the free room of bank 0x04 past its tables:
; a room map patch and a routine for the VBlank call job, which only show
; how they were entered.
    .include "shared_names.inc"

    .bank 4
    .org $7F00
test_patch:
    ret

test_call_job:
    ret
