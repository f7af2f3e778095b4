; Stand-ins for the jump target and landing cell: set and cleared in the
; record, the pull toward it leaves the angle alone,
; and no landing snaps the character to it.
    .bank 5

    .org $5F48
func_05_5f48:
    ret

    .org $5F6B
func_05_5f6b:
    ret

; No jump target: jump_target_kind and jump_target_cell (local_37, local_38
; of the record on page D) = 0.
    .org $5F3B
func_05_5f3b:
    ld h, d
    ld l, $37
    xor a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $5F42

; The jump target A (kind), L (cell) kept in local_37 and local_38 of the
; record on page D; the aim at it is left out.
    .org $5F42
func_05_5f42:
    jp .kept
    .assert $ <= $5F48
    .org $7F00              ; free room past the bank's last routine
.kept:
    ld c, l
    ld h, d
    ld l, $37
    ld [hl+], a
    ld [hl], c
    ret
