; Stand-ins for the tile-map code of bank 0x04: the bit-set test of
; values and the room-specific set-up. No room is set up.
    .include "shared_names.inc"
    .bank 4

    .org $66CC
; A = the byte of the bit set at C64A holding the bit of value A's position
; in the list at 66DF (searched with no end), masked: Z when the bit is clear.
func_04_66cc:
    ld hl, $66DF
    ld c, 0
.find:
    cp [hl]
    jr z, .found
    inc hl
    inc c
    jr .find
.found:
    ld a, c
    ld hl, spot_flags
    jp $0205                ; bit A of the set at HL
    .assert $ <= $66DF

    .org $66EF
; The room-specific set-up of the current room.
func_04_66ef:
    ret
