; The visitor tests' own code: a frame of the visitor as the player-object
; update runs it (its handler's state table for the states these tests
; reach), then a probe that stands for the first record's update; a
; removal drops the return into this routine, so the probe is not reached.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
probe:
    ret

visitor_frame:
    call .state
    call probe
    ret
.state:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw probe, probe, probe, probe, probe, probe
    .dw $65F0, $664C, $6752, $67A8, $673C, $6847, $688D
    .assert $ <= $3FF0
