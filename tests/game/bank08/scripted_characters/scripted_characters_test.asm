; The character tests' own code: a probe for the registers at a point.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
probe:
    ret
    .assert $ <= $3FF0
