; The cooperative scheduler: four game threads, each on its own stack, run
; in slot order once a frame until they wait, stop or restart; then the frame
; is handed to the next VBlank. Thread records live at C2E0 (8 bytes each,
; addressed by slot offset E0, E8, F0, F8 in page C2):
;   +0 run_state (1 waiting, 2 start pending, 3 running, bit 7 suspended)
;   +1 wait_frames  +2 saved_sp  +4 start_address  +6 thread_locals
; The scheduler itself runs on the stack below C110.
    .include "shared_names.inc"
    .bank 0

    .org $085D
; Arm the reset button combination, unless it is locked out (bit 7).
func_085d:
    ldh a, [soft_reset_enable]
    bit 7, a
    ret nz
    ld a, 1
    ldh [soft_reset_enable], a
    ret

; Suspend slot A: the scheduler skips any state with bit 7 set.
func_0867:
    push hl
    ld h, high(thread_table)
    ld l, a
    set 7, [hl]
    pop hl
    ret

; Let slot A continue in the state it was suspended in.
func_086f:
    push hl
    ld h, high(thread_table)
    ld l, a
    res 7, [hl]
    pop hl
    ret

; Stop slot A.
func_0877:
    push hl
    ld h, high(thread_table)
    ld l, a
    ld [hl], 0
    pop hl
    ret

; Start slot A at BC: a fresh record from the slot's template, so the thread
; begins on an empty stack with its locals cleared.
func_087f:
    push de
    push hl
    ld e, a
    ld d, high(thread_table)
    ld hl, $08A8            ; the template of slot s lies at 08A8 + s
    rst $10
    push bc
    ld b, 8
.copy:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .copy
    pop bc
    ld a, e                 ; back from the record's end to start_address
    sub 4
    ld e, a
    ld a, c
    ld [de], a
    inc e
    ld a, b
    ld [de], a
    pop hl
    pop de
    ret
    .assert $ <= $089F, "thread start overruns the restart"

    .org $089F
; Restart the running thread at BC on the next frame; its stack is dropped.
func_089f:
    ldh a, [current_thread_slot]
    call func_087f
    jp func_08f3

    .org $08BE
; The running thread stops for good; its stack is dropped.
func_08be:
    ld h, high(thread_table)
    ldh a, [current_thread_slot]
    ld l, a
    ld [hl], 0
    jr func_08f3

    .org $08C7
; Wait one frame, then map our bank again.
func_08c7:
    ld a, 1

; Wait A frames and map again the bank that was mapped at the call: the
; thread that ran meanwhile left its own. Banked code waits through here.
func_08c9:
    push bc
    ld c, a
    ldh a, [rom_bank_shadow]
    ld b, a
    ld a, c
    call func_08dc
    ld a, b
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop bc
    ret
    .assert $ == $08DA, "banked wait overruns the frame wait"

; Wait one frame.
func_08da:
    ld a, 1

; Wait A scheduler passes (0 = 256) with BC, DE and HL kept on the thread's
; stack; the pass resumes the thread by popping them and returning.
func_08dc:
    push hl
    push de
    push bc
    ld b, a
    ld h, high(thread_table)
    ldh a, [current_thread_slot]
    ld l, a
    ld a, 1
    ld [hl+], a             ; waiting
    ld [hl], b
    inc l
    ld [hram_temp + 8], sp  ; SP only leaves through memory
    ldh a, [hram_temp + 8]
    ld [hl+], a
    ldh a, [hram_temp + 9]
    ld [hl], a
    .assert $ == $08F3, "wait does not fall into the scheduler"

; Back on the scheduler's stack, on to the slot after the current one.
func_08f3:
    ld sp, scheduler_stack_top
    ld a, 1                 ; threads resume with WRAM bank 1
    ldh [$70], a
    ldh a, [current_thread_slot]
    jr func_090f.after
    .assert $ == $08FE, "scheduler return overruns the scheduler start"

; Scheduler start, jumped to once by the boot initialisation.
func_08fe:
    ld sp, scheduler_stack_top
    ld hl, thread_templates
    ld de, thread_table
    ld b, $20
.copy:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .copy
    .assert $ == $090F, "scheduler start does not fall into the frame loop"

; The frame loop.
func_090f:
    call func_026d          ; joypad
    ldh a, [soft_reset_enable] ; bit 7 aside
    and $7F
    jr z, .threads
    ld a, [joypad_held]     ; A, B, Select, Start and nothing else
    cp $0F
    jp z, func_0169
.threads:
    ld a, $10               ; shadow OAM entries 0-3 stay reserved
    ldh [shadow_oam_fill], a
    ld a, low(thread_table)
.slot:
    ldh [current_thread_slot], a
    ld l, a
    ld h, high(thread_table)
    ld a, [hl]
    dec a
    jr z, .waiting
    dec a
    jr z, .start
.skip:
    ldh a, [current_thread_slot]
.after:
    add a, 8
    jr nz, .slot            ; past F8 the pass is over
    ; Palettes are prepared after every thread has had its say.
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
.palettes:
    call func_3f_4016
    xor a
    ldh [$70], a
    ld hl, frame_counter
    inc [hl]
    ld hl, display_regs_next ; the main set
    ld de, display_regs_current
    ld b, 6
.regs:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .regs
    ld hl, frame_ready      ; VBlank turns FF into 0
    ld [hl], $FF
.halt:
    halt
    bit 7, [hl]
    jr nz, .halt
    jr func_090f

.waiting:
    inc l
    dec [hl]                ; 0 means 256
    jr nz, .skip
    dec l
    ld [hl], 3
    inc l
    inc l
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld sp, hl
    pop bc
    pop de
    pop hl
    ret                     ; into the thread, after its call of the wait

.start:
    ld [hl], 3
    inc l
    inc l
    ld a, [hl+]             ; saved_sp: the slot's stack top
    ld e, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]             ; start_address
    ld h, [hl]
    ld l, a
    push hl
    ld h, d
    ld l, e
    pop de
    ld sp, hl
    push de
    ret                     ; SP ends at the stack top
    .assert $ <= $0988, "frame loop overruns the thread templates"

; One record per slot: start pending, the slot's stack top and first body.
    .org $0988
thread_templates:
    .db $02, $00
    .dw main_thread_stack_top, func_2c4e ; main game thread
    .db $00, $00
    .db $02, $00
    .dw gameplay_thread_stack_top, func_08be   ; stops itself until started
    .db $00, $00
    .db $02, $00
    .dw text_box_thread_stack_top, func_08be
    .db $00, $00
    .db $02, $00
    .dw palette_fade_thread_stack_top, func_322b ; palette fades
    .db $00, $00

; ---------------------------------------------------------------------------
; Palette-fade starters and the fade thread
; ---------------------------------------------------------------------------

    .org $3204
; Fade kind 2 from level 0x1E at step 3, run as kind 7.
func_3204:
    call func_3168
    ld a, $1E
    ld [palette_fade_level], a
.kind7:
    ld a, 7
    ld [palette_fade_kind], a
    ret

; Fade kind 2 at step 1, run as kind 7.
func_3212:
    call func_3171
    jr func_3204.kind7

; Fade kind 8 from level 0x20; step and masks stay.
func_3217:
    ld a, 8
    ld [palette_fade_kind], a
    ld a, $20
    ld [palette_fade_level], a
    ret

; Step the parameterised fades every A frames, from the next frame on.
func_3222:
    ld [palette_fade_interval], a
    ld a, 1
    ld [palette_fade_countdown], a
    ret

; The fade thread: one fade step, then palette_fade_delay frames off.
func_322b:
    ld a, 2                 ; the palettes live in WRAM bank 2
    ldh [$70], a
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
.step:
    call func_01_554f
.phase:
    call func_01_5766
    ld a, [palette_fade_delay] ; 0 taken as 1
    and a
    jr nz, .wait
    inc a
.wait:
    call func_08dc
    jr func_322b
    .assert $ == $3248, "fade thread overruns the game-play loop"
