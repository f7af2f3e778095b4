; Stand-ins for a scene step tail and a sprite picture of bank 3.
    .include "shared_names.inc"
    .bank 3

; E = the next count: NZ and nothing while a text box is open; else
; screen_state - 1, and at 0 the next scene_step with screen_state = E.
    .org $5847
func_03_5847:
    jp .count
    .assert $ <= $5853

    .org $7E60              ; free room past the bank's last routine
.count:
    ld a, [text_box_open]
    and a
    ret nz
    call $2DA2
    ret nz
    ld [hl], e
    jp $2DAC
    .assert $ <= $7E70

; The sprite picture of 15:4DA3 from the first shadow OAM entry, at
; y + 0x30 and x + 0x38.
    .org $5AA2
func_03_5aa2:
    xor a
    ldh [shadow_oam_fill], a
    ld e, $15
    ld hl, $4DA3
    ld bc, $3038
    jp $2DF5
    .assert $ <= $5AB0
