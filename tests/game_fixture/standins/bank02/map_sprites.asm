; Stand-ins for the map sprite layer: no sprite is drawn; the floor map's
; section queries (the section's item count and its bit of the second
; section item flags) read RAM as the game keeps it.
    .include "shared_names.inc"
    .bank $02

    .org $63D2
; The map sprites: none is drawn.
func_02_63d2:
    ret

    .org $6443
; A = the section's item count, Z when 0.
func_02_6443:
    jp section_count_tail
    .assert $ <= $644D

    .org $6456
; NZ when the section's bit of the second set is set; HL kept.
func_02_6456:
    push hl
    ld a, [room_section]
    ld hl, section_item_flags + 2
    call func_0205
    pop hl
    ret
    .assert $ <= $6462

    .org $7FB0
section_count_tail:
    ld a, [room_section]
    ld hl, section_item_counts
    rst $10
    ld a, [hl]
    and a
    ret
    .assert $ <= $7FC0
