; Stand-ins for the bank trampolines of the game flow; no colour is mixed
; by the cross-fade step of bank 1. The warp's
; resolution leaves out the warp destination table and the room variables;
; the cutscenes and screens of other banks do nothing; the area graphics
; list pointer is read from its table in bank 0x04.
    .include "shared_names.inc"
    .bank 0

; The pending room change: player_state_request 0x0A, the destination
; group and room, the first character enabled at the centre of cell
; warp_dest_position, then the last place remembered (01:578D); the
; caller's bank comes back.
    .org $32BE
func_32be:
    jp .resolve
    .assert $ <= $32DC

    .org $3F9C              ; free room after func_3eba
.resolve:
    ld a, $0A
    ld [player_state_request], a
    ld a, [warp_dest_group]
    and 7
    ld [map_group], a
    ld a, [warp_dest_room]
    ld [room_index], a
    ld hl, first_character_record
    ld [hl], 3
    ld l, obj_y
    ld a, [warp_dest_position]
    call $2076              ; func_2076: the cell's centre
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call $578D              ; func_01_578d
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $3FD0

; The special screen mode's step (bank 0x0F).
    .org $331B
func_331b:
    ret

; Cutscenes A, B and C of bank 0x03.
; The special room's own screen set-up after a restore (bank 0x0F).
    .org $332F
func_332f:
    ret

    .org $3346
func_3346:
    ret

    .org $335A
func_335a:
    ret

    .org $336E
func_336e:
    ret

; Sequence E of bank 0x03.
    .org $35B8
func_35b8:
    ret

; transition_tile_pos = word (A AND 0x7F) of area_gfx_list_table
; (04:595E); the caller's bank comes back.
    .org $3716
func_3716:
    ld c, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    and $7F
    ld hl, $595E
    rst $18
    ld a, [hl+]
    ld [transition_tile_pos], a
    ld a, [hl]
    ld [transition_tile_pos + 1], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $3737

; HL = the level byte.
    .org $35EC
func_35ec:
    ret

; Making the record at D000 the controlled one again: only
; controlled_object_page and the cleared state request (left out: the
; records' fields, the parking of the D100 record).
    .org $32F1
func_32f1:
    ld a, $D0
    ld [controlled_object_page], a
    xor a
    ld [player_state_request], a
    ret
    .assert $ <= $331B

; The bank-9 routine of the room set-up: left out whole.
    .org $364F
func_364f:
    ret
    .assert $ <= $3663

; The area variant: the value of the setting func_3ab2.variant.
    .org $3AB2
func_3ab2:
    ld a, [.variant]
    ld [area_variant], a
    ret
.variant:
    .db $00
    .assert $ <= $3AC6
