; The kernel tests' own code and data: the threads and callers of the
; scheduler, interrupt, link and text-box scenarios, and the sprite layouts
; the drawing tests draw. Code lies where the known routine addresses leave
; room: the home bank after func_3eba, bank 0x3F past its services, and bank
; 0x20, which holds no routines. A test reads what its code saw from the
; calls of `probe`.
    .include "shared_names.inc"

; ---------------------------------------------------------------------------
; Home bank
; ---------------------------------------------------------------------------

    .bank 0
    .org $3F70
; The registers at a point of a test's code.
probe:
    ret

; Map bank 5 and wait a frame through the banked wait: bank 5 again after
; it, whatever the threads after this one mapped.
thread_keeps_bank:
    ld a, 5
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld bc, $BEEF
    call $08C7
    call probe
    jp $08BE
    .assert $ <= $3F90, "test code runs past its free room"

; ---------------------------------------------------------------------------
; Threads, in bank 0x3F: the frame loop leaves that bank mapped for the
; palette preparation, so every pass starts the threads in it (a test maps
; it before the first pass).
; ---------------------------------------------------------------------------

    .bank $3F
    .org $7800
; frame_counter every frame.
thread_log_frames:
    ld a, [frame_counter]
    call probe
    call $08DA
    jr thread_log_frames

; frame_counter, a wait of thread_wait_n.frames frames, frame_counter again.
thread_wait_n:
    ld a, [frame_counter]
    call probe
    ld a, [.frames]
    call $08DC
    ld a, [frame_counter]
    call probe
    jp $08BE
.frames:
    .db 0

; BC, DE and HL survive a wait.
thread_keeps_registers:
    ld bc, $1122
    ld de, $3344
    ld hl, $5566
    call $08DA
    call probe
    jp $08BE

; Slot E0 starts slot E8, which runs in the same pass (probe: B = the slot,
; A = frame_counter).
thread_starts_e8:
    ld a, $E8
    ld bc, thread_logs_and_stops
    call $087F
    ld b, $E0
    ld a, [frame_counter]
    call probe
    jp $08BE

thread_logs_and_stops:
    ld b, $E8
    ld a, [frame_counter]
    call probe
    jp $08BE

; Slot F0 starts slot E8: that one runs in the next pass. Starting slot F0
; drops the record there that would end the run, so this thread ends it as
; the pass after that begins.
thread_starts_f0:
    ld a, $F0
    ld bc, thread_f0_starts_e8
    call $087F
    ld a, 2
    call $08DC
    jp fixture_sentinel

thread_f0_starts_e8:
    ld b, $F0
    ld a, [frame_counter]
    call probe
    ld a, $E8
    ld bc, thread_logs_and_stops
    call $087F
    jp $08BE

; A restart of the running thread: its locals are cleared, and it starts
; anew in the next pass (probe: A = frame_counter, B and C the locals).
thread_restarts:
    ld a, $55
    ld [game_state], a
    ld [game_substate], a
    ld a, [frame_counter]
    call probe
    ld bc, thread_restarted
    jp $089F

thread_restarted:
    ld a, [game_state]
    ld b, a
    ld a, [game_substate]
    ld c, a
    ld a, [frame_counter]
    call probe
    jp $08BE

; Slot E8 waits two passes and is suspended for three; its record's state
; and count then (probe: B and C), and after it is resumed, its wake-up.
thread_suspends_e8:
    ld a, $E8
    ld bc, thread_waits_two
    call $087F
    call $08DA
    ld a, $E8
    call $0867
    ld a, 3
    call $08DC
    ld a, [thread_table + 8]
    ld b, a
    ld a, [thread_table + 9]
    ld c, a
    call probe
    ld a, $E8
    call $086F
    jp $08BE

thread_waits_two:
    ld a, $E8
    call probe
    ld a, 2
    call $08DC
    ld a, [frame_counter]
    call probe
    jp $08BE

; The record's state while the thread runs: after its start, after a wait.
thread_reports_state:
    ld a, [thread_table]
    call probe
    call $08DA
    ld a, [thread_table]
    call probe
    jp $08BE

; WRAM bank 5 mapped before each wait: the next thread finds bank 1 again,
; and so does the first thread of the next pass (probe: B = the slot).
thread_wram_e0:
    ld a, $E8
    ld bc, thread_wram_e8
    call $087F
    ld a, $F0
    ld bc, thread_wram_f0
    call $087F
    ld a, 5
    ldh [$70], a
    call $08DA
    ld b, $E0
    call probe
    jp $08BE

thread_wram_e8:
    ld b, $E8
    call probe
    ld a, 5
    ldh [$70], a
    call $08DA
    jp $08BE

thread_wram_f0:
    ld b, $F0
    call probe
    ld b, 5                 ; the last hand-back's B, which the palette preparation keeps
    jp $08BE

; Slot E8 waits with its stack moved below C200, so that the wait must keep
; both bytes of SP.
thread_starts_deep:
    ld a, $E8
    ld bc, thread_waits_deep
    call $087F
    jp $08BE

thread_waits_deep:
    ld hl, -$30
    add hl, sp
    ld sp, hl
    call $08DA
    call probe
    jp $08BE

; ---------------------------------------------------------------------------
; Callers, in bank 0x20 (a test maps it first)
; ---------------------------------------------------------------------------

    .bank $20
    .org $4000
; RST 00 with A = jump_table_caller.index; its targets return to our caller.
jump_table_caller:
    ld a, [.index]
    rst $00
    .dw jump_table_zero, jump_table_one
.index:
    .db 0
jump_table_zero:
    ret
jump_table_one:
    ret

; A far call's callee: results in every register.
far_callee:
    ld bc, $B0C0
    ld de, $D0E0
    ld hl, $F001
    ld a, 5
    scf
    ret

; Interrupts on until sound_tick_divider has come down to FD: three ticks
; from a divider of 0.
wait_sound_ticks:
    ei
.halt:
    halt
    ldh a, [sound_tick_divider]
    cp $FD
    jr nz, .halt
    di
    ret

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

; The VBlank interrupt on, and from the start of line 0x88 a wait of
; tick_across_vblank.delay rounds of 16 T-cycles; then one sound tick,
; entered as the timer enters it, which the VBlank of line 0x90 lands in.
tick_across_vblank:
    ld a, $01
    ldh [$FF], a
.line:
    ldh a, [$44]
    cp $88
    jr nz, .line
    ld a, [.delay]
    ld b, a
.wait:
    dec b
    jr nz, .wait
    di                      ; as the interrupt's entry leaves it
    call $0050
    di
    ret
.delay:
    .db 1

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

; Switch the CPU speed.
switch_speed:
    ld a, 1
    ldh [$4D], a
    stop
    ret

; Interrupts on until the first VBlank has passed, then on to HBlank of
; line 143 of the next frame: the frame is drawn, its registers not yet
; reloaded.
wait_frame_drawn:
    ei
.halt:
    halt
    ld a, [frame_ready]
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

; A routine that must not run while a text box is open.
guarded_routine:
    call $1832
    jp probe

; ---------------------------------------------------------------------------
; Layouts for the drawing tests (sprite_layout: count, then dy, dx, tile,
; attributes)
; ---------------------------------------------------------------------------

    .bank $12
    .org $4100
; Three sprites in a row; the drawing tests read the tiles to tell them.
layout_three:
    .db 3
    .db $00, $00, $01, $00
    .db $00, $08, $02, $21
    .db $00, $10, $03, $42
    .org $4120
; One sprite.
layout_one:
    .db 1
    .db $F8, $FC, $10, $05
    .org $4140
; Nothing to draw.
layout_empty:
    .db 0
    .org $4160
; Offsets that leave the screen through 8-bit wrap: only the last one shows.
layout_edges:
    .db 3
    .db $90, $00, $20, $00  ; y 0x90 from base 0x10: 0xA0, off
    .db $00, $A0, $21, $00  ; x 0xA0 from base 0x08: 0xA8, off
    .db $00, $00, $22, $00

    .org $4180
; One sprite well below its base: seen from a base up to 0x30 above the screen.
layout_low:
    .db 1
    .db $30, $00, $60, $00

    .bank $14
    .org $5000
; One sprite, in the third layout bank.
layout_bank_14:
    .db 1
    .db $00, $00, $40, $00

    .bank $15
    .org $7FF0
; One sprite, at the end of the last layout bank.
layout_bank_15:
    .db 1
    .db $00, $00, $50, $00

    .bank $13
    .org $4005
grass_0:
    .db 2
    .db $11, $01, $24, $00
    .db $11, $07, $24, $00
    .org $400E
grass_9:
    .db 2
    .db $11, $01, $2A, $00
    .db $11, $07, $2A, $00
    .org $4017
ripple_0:
    .db 2
    .db $0E, $00, $22, $03
    .db $0E, $08, $22, $23
    .org $4029
grass_0_swayed:
    .db 2
    .db $11, $01, $25, $20
    .db $11, $07, $25, $20
    .org $403B
ripple_1:
    .db 2
    .db $0E, $FF, $26, $03
    .db $0E, $09, $26, $23
    .org $4044
grass_1b_swayed:
    .db 2
    .db $11, $01, $2B, $20
    .db $11, $07, $2B, $20
    .org $404D
ripple_2:
    .db 2
    .db $0E, $FE, $27, $03
    .db $0E, $0A, $27, $23
    .org $4056
ripple_3:
    .db 2
    .db $0E, $FD, $28, $03
    .db $0E, $0B, $28, $23
    .org $4070
; Three sprites for the all-or-nothing test.
ground_three:
    .db 3
    .db $00, $00, $30, $00
    .db $00, $08, $31, $00
    .db $00, $10, $32, $00
