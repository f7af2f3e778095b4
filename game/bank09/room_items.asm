; Rooms' items of id 0x6B: put down once where the record stands
; (sub_ids 0x05, 0x0A), the message once the item is taken (0x0C), and the
; item that waits for the room's event (0x0D). None is seen.
    .include "shared_names.inc"
    .bank $09

    .org $62A2
func_09_62a2:
    ld bc, $4400
    jp func_09_6384
    .assert $ == $62A8

; The item-taken message.
    .org $63DF
func_09_63df:
    call func_23b9
    rst $00
    .dw func_09_63e9, func_09_63f4, func_09_618f
    .assert $ == $63E9

; Taken before the visit: nothing to say.
func_09_63e9:
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    call func_239b
    .assert $ == $63F4
func_09_63f4:
    call func_1956
    bit 5, a
    ret z
    ld hl, freeze_flags
    set 0, [hl]
    ld a, 1
    ld [cutscene_active], a
    call func_239b
    ld hl, $6710
    jp func_24fe
    .assert $ == $640D

; Waits for the room's event; with no record free it tries again.
func_09_640d:
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    ld a, [room_event_bits]
    and a
    ret z
    ld bc, $2701
    .assert $ == func_09_641d
