; Home-bank wrappers that tie the room code and the object behaviours of the
; switchable banks together: the room's area record, the rebuild of its maps,
; the layout index of some rooms, scripted-object creation in bank 0x0A, a
; bank-0x08 list test and the dispatch of the tile-command lists. Each gives
; the caller back its ROM bank, so the caller may sit in any bank.
    .include "shared_names.inc"
    .bank 0

; New scripted object (id 0xA0, parameter A, sub-id 0) at the current
; object's y + B, x + C. ROM bank and flags as on entry, A = that bank; the
; creation's success is not passed back.
    .org $273F
func_273f:
    ldh [hram_temp + 1], a  ; parameter
    ld a, $00               ; LD, not XOR: the caller's flags come back
    jr func_2745.create

; The same with sub-id 1.
    .assert $ == $2745
func_2745:
    ldh [hram_temp + 1], a
    ld a, $01
.create:
    ldh [hram_temp + 3], a  ; sub-id
    ldh a, [rom_bank_shadow]
    push af
    ld a, $0A
    ldh [rom_bank_shadow], a
    ld [$2222], a
.make:
    call func_0a_432d       ; creates the object
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret

; Every 64th frame, an object 6 pixels above and 4 to the left of the
; current one.
    .org $3D30
func_3d30:
    ld a, [frame_tick]
    and $3F
    ret nz
    ld bc, $FAFC            ; A = 0: the parameter
    jp func_273f

; One tile command at HL (bank 0x14 mapped): the byte is the command, the
; position after it stays on the stack for the command routine.
    .org $3D87
func_3d87:
    ld a, [hl+]
    push hl
    rst $00
tile_command_table:
    .dw func_3d9c, body_3d9e, body_3da5, body_3dad ; 0-3
    .dw body_3db8, body_3dca, $3E06, body_3de1     ; 4-7 (3E06 the last RET of body_3de1)
    .dw $3E06                                      ; 8

; Command 0: back to the list runner with nothing done.
    .org $3D9C
func_3d9c:
    pop hl
    ret

; Whether the scripted object on page D belongs to list B of bank 0x08:
; C = 1 or 0. ROM bank and flags as on entry, A = that bank.
    .org $3E07
func_3e07:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $08
    ldh [rom_bank_shadow], a
    ld [$2222], a
.list:
    call func_08_57db       ; carry: in the list
    ld c, $00
    rl c
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret

; Room change: the area record of the current room, then the bank-0x02 mark
; of rooms in its group's set. ROM bank as on entry.
    .org $381A
func_381a:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
.area:
    call func_04_6c6d       ; room to area record, room_gfx_sets
    ld e, $02
    ld hl, $403E
    call func_008a          ; far call
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3836, "the room change ends where the rebuild starts"

; Rebuild the room maps after a change: the tileset when it differs from
; the one loaded, the layout, the map group's changes, then the copy in WRAM
; bank 3 that single-tile updates work on. ROM bank as on entry, SVBK = 0.
func_3836:
    ldh a, [rom_bank_shadow]
    push af
    ld a, [room_gfx_sets + 3] ; tileset
    ld hl, loaded_gfx_sets + 2 ; tileset
    cp [hl]
    ld [hl], a
    call nz, func_36b7      ; tileset and metatiles
    call func_3870
    call func_3894          ; layout into room_tile_map
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
.changes:
    call func_04_5d94       ; changes by map group
    ld a, $03
    ldh [$70], a
    ld hl, room_tile_map_copy
    ld de, room_tile_map
    ld b, $C0
    call func_045b          ; copy B bytes from DE to HL
    xor a
    ldh [$70], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $3870, "the rebuild runs into the layout index"

; Layout index of the rooms that game flag 0x15 switches to their variant
; layouts. Bank 0x04 stays mapped once the room test has run.
    .org $3870
func_3870:
    ld a, $15
    call func_30c7          ; test game flag A
    ret z
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
.variants:
    call func_04_6cff       ; carry: this room has variants
    ret nc
    ld a, [area_variant]
    ld hl, layout_offsets
    rst $10
    ld a, [hl]
    ld hl, room_index
    add a, [hl]
    dec hl
    ld [hl], a              ; room_layout_index
    ret
    .assert $ == $3890, "the layout index ends where its table starts"

layout_offsets:
    .db $BC, $C0, $C4, $C8
