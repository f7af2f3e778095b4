; Stand-in for the main game thread.
    .include "shared_names.inc"
    .bank 0

; The body of slot E0: each frame the screen work byte 0xCBB7 counts, bank
; 3 is mapped and the game-state machine runs; then a frame's wait. Never
; returns.
    .org $2C4E
func_2c4e:
    ld hl, $CBB7
    inc [hl]
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    jp .frame
    .assert $ <= $2C5D

    .org $3F1A              ; free room after func_3eba
.frame:
    call $4CC9              ; func_03_4cc9
    call $08DA              ; wait one frame
    jp func_2c4e
    .assert $ <= $3F23

; The tile-map update of bank 0x04: nothing is updated.
    .org $3276
func_3276:
    ret
