; The object library tests' own code and data: the probe that reports what
; the code under test saw, and callers that run it from a bank of their
; own. Code lies where the known routine addresses leave room: the home
; bank after func_3eba and bank 0x20, which holds no routines.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
; The registers at a point of a test's code.
probe:
    ret
    .assert $ <= $3FF0, "test code overruns the OAM DMA routine"

    .bank $20
    .org $4000
; A thread that only waits, so the scheduler has a slot to run.
thread_idle:
    call $08DA
    jr thread_idle

; A play state that ends by jumping to the collision pass, then what its
; caller does next.
pass_then_probe:
    call .state
    jp probe
.state:
    jp $1DA5                ; func_1da5

; Where a guarded caller goes on.
went_on:
    ret

; Callers of the three guards that may end them: each guard's caller goes on
; to went_on, and the caller's caller to the probe either way.
screen_guard_caller:
    call .caller
    jp probe
.caller:
    call $268F              ; func_268f
    jp went_on
pickup_guard_caller:
    call .caller
    jp probe
.caller:
    call $2697              ; func_2697
    jp went_on
text_guard_caller:
    call .caller
    jp probe
.caller:
    call $1832              ; func_1832
    jp went_on

; Commands 0xE0 and 0xE1 entered as script_step enters a command routine:
; the command byte's address (HL) pushed; here HL is then spoilt and carry
; set, which the commands must not depend on.
call_command:
    push hl
    ld hl, $0000
    scf
    jp $254A                ; func_254a
call_command_with:
    push hl
    ld hl, $0000
    scf
    jp $2550                ; func_2550
