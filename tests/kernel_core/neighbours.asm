; Stand-ins for the routines of other subsystems that the kernel core calls,
; written from their contracts, and the test threads and callers. Most
; stand-ins append what they see to a log at CE00 (index in CEFF). The
; countdown at 0237 is the fixture's shared stand-in.
;
; Scenario bytes the tests set: CEFE selects the main thread's body, CEFC is
; the number of frames to run (the palette preparation ends the run after
; that many), CEFB an argument of the scenario.
    .include "shared_names.inc"
    .bank 0

LOG_INDEX = $CEFF
SCENARIO = $CEFE
FRAMES_LEFT = $CEFC
ARGUMENT = $CEFB

; ---------------------------------------------------------------------------
; Home-bank neighbours
; ---------------------------------------------------------------------------

    .org $026D
; The joypad: the tests set joypad_held themselves.
read_joypad:
    ret

    .org $16EB
; Give item A with parameter C: logged.
give_item:
    call log_a
    push af
    ld a, c
    call log_a
    pop af
    ld b, $5A
    or a
    ret

    .org $1717
; Query item A: owned when its byte at CEE0 + (A AND 0F) is not 0, which is
; then its value.
query_item:
    and a
    ret z
    push hl
    and $0F
    add a, $E0
    ld l, a
    ld h, $CE
    ld a, [hl]
    pop hl
    and a
    ret z
    scf
    ret

    .org $2C4E
; The main game thread: the body the scenario asks for.
main_thread:
    ld a, [SCENARIO]
    rst $00
    .dw thread_log_frames, thread_wait_n, thread_keeps_registers, thread_starts_e8
    .dw thread_starts_f0, thread_restarts, thread_suspends_e8, thread_keeps_bank

    .org $3168
; Palette fade kind 2 at step 3 / step 1.
fade_step3:
    ld a, 3
    jr fade_common
    .org $3171
fade_step1:
    ld a, 1
fade_common:
    ld [$C4AC], a
    ld a, 2
    ld [$C4AB], a
    ld a, $20
    ld [$C2FF], a
    ld a, $FF
    ld [$C4B1], a
    ld [$C4B2], a
    ld [$C4B3], a
    ld [$C4B4], a
    ret

; ---------------------------------------------------------------------------
; Test helpers and threads
; ---------------------------------------------------------------------------

    .org $3800
; Append A to the log; every register and flag is kept.
log_a:
    push hl
    push af
    ld hl, LOG_INDEX
    ld l, [hl]
    pop af
    ld [hl], a
    push af
    ld a, l
    inc a
    ld [LOG_INDEX], a
    pop af
    pop hl
    ret

; Log frame_counter every frame.
thread_log_frames:
    ld a, [frame_counter]
    call log_a
    call $08DA
    jr thread_log_frames

; Log frame_counter, wait ARGUMENT frames, log it again and stop.
thread_wait_n:
    ld a, [frame_counter]
    call log_a
    ld a, [ARGUMENT]
    call $08DC
    ld a, [frame_counter]
    call log_a
    jp $08BE

; BC, DE and HL survive a wait.
thread_keeps_registers:
    ld bc, $1122
    ld de, $3344
    ld hl, $5566
    call $08DA
    ld a, b
    call log_a
    ld a, c
    call log_a
    ld a, d
    call log_a
    ld a, e
    call log_a
    ld a, h
    call log_a
    ld a, l
    call log_a
    jp $08BE

; Start slot E8 from slot E0: it runs in the same pass.
thread_starts_e8:
    ld a, $E8
    ld bc, thread_logs_and_stops
    call $087F
    ld a, $E0
    call log_a
    ld a, [frame_counter]
    call log_a
    jp $08BE

thread_logs_and_stops:
    ld a, $E8
    call log_a
    ld a, [frame_counter]
    call log_a
    jp $08BE

; Start slot F0, which starts slot E8: that one runs in the next pass.
thread_starts_f0:
    ld a, $F0
    ld bc, thread_f0_starts_e8
    call $087F
    jp $08BE
thread_f0_starts_e8:
    ld a, $F0
    call log_a
    ld a, [frame_counter]
    call log_a
    ld a, $E8
    ld bc, thread_logs_and_stops
    call $087F
    jp $08BE

; Restart the running thread: its locals are cleared, and it starts anew in
; the next pass.
thread_restarts:
    ld a, $55
    ld [$C2E6], a
    ld [$C2E7], a
    ld a, [frame_counter]
    call log_a
    ld bc, thread_restarted
    jp $089F
thread_restarted:
    ld a, [$C2E6]
    call log_a
    ld a, [$C2E7]
    call log_a
    ld a, [frame_counter]
    call log_a
    jp $08BE

; Suspend a waiting slot for three passes; its count must not move.
thread_suspends_e8:
    ld a, $E8
    ld bc, thread_waits_two
    call $087F
    call $08DA
    ld a, $E8
    call $0867
    ld a, 3
    call $08DC
    ld a, [$C2E8]
    call log_a
    ld a, [$C2E9]
    call log_a
    ld a, $E8
    call $086F
    jp $08BE
thread_waits_two:
    ld a, $E8
    call log_a
    ld a, 2
    call $08DC
    ld a, [frame_counter]
    call log_a
    jp $08BE

; Map bank 5, wait a frame with the banked wait; bank 5 again afterwards.
thread_keeps_bank:
    ld a, 5
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld bc, $BEEF
    call $08C7
    ldh a, [rom_bank_shadow]
    call log_a
    ld a, [$4000]           ; the bank's own number
    call log_a
    ld a, b
    call log_a
    ld a, c
    call log_a
    jp $08BE

    .org $3A00
; RST 00 with A from ARGUMENT.
jump_table_caller:
    ld a, [ARGUMENT]
    rst $00
    .dw jump_table_zero, jump_table_one
jump_table_zero:
    ld a, $10
    jp log_a
jump_table_one:
    ld a, $11
    jp log_a

    .org $3A20
; Interrupts on, wait until frame_ready has counted ARGUMENT VBlanks.
wait_vblanks:
    ei
.halt:
    halt
    ld a, [$C49D]
    ld hl, ARGUMENT
    cp [hl]
    jr c, .halt
    di
    ret

    .org $3A40
; Interrupts on, wait until the driver stand-in has ticked ARGUMENT times.
wait_sound_ticks:
    ei
.halt:
    halt
    ld a, [$CEF0]
    ld hl, ARGUMENT
    cp [hl]
    jr c, .halt
    di
    ret

    .org $3A60
; Queue 10, 20, 30 between two ticks, then let three ticks pass.
queue_three_and_wait:
    call $0C93              ; start the driver: timer on, ring empty
    ld a, $05               ; the timer and VBlank interrupts
    ldh [$FF], a
    ld a, $10
    call $0C74
    ld a, $20
    call $0C74
    ld a, $30
    call $0C74
    jr wait_sound_ticks

    .org $3A80
; Try to connect with nobody on the other end.
connect_alone:
    call $0C4F
    ld a, $08               ; serial interrupt
    ldh [$FF], a
    ei
.wait:
    halt
    ldh a, [$02]
    and $81
    cp $81                  ; our own transfer still running
    jr z, .wait
    di
    ret

    .org $3AA0
; Switch the CPU speed.
switch_speed:
    ld a, 1
    ldh [$4D], a
    stop
    ret

    .org $3AC0
; A far read the way the sound driver makes one: map data bank 5 and say so
; in sound_bank, wait for a VBlank to land meanwhile, read, map the driver
; back.
sound_far_read:
    ld a, 5
    ldh [$D8], a
    ld [$2222], a
    ld a, [$C49D]
    ld b, a
.vblank:
    ld a, [$C49D]
    cp b
    jr z, .vblank
    ld a, [$4000]
    call log_a
    ld a, $39
    ldh [$D8], a
    ld [$2222], a
    ret
    .org $3AE0
; Interrupts on until the first VBlank has passed, then on to HBlank of line
; 143 of the next frame: the frame is drawn, its registers not yet reloaded.
wait_frame_drawn:
    ei
.halt:
    halt
    ld a, [$C49D]
    and a
    jr z, .halt
.line:
    ldh a, [$44]
    cp $8F
    jr nz, .line
.hblank:
    ldh a, [$41]
    and 3
    jr nz, .hblank
    di
    ret
    .assert $ <= $3FF0, "test helpers overrun the OAM DMA routine"

; ---------------------------------------------------------------------------
; Banked neighbours
; ---------------------------------------------------------------------------

    .bank 1
    .org $554F
fade_step:
    ld a, $55
    call log_a
    ldh a, [$70]
    and 7
    call log_a
    ldh a, [rom_bank_shadow]
    jp log_a
    .org $5766
fade_phase:
    ld a, $57
    jp log_a

    .bank 3
    .org $4000
; The boot initialisation: the start-up ends here.
boot_initialisation:
    ld a, $B0
    call log_a
    jp $3FFE

    .bank 4
    .org $4000
    .db $04
    .org $402E
column_copy_1:
    ld a, 1
    jp column_copy
    .org $4592
column_copy_31:
    ld a, 31
    jp column_copy
    .org $45C0
; The column job: VBK, source low byte and the column copy from the job's
; operands; C = the low byte after them.
column_job:
    pop hl
    ld a, [hl+]
    ldh [$4F], a
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld c, l
    ld h, a
    ld l, d
    ld b, $CD
    ld d, $98
    jp hl
    .org $6000
; Column A of the BG map at 9800 from the 32 bytes at B:E.
column_copy:
    ld l, a
    ld h, $98
    ld d, b
    push bc
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, $C4
    ld l, c
    jp $0A5A
    .org $6100
; A call job's routine: it runs in the bank mapped at that moment.
call_job_routine_4:
    ld a, $04
    jp log_a

    .bank 5
    .org $4000
    .db $05

    .bank 6
    .org $4000
    .db $06
    .org $4100
; A far call's callee: what it finds, then results in every register.
far_callee:
    call log_a
    ldh a, [rom_bank_shadow]
    call log_a
    ld [$CEF8], sp
    ld bc, $B0C0
    ld de, $D0E0
    ld hl, $F001
    ld a, 5
    scf
    ret
    .org $6100
call_job_routine_6:
    ld a, $06
    jp log_a

    .bank 7
    .org $4000
; Save-data service C: logs it and the bank, returns 0x40 + C in A and
; leaves the other registers changed.
save_service:
    ld a, c
    call log_a
    ldh a, [rom_bank_shadow]
    call log_a
    ld a, c
    add a, $40
    ld bc, $0102
    ld de, $0304
    ld hl, $0506
    scf
    ret

    .bank $15
    .org $4000
link_step:
    ld a, $15
    call log_a
    ld de, $DEAD
    ret
    .org $44AC
link_idle:
    ld a, $AC
    call log_a
    ldh a, [rom_bank_shadow]
    jp log_a

    .bank $39
    .org $4000
    jp driver_init
    jp driver_tick
    jp driver_play
    jp driver_stop
    .org $4010
    jp driver_option
    .org $4100
driver_init:
    ld a, $40
    jr driver_log_state
driver_stop:
    ld a, $49
; What a driver call from game code finds: the tick held off, timer stopped.
driver_log_state:
    call log_a
    ldh a, [$B5]
    and 1
    call log_a
    ldh a, [$07]
    and 7
    jp log_a
driver_tick:
    ld a, [$CEF0]           ; ticks so far
    inc a
    ld [$CEF0], a
    ld a, $43
    call log_a
    ld a, [$CEF1]           ; a far read in this tick?
    and a
    ret z
    xor a
    ld [$CEF1], a
    jp sound_far_read
driver_play:
    push af
    ld a, $46
    call log_a
    pop af
    jp log_a
driver_option:
    push af
    ld a, $4A
    call log_a
    pop af
    jp log_a

    .bank $3F
    .org $4016
; The per-frame palette preparation: logs the bank it runs in, and ends the
; run after FRAMES_LEFT frames.
prepare_palettes:
    ldh a, [rom_bank_shadow]
    call log_a
    ld hl, FRAMES_LEFT
    dec [hl]
    ret nz
    jp $3FFE
