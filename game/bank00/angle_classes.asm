; Which angles lie within one step of a cardinal direction, for the wall
; test of the player records' push: 0x80 up, 0x24 right, 0x48 down, 0x1C
; left; every other angle has a non-zero low two bits.
    .include "shared_names.inc"
    .bank 0

    .org $244D
angle_class_table:
    .db $80, $80, $01, $02, $02, $02, $03, $24
    .db $24, $24, $05, $06, $06, $06, $07, $48
    .db $48, $48, $09, $0A, $0A, $0A, $0B, $1C
    .db $1C, $1C, $0D, $0E, $0E, $0E, $0F, $80
    .assert $ == $246D

; The octant of each angle, 0 up to 7 up-left clockwise: an octant takes
; the five angles around a cardinal direction and the three around a
; diagonal.
angle_octant_table:
    .db 0, 0, 0, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 4, 4
    .db 4, 4, 4, 5, 5, 5, 6, 6, 6, 6, 6, 7, 7, 7, 0, 0
    .assert $ == $248D
