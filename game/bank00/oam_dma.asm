; The OAM DMA routine. The game copies these ten bytes to FF80 and calls them
; at every VBlank: the transfer is started from the shadow OAM page, and the
; CPU waits out its 160 machine cycles in HRAM, the only memory it can reach
; meanwhile. Where the game keeps the bytes in ROM is not known; this copy
; moves wherever the home-bank listings need the space.
    .include "shared_names.inc"
    .bank 0
    .org $3FF0
oam_dma_routine:
    ld a, high(shadow_oam)
    ldh [$46], a
    ld a, $28               ; 40 passes of 16 T-cycles
.wait:
    dec a
    jr nz, .wait
    ret
