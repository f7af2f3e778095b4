; Stand-ins for the room look-ups in the tables of bank 0x04.
    .include "shared_names.inc"
    .bank 0

; Room music 0xCC62 = entry room_index of the table of map_group (word
; table 04:483C); in map group 0 also 0xCC61 = entry room_index of 04:473C.
; The caller's bank comes back.
    .org $328A
func_328a:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [map_group]
    ld hl, $483C
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [room_index]
    rst $10
    ld a, [hl]
    ld [$CC62], a
    ld a, [map_group]
    and a
    jr nz, .done
    ld hl, $473C
    ld a, [room_index]
    rst $10
    ld a, [hl]
    ld [$CC61], a
.done:
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $32BE

; room_layout_index = room_index, and in group 0 current_area =
; room_area_byte; the room music and area byte tables of bank 0x04 are left
; out (room_area_byte stays as it is).
    .org $32DC
func_32dc:
    ld a, [room_index]
    ld [room_layout_index], a
    ld a, [map_group]
    and a
    ret nz
    ld a, [room_area_byte]
    ld [current_area], a
    ret
    .assert $ <= $32F1
