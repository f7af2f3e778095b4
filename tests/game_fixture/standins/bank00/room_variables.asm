; Stand-in for the room look-up in the tables of bank 0x04.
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

; The per-room variables of the new room: room_music (func_328a) and
; room_layout_index = room_index; left out: current_area in map group 0.
    .org $32DC
func_32dc:
    call func_328a
    ld a, [room_index]
    ld [room_layout_index], a
    ret
    .assert $ <= $32EC
