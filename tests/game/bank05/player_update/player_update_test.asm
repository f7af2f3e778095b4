; The player-record tests' own code: a state routine that asks for the
; pending request, in the home bank's free room (the bank-0x05 routines it
; calls are mapped). A test reads what its code saw from the calls of
; `probe`.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
; The registers at a point of a test's code.
probe:
    ret

; Asks for a request and goes on to the probe only without one.
asks_for_request:
    call func_05_5468
    call probe
    ret

; The push event inside a walking step: the probe only when it goes on.
walks_with_push_event:
    call func_05_5e3d
    call probe
    ret

; A state step that may end its caller's frame: the probe only when it
; does not.
runs_state_step:
    call func_05_496f
    call probe
    ret

; The ledge check inside a walking step: the probe only when it goes on.
walks_to_ledge:
    call func_05_5f89
    call probe
    ret

; A companion step that counts down while the way ahead is free.
counts_while_free:
    call func_05_493b
    call probe
    ret

; A companion handler's head and its set-up: the probe only when the
; caller's frame goes on.
heads_a_frame:
    call func_05_483a
    call probe
    ret

heads_a_flyer_frame:
    call func_05_4845
    call probe
    ret

runs_the_flyer:
    call func_05_62e4
    call probe
    ret

sets_up_a_companion:
    call func_05_47fd
    call probe
    ret
    .assert $ <= $3FF0
