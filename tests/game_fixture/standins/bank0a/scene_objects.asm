; Stand-ins for setting up a scene of bank 0x0A: the controlled character
; placed, and the scene's scripted objects of ids 0x95 and 0x96 made
; without the positions of their tables.
    .include "shared_names.inc"
    .bank $0A

    .org $69D4
; player_state_request = 8; D000: direction 2, y 0x18, x 0x48.
func_0a_69d4:
    ld a, 8
    ld [player_state_request], a
    ld hl, first_character_record + obj_direction
    ld [hl], 2
    ld l, obj_y
    ld [hl], $18
    ld l, obj_x
    ld [hl], $48
    ret
    .assert $ <= $69E7

    .org $69E7
; A scripted object of id 0x95 (entry A of the table: not read).
func_0a_69e7:
    call $3AC6              ; a scripted record
    ret nz
    ld [hl], $95
    ret
    .assert $ <= $6A0A

    .org $6A0A
; Two scripted objects of id 0x96, sub-id 4, up to the first failure.
func_0a_6a0a:
    ld b, 2
.make:
    call $3AC6
    ret nz
    ld [hl], $96
    inc hl
    ld [hl], 4
    dec b
    jr nz, .make
    ret
    .assert $ <= $6A39
