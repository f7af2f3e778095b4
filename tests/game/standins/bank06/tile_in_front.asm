; Stand-in for acting on the tile in front of a record: what it finds there
; is a setting of the stand-in (func_06_4000.carry, bit 0, and
; func_06_4000.c); nothing is acted on. The push count's start does its work.
    .include "shared_names.inc"
    .bank 6

    .org $4000
; The tile in front of the record on page D: carry and C for the caller.
func_06_4000:
    ld a, [.c]
    ld c, a
    ld a, [.carry]
    rra
    ret
.carry:
    .db 0
.c:
    .db 0
    .assert $ <= $402D

    .org $41DD
; tile_push_counter = 20.
func_06_41dd:
    ld a, $14
    ld [tile_push_counter], a
    ret
    .assert $ <= $41E3
