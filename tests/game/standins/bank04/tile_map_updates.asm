; Stand-ins for the tile-map code of bank 0x04: the bit-set test of
; values, the room-specific set-up, the background-map image of the room,
; the tile-change consumer and the combined cell. Nothing is drawn and no
; room is set up; the tile changes stay queued.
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

    .org $6AE4
; The background-map image of the room in WRAM bank 3; SVBK = 3 afterwards.
func_04_6ae4:
    ld a, 3
    ldh [$70], a
    ret

    .org $6BA6
; A cell drawn from two metatiles (mode A, cell FF8C, base FF8F, overlay
; FF8E): FF8B = the mode.
func_04_6ba6:
    ldh [hram_temp + 1], a
    ret
