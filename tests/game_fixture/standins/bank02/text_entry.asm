; Stand-ins for the character-grid text entry: its set-up, one frame of the
; name entry and the completion of a name. None draws or reads input. The
; set-up stores the entry mode A and moves to the next step, as the real
; one does at its end; the completion's answer is a setting
; (func_02_45e6.result): NZ when the name holds a character.
    .include "shared_names.inc"
    .bank $02

    .org $45E6
; The name completed.
func_02_45e6:
    ld a, [.result]
    and a
    ret
.result:
    .db 0
    .assert $ <= $4601

    .org $4601
; The entry's set-up for mode A.
func_02_4601:
    ld [entry_mode], a
    ld hl, screen_substate
    inc [hl]
    ret
    .assert $ <= $461C

    .org $4696
; One frame of the name entry.
func_02_4696:
    ret
