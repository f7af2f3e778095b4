; The tests' own code: a probe a test watches.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
probe:
    ret
