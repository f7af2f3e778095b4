; The player-side tests' own code: the reaction routines the collision
; tests point the reaction table at, in the home bank's free room.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
; The reaction a test expects.
reaction:
    ret
; Any other reaction.
other_reaction:
    ret
    .assert $ <= $3F80
