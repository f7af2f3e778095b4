; Id 0x6B's sub_ids that only put one room item (id 0x60) where they stand
; and vanish; the room's item bit keeps a taken item from coming back.
    .include "shared_names.inc"
    .bank $09

    .org $648B
func_09_648b:
    ld bc, $4A00
    jp func_09_6384
    .assert $ == $6491

; One of the eight items of list 2, drawn anew on each try; with no record
; free it stays and draws again next frame.
    .org $65F5
func_09_65f5:
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    ld c, 2
    call func_17b9
    ld b, c
    ld c, 3
    jp func_09_641d
    .assert $ == $6608

func_09_6608:
    ld bc, $3404
    jp func_09_6384
    .assert $ == $660E

func_09_660e:
    ld bc, $3405
    jp func_09_6384
    .assert $ == $6614

    .org $66AA
func_09_66aa:
    ld bc, $3404
    jp func_09_6384
    .assert $ == $66B0

func_09_66b0:
    ld bc, $1900
    jp func_09_6384
    .assert $ == $66B6

; Only in the plain variant of the area; the item gets a class-C0 partner
; (id 0x17) that takes its place and box from it.
func_09_66b6:
    ld a, [area_variant]
    and a
    jp nz, func_3ad9
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    ld bc, $4700
    call func_09_6391
    ld a, h
    cp $E0
    jp z, func_3ad9
    ld a, 6
    ld [hl+], a
    ld [hl], a
    ld a, l
    and $C0
    ld c, a
    ld b, h
    jp item_partner
    .assert $ <= $66E1

    .org $66E1
; Only after the room's event.
func_09_66e1:
    call func_1956
    bit 6, a
    jp z, func_3ad9
    ld bc, $5200
    jp func_09_6384
    .assert $ == $66EF

; The tail of sub_id 0x21 (free room): the partner linked to the item at BC;
; with no class-C0 record free the item stays alone.
    .org $7F80
item_partner:
    call func_3ea7
    jp nz, func_3ad9
    ld [hl], $17
    ld a, l
    add obj_related_object - obj_id
    ld l, a
    ld [hl], c
    inc l
    ld [hl], b
    jp func_3ad9
    .assert $ <= $7F92
