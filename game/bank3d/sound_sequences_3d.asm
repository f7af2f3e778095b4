; Sequences of the sound data in bank 3D, as far as they are known: the
; lone end byte at the bank's start, which a channel a sound leaves silent
; points at.
    .include "shared_names.inc"
    .bank $3D

    .org $4000
sequence_end_3d:
    .db $FF
