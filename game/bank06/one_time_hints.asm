; The one-time hints: why a tile does nothing, shown once per flag bit
; (hints of one bit exclude each other), in text group 0x51.
    .include "shared_names.inc"
    .bank 6

    .org $42E6
; A = hint number 0-9: carry when its text was opened, no carry when its
; bit says it was shown. The push count starts again either way.
func_06_42e6:
    ld hl, one_time_hint_table
    rst $18
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    call func_06_41dd       ; tile_push_counter = 20
    ld hl, player_once_flags
    ld a, [hl]
    and b
    ret nz
    ld a, [hl]
    or b
    ld [hl], a
    ld b, $51
    call func_184b
    scf
    ret
    .assert $ == $4300

; [flag bit][text entry] by hint number.
one_time_hint_table:
    .db $04, $00, $02, $01, $04, $02, $08, $03, $20, $04
    .db $10, $05, $20, $06, $20, $08, $20, $09, $40, $0A
    .assert $ == $4314
