; Stand-ins for the warp destination look-ups of bank 0x04. No warp list is
; scanned and no destination is stored; whether a screen-edge exit finds a
; warp is a setting of the stand-in (func_04_46a8.found, non-zero for yes),
; which then marks loader_scratch as the look-up does.
    .include "shared_names.inc"
    .bank 4

; The destination of a tile warp of the current room.
    .org $4662
func_04_4662:
    ret

; The destination of a screen-edge warp.
    .org $46A8
func_04_46a8:
    ld a, [.found]
    and a
    ret z
    xor a
    ld [loader_scratch], a
    ret
.found:
    .db 0
    .assert $ <= $4712
