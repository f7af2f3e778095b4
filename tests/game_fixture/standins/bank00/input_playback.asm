; Stand-in for the input-playback step: the recorded byte of this frame is
; input_playback_value as the scenario left it; the list is not stepped.
    .include "shared_names.inc"
    .bank 0

    .org $297A
func_297a:
    ld a, [input_playback_value]
    ret
