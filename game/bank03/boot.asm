; The boot initialisation, reached from the start-up (0169) with bank 3
; mapped and the scheduler's stack: one known machine state, then the
; thread scheduler for good. It runs again after every soft reset.
    .include "shared_names.inc"
    .bank 3
    .org $4000
func_03_4000:
    di
    xor a
    ldh [$0F], a            ; IF
    ldh [$FF], a            ; IE
    ldh [$41], a            ; STAT
    ldh [$07], a            ; TAC: the sound start below runs the timer again
    ldh [$02], a            ; SC
    ld [$1111], a           ; cartridge RAM locked
    call func_02c1
    ldh a, [hardware_type]
    and a
    jr z, .clear            ; no colour: no banks, no double speed
    xor a
    ldh [$56], a            ; RP
    ldh [$70], a            ; SVBK: bank 1 at D000
    ldh [$4F], a            ; VBK
    call func_03_4071
.clear:
    ; HRAM from save_slot up, and all of WRAM from the fade thread's stack
    ; top on, one byte short of DFFF.
    ld hl, save_slot
    ld b, $26
    call func_044b
    ld hl, palette_fade_thread_stack_top
    ld bc, $1D3F
    call func_0451
    call func_048b
    ld hl, oam_dma_routine
    ld de, oam_dma_hram_routine
    ld b, 10
    call func_0462
    ld a, $E4
    ldh [$47], a            ; BGP
    ldh [$48], a            ; OBP0
    ld a, $6C
    ldh [$49], a            ; OBP1
    call func_0c93
    ; LYC on a line the LCD never reaches: the LY = LYC source is enabled
    ; but quiet until the game loads a line of its own.
    ld a, $C7
    ldh [$45], a            ; LYC
    ld a, $40
    ldh [$41], a            ; STAT
    xor a
    ldh [$0F], a            ; requests so far, the timer's among them, dropped
    ld a, $0F
    ldh [$FF], a            ; VBlank, STAT, timer, serial
    ld e, $3F
    ld hl, $4000            ; colour correction tables
    call func_008a
    ei
    ld e, $02
    ld hl, $4000            ; on hardware without colour, never comes back
    call func_008a
    jp func_08fe
    .assert $ <= $4071

; Double speed, once: after a soft reset the CPU is at double speed already.
    .org $4071
func_03_4071:
    ldh a, [$4D]            ; KEY1
    rlca
    ret c
    xor a
    ldh [$0F], a
    ldh [$FF], a
    inc a
    ldh [$4D], a            ; prepare the switch
    ld a, $30
    ldh [$00], a            ; no joypad line selected across STOP
    stop
.wait:
    ldh a, [$4D]
    rlca
    jr nc, .wait
    xor a
    ldh [$00], a
    ldh [$0F], a
    ldh [$FF], a
    ret
    .assert $ <= $4091, "the speed change runs into the OAM DMA bytes"
