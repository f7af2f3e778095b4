; The maker of the scripted record id 0x9F (0A:4315) as the sequences need
; it: the first free record from D240 upward, its counter A, at the current
; record + (B, C) and its z, with its sound; NZ with HL = 0xE040 when none
; is free. The library's stand-in makes none, which would hide the
; sequences' own test of H.
    .include "shared_names.inc"
    .bank $0A

    .org $4315
func_0a_4315:
    push af
    call $3AC6              ; func_3ac6
    jr z, .made
    pop af
    ret
.made:
    ld [hl], $9F
    ld l, scripted_object + obj_counter
    pop af
    ld [hl], a
    push hl
    ld a, $50
    call $0C74              ; func_0c74
    pop hl
    jp $2215                ; func_2215: y + B, x + C, z
    .assert $ <= $432D
