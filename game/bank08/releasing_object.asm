; Id 0x59, a still object that stands until the room's bit 6 is set and
; while item 5's value is below 3; talked to, its script releases two
; id-0x60 objects by its variant, sets the bit and ends it.
    .include "shared_names.inc"
    .bank $08

    .org $7E4B
func_08_7e4b:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7e53, func_08_7e89
    .assert $ == $7E53

; Item 5's value picks the variant; an owned value 0 keeps the created one
; as when it is not owned, since the script's table has variants 0 and 1
; alone. Its companion id 0x84 is made once, whether a record is free or
; not. Both deletes go through state 1's jump, to fit the room.
func_08_7e53:
    call func_1956
    bit 6, a
    jr nz, func_08_7e89.gone
    ld a, 5
    call func_1717
    jr nc, .keep
    cp 3
    jr nc, func_08_7e89.gone
    and a
    jr z, .keep
    dec a
    ld e, scripted_object + obj_sub_id
    ld [de], a
.keep:
    call func_15e9
    call func_239b
    call func_1e42
    call func_1e15
    ld hl, $63FF            ; the release
    call func_24fe
    ld a, $4D
    call func_0c74
    .inside $7E84
    ld bc, $8404
    jp func_24b1
    .assert $ == $7E89

; No animation, contact or priority here.
func_08_7e89:
    call func_250c
    ret nc
.gone:
    jp func_3ad9
    .assert $ == $7E90
