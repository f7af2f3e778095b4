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

; One frame of the intro screens: the screens' step in bank 3, then the
; scripted objects and the object drawing (0x3445). Left out: the
; characters' update, their animation frames and the tile-map step, whose
; stand-ins do nothing; bank 3 is mapped at the end, which is the bank of
; its only caller.
    .org $2C61
func_2c61:
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call $4E8E              ; the intro screens' step
    jp $3445                ; scripted objects, then all objects drawn
    .assert $ <= $2C75
