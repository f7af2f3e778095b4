; Sequences of the sound data in bank 3A, as far as they are known: the
; lone end byte at the bank's start, which a channel a sound leaves silent
; points at, and effect 4D's falling notes on pulse channel 1.
    .include "shared_names.inc"
    .bank $3A

    .org $4000
sequence_end_3a:
    .db $FF

; Duty 2, volume 15, no attack and decay pace 1; seven notes of 8 ticks,
; the envelope again, a last note of 15 ticks, the end.
    .org $5520
sequence_effect_4d:
    .db $F6, $02, $DF, $E0, $01
    .db $42, $08, $41, $08, $3E, $08, $3B, $08, $37, $08, $3F, $08, $43, $08
    .db $E0, $01, $47, $0F
    .db $FF
