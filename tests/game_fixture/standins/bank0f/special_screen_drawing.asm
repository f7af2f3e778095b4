; Stand-ins for the drawing of the large foe's arena: the background
; set-up, the pictures and the rebuild draw nothing; the rebuild's display
; finish, where the defeat state ends, turns the display on with the
; arena's split, as the mode relies on.
    .include "shared_names.inc"
    .bank $0F

    .org $704D
func_0f_704d:
    ret
    .org $7056
.finish:
    ld hl, giant_cycle_frame
    res 7, [hl]
    call func_0f_722f
    xor a
    ldh [$70], a
    ld a, 2
    call $02EA              ; func_02ea
    ld a, [giant_floor_line]
    ld [display_regs_next + 11], a
    ld a, 6
    ldh [lcd_effect_mode_next], a
    ret
    .assert $ <= $7071

    .org $70B4
func_0f_70b4:
    ret

    .org $712A
func_0f_712a:
    ret

    .org $71FB
func_0f_71fb:
    ret

    .org $722F
func_0f_722f:
    ret
