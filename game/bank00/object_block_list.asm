; object_block_list (0xCCCA-0xCCE9): 16 pairs [page][low byte of a flag
; byte] naming the records the controlled character can act on with A; a
; pair of zeros is free. The front interaction sets bit 0 of the flag byte
; it reaches.
    .include "shared_names.inc"
    .bank 0

; Register the flag byte D:E (zeroed first, listed or not) in the first
; free pair: carry, HL = the pair, A = E. Full: no carry, HL = 0xCCEA, A =
; 0xEA. BC, DE kept.
    .org $1AF2
func_1af2:
    xor a
    ld [de], a
    ld hl, object_block_list
.pair:
    ld a, [hl+]
    or [hl]
    jr z, .free
    inc hl
    ld a, l
    cp low(object_block_list + 32)
    jr c, .pair
    ret
.free:
    ld a, e
    ld [hl-], a
    ld [hl], d
    scf
    ret
    .assert $ == $1B07

; Free every pair of the record of page D that E lies in (only E AND 0xC0
; counts). A = 0xEA, HL = 0xCCEA, no carry; BC, DE kept.
func_1b07:
    ld hl, object_block_list
.pair:
    ld a, [hl+]
    cp d
    jr nz, .next
    ld a, [hl]
    xor e
    and $C0
    jr nz, .next
    xor a
    ld [hl-], a
    ld [hl+], a
.next:
    inc l
    ld a, l
    cp low(object_block_list + 32)
    jr c, .pair
    ret
    .assert $ <= $1B23
