; Stand-ins for the room area look-ups: the area record is not copied (the
; room variables stay as they are); the test for rooms with variants is
; the real one, except that A is not cleared below room 0x14.
    .include "shared_names.inc"
    .bank 4

    .org $6C6D
; The area record of the current room into the room variables.
func_04_6c6d:
    ret

    .org $6CFF
; Carry for map group 0 and the rooms 0x14-0x33 with ((room - 4) AND 0x0F) < 4.
func_04_6cff:
    ld a, [map_group]
    and a
    ret nz
    ld a, [room_index]
    sub $14
    cp $20
    ret nc
    and $0F                 ; (room - 4) has the same low nibble
    cp 4
    ret
    .assert $ <= $6D11
