; The OAM DMA routine. The boot initialisation copies these ten bytes to FF80,
; and the VBlank handler calls them there: the transfer is started from the
; shadow OAM page, and the CPU waits out its 160 machine cycles in HRAM, the
; only memory it can reach meanwhile. Here they are data: never run in place.
    .include "shared_names.inc"
    .bank 3
    .org $4091
oam_dma_routine:
    ld a, high(shadow_oam)
    ldh [$46], a
    ld a, $28               ; 40 passes of 16 T-cycles
.wait:
    dec a
    jr nz, .wait
    ret
