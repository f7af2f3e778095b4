; The item-object tests' own code, in the home bank's free room: a probe a
; test watches where it needs the registers at a point.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
probe:
    ret
    .assert $ <= $3FF0
