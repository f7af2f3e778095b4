; Stand-in for the rumble sound of cutscene 2's later steps.
    .include "shared_names.inc"
    .bank 3

    .org $5D00
; Sound 0xB8 when frame_tick AND 0x0F is 0 (A = the queue's answer), else
; A = 0xB8.
func_03_5d00:
    ld a, [frame_tick]
    and $0F
    ld a, $B8
    ret nz
    jp $0C74
    .assert $ <= $5D0B
