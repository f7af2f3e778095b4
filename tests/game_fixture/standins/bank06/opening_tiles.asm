; Stand-ins for the opening and sign tiles and the wall-contact test they
; share with the gated tiles: nothing opens and no text shows; whether the
; character stands against the wall is the setting func_06_40f6.contact
; (0 not against it, 1 against it facing up, 2 against it facing elsewhere).
    .bank 6

    .org $402D
; The opening tile: no carry.
func_06_402d:
    xor a
    ret
    .assert $ <= $40B4

    .org $40B4
; The sign tile: no carry.
func_06_40b4:
    xor a
    ret
    .assert $ <= $40EF

    .org $40F6
; Returns only when against the wall on the facing side, Z when facing up,
; no carry; else ends the tile action with A = 0, Z and no carry.
func_06_40f6:
    ld a, [.contact]
    and a
    jr z, .ends
    dec a
    ret
.ends:
    pop hl
    ret
.contact:
    .db 0
    .assert $ <= $410E
