; The variant of the area of a map-group-0 room (area_variant, 0-3), chosen
; when play scrolls into another area or a warp lands in group 0.
    .include "shared_names.inc"
    .bank 1

    .org $7DEC
; After a room change by scrolling: NZ when area_variant was chosen for a
; new area, Z when the area is the same or the group is not 0.
func_01_7dec:
    ld a, [map_group]
    and a
    jr z, .group0
    xor a
    ret
.group0:
    ld a, [room_area_byte]
    ld hl, current_area
    cp [hl]
    ret z
    ld [hl], a
    and a
    jr nz, .variant
    ld a, $30
    call func_30c7
    jp z, .random           ; area 0 without the flag: any variant
    xor a
    .assert $ == $7E09
; The variant for area A; NZ, A = the variant OR 1.
.variant:
    cp $F0
    jr c, .table
    inc a
    ld a, 1                 ; areas 0xF0-0xFE
    jr nz, .store
    ld a, [companion_id]    ; area 0xFF: by the companion
    sub $0A
    and 3
    jr .store
.table:
    ld b, a
    ld a, $30
    call func_30c7
    ld a, b
    jr .index
    .assert $ == $7E24

    .org $7E2C
.index:
    jr z, .whole
    and $0F                 ; with game flag 0x30 the low half
.whole:
    ld e, a
    ld d, 0
    .inside $7E34
    ld hl, area_variant_table
    add hl, de
    ld a, [hl]
.store:
    ld [area_variant], a
    or 1
    ret
.random:
    call func_041a
    and 3
    jr .store
    .assert $ <= $7E50

    .org $7E50
area_variant_table:
    .db 0, 0, 0, 0, 0, 0, 3, 0, 0, 1, 0, 0, 0, 0, 0, 0
    .db 3, 2, 1, 2, 0, 1, 3, 2, 0, 1, 0, 3, 3, 3
    .assert $ == $7E6E

; After a warp into group 0, for current_area: always chosen, except that
; area 0 keeps its variant while game flag 0x30 is clear.
func_01_7e6e:
    ld a, $30
    call func_30c7
    ld a, [current_area]
    jp nz, func_01_7dec.variant
    cp $F0
    jp nc, func_01_7dec.variant
    and a
    ret z
    ld hl, area_variant_table
    rst $10
    ld a, [hl]
    ld [area_variant], a
    ret
    .assert $ == $7E89
