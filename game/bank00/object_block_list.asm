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

; Free the pairs of both lists that name the block H:L (L its class
; offset). Every register kept.
    .org $0F7F
lists_drop_block:
    push de
    push hl
    ld d, h
    ld e, l
    call func_1b07
    call carry_pairs_drop
    pop hl
    pop de
    ret
    .assert $ <= $0F8F, "runs into the room-change positioning"

; Free the pairs of carry_candidate_list naming class E of page D. A and HL
; changed, NC.
    .org $1012
carry_pairs_drop:
    ld hl, carry_candidate_list
.pair:
    ld a, [hl+]
    cp e
    jr nz, .next
    ld a, [hl]
    cp d
    jr nz, .next
    ld [hl], $00
.next:
    inc l
    ld a, l
    cp low(carry_candidate_list + 16)
    jr c, .pair
    ret
    .assert $ <= $1026, "runs into the transition offsets"
