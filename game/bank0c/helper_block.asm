; The helper block of the hittable-object behaviours: the same bytes begin
; banks 0x0C-0x0F, and each bank's behaviours call their own bank's copy.
    .include "shared_names.inc"

; The probes' scratch bytes.
probe_scratch_set               equ hram_temp       ; probe set
probe_scratch_result            equ hram_temp + 1   ; probe result
probe_scratch_angle             equ hram_temp + 2   ; angle of the move
probe_scratch_moved             equ hram_temp + 3   ; its moved value

    .bank $0C
    .include "helper_block.inc"
    .bank $0D
    .include "helper_block.inc"
    .bank $0E
    .include "helper_block.inc"
    .bank $0F
    .include "helper_block.inc"
