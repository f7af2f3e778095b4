; Stand-in for the hint text of the situation: hint_text_entry = the
; situation number, without the table of texts.
    .include "shared_names.inc"
    .bank $15

    .org $60FC
func_15_60fc:
    ld a, [progress_branch]
    ld [hint_text_entry], a
    ret
    .assert $ <= $6104
