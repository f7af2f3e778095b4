; The game's threads and the frame routines they run: the main thread of
; slot E0 (the game-state machine of bank 0x03), the game-play thread of
; slot E8 (the play state machine of bank 0x01, then drawing), the frame of
; the scripted screens, the world update of the special screen mode, the
; tile-map update step and the scene step. A thread body never returns: it
; yields through 0x08DA, which keeps no ROM bank, so every pass maps its
; bank again.
    .include "shared_names.inc"
    .bank 0

; Slot E0 from power-on: one step of the game-state machine a frame.
    .org $2C4E
func_2c4e:
    ld hl, screen_frame_counter
    inc [hl]
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_03_4cc9       ; the game-state machine
    call func_08da          ; wait a frame
    .inside $2C5D           ; the yield's operand, read as code by nothing
    .assert $ == $2C5F
func_2c5f:                  ; where the yield resumes
    jr func_2c4e
    .assert $ == $2C61, "the main thread runs into the scripted-screen frame"

; The frame of the scripted screens (game state 2): the screen's state
; machine, the two characters and their frame graphics, the tile-map step,
; then the scripted objects and the drawing. The caller's bank (0x03) is
; mapped again at the end.
func_2c61:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_03_4e8e       ; the scripted-screen state machine
    ld a, $05
    ldh [rom_bank_shadow], a
    ld [$2222], a
func_2c75:                  ; entered here with bank 0x05 mapped too
    call func_05_4000       ; the two characters
    call func_2a6c          ; their frame graphics
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_04_575e       ; the tile-map update step
    call func_3445          ; scripted objects, drawing
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2C8F, "the scripted-screen frame runs into the trampolines"

; Next step of the running scene of bank 0x03.
    .org $2DAC
func_2dac:
    ld hl, scene_step
    inc [hl]
    ret
    .assert $ == $2DB1

; Slot E8 while the game is played: the sound driver set up and the text
; box closed once, then each frame the play-time count, one step of the
; play state machine, the drawing and the status-bar refresh.
    .org $3248
func_3248:
    call func_0c8e          ; the sound driver
    call func_1826          ; close the text box
.frame:
    ld hl, play_frame_count
    inc [hl]
    ld a, [hl+]
    ld [frame_tick], a      ; flags still those of the increment
    jr nz, .counted
    inc [hl]
    jr nz, .counted
    inc hl
    inc [hl]
    jr nz, .counted
    inc hl
    inc [hl]
.counted:
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_01_57b1       ; the play state machine
    call func_0d76          ; draw all objects
    call func_1a37          ; status-bar refresh
    call func_08da          ; wait a frame
    .inside $3272, $3273    ; the yield's operand, read as code by nothing
    .assert $ == $3274
func_3274:                  ; where the yield resumes
    jr func_3248.frame
    .assert $ == $3276, "the game-play thread runs into the tile-map step"

; One tile-map update step with bank 0x04 mapped.
func_3276:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_04_575e
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $328A, "the tile-map step runs into the room variables"

; The world update of the special screen mode: the standard frame's loops
; without its position copies, transition step, second-character step,
; follower trail, camera step and tile-map step, with the mode's own camera
; and display registers in their places.
    .org $34A0
func_34a0:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $05
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_05_4000       ; the two characters
    ld a, $07
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_07_485a       ; player-side records, update pass
    ld a, $00
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_2e86          ; the hittable records
    ld a, $10
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_10_61dc       ; the secondary records
    ld a, $00
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3b0a          ; the scripted records
    ld a, $0F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_0f_7159       ; the mode's camera
    ld a, $06
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [carry_state]
    rla
    call c, func_06_5429    ; the carried object follows
    call func_2a6c          ; the characters' frame graphics
    ld a, $07
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_07_4902       ; player-side records, second pass
    ld a, $0F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_0f_7182       ; the mode's display registers
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_04_6b25       ; queued tile changes
    xor a
    ld [object_draw_skip], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3519, "the special-mode update runs into the object clear"
