; Stand-in for setting draw_flags: of the record at class offset 0x00 of
; page D (the player records), whatever active_object_class holds.
    .include "shared_names.inc"
    .bank 0

; draw_flags = 0xC1; HL kept.
    .org $1DFA
func_1dfa:
    push hl
    ld h, d
    ld l, player_object + obj_draw_flags
    ld [hl], $C1
    pop hl
    ret
    .assert $ <= $1E03
