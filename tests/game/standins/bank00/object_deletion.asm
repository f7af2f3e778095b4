; Stand-in for deleting the scripted object of page D.
    .include "shared_names.inc"
    .bank 0

    .org $3AD9
; 64 zero bytes from D:40. A = 0, B = 0, Z, HL = D:80; C, D, E kept.
func_3ad9:
    ld h, d
    ld l, scripted_object
    ld b, object_record_size
    jp $044B                ; clear B bytes at HL
    .assert $ <= $3AE7
