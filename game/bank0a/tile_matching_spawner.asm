; Id 0xC7: in its first frame one object on the centre of every room cell
; whose tile is its sub_id, then gone. Its y is the objects' id, the high
; nibble of its x their class (0x80, 0xC0, 0x40 for 0-2; none above) and
; the low nibble their sub_id.
    .include "shared_names.inc"
    .bank $0A

    .org $4B89
func_0a_4b89:
    ld b, 0
.cell:
    ld h, high(room_tile_map)
    ld l, b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp [hl]
    call z, func_0a_4b9e
    inc b
    ld a, b
    cp $B0
    jr nz, .cell
    .assert $ == $4B9B
    jp func_3ad9
    .assert $ == $4B9E

; One object for cell B; a cell whose record cannot be had gets none.
func_0a_4b9e:
    ld e, scripted_object + obj_x
    ld a, [de]
    swap a
    and $0F
    call func_0a_4bcd
    ret nz
    ld e, scripted_object + obj_y
    ld a, [de]
    ld [hl+], a             ; id
    ld e, scripted_object + obj_x
    ld a, [de]
    and $0F
    ld [hl], a              ; sub_id
    ld a, l
    and $C0
    or obj_y
    ld l, a
    ld a, b
    and $F0
    add a, 8
    ld [hl+], a             ; y: the cell's centre
    inc l
    ld a, b
    and $0F
    swap a
    add a, 8
    ld [hl], a              ; x
    ret
    .assert $ <= $4BCD

; A record of class A (0: 0x80, 1: 0xC0, 2: 0x40): Z and HL = its id; NZ
; for a class of 3 or more or when none is free.
    .org $4BCD
func_0a_4bcd:
    and a
    jp z, func_2e08         ; counted among the room's enemies
    dec a
    jp z, func_3ea7
    dec a
    jp z, func_3ac6
    ret
    .assert $ == $4BDA
