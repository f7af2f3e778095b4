; Room records, tile bookkeeping and the byte-pair list lookups.
;
; Routines of other parts of the kernel are written as addresses with their
; names beside them, since every listing of the home bank is assembled as one
; program and each label may be defined only once. RAM goes by the shared
; names.

    .include "shared_names.inc"
    .bank 0

; ---------------------------------------------------------------------------
; The hidden object of the current room: E = its cell, B = sub_id, C = param
; of the scripted record bank 0x06 makes there. A room without a record gives
; E = 0xFF, B = 0x28, C = 0x00.
    .org $109A
func_109a:
    ldh a,[rom_bank_shadow]
    push af
    ld a,$15
    ldh [rom_bank_shadow],a ; shadow first: an interrupt maps what we map
    ld [$2222],a
    ld a,[map_group]
    ld hl,$4F6C             ; group_room_record_list (15:4F6C)
    rst $18
    ld a,[hl+]
    ld h,[hl]
    ld l,a
    ld a,[room_index]
    ld b,a
.record:                    ; [cell][room][sub_id][param]
    ld a,[hl+]
    ld e,a
    inc a                   ; a cell byte 0xFF ends the list
    jr z,.none
    ld a,[hl+]
    cp b
    jr z,.found
    inc hl
    inc hl
    jr .record
.found:
    ld a,[hl+]
    ld b,a
    ld c,[hl]
    jr .done
.none:
    ld bc,$2800             ; E is already 0xFF
.done:
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ret
    .assert $ <= $10CE, "func_109a runs into func_10ce"

; ---------------------------------------------------------------------------
; Where the character comes back after a fall or a game over: the room and
; the controlled character's place, the parked object and its position.
    .org $10CE
func_10ce:
    ld hl,respawn_record
    ld a,[map_group]
    ld [hl+],a
    ld a,[room_index]
    ld [hl+],a
    ld a,[area_variant]
    ld [hl+],a
    ld a,[first_character_record + obj_direction]
    ld [hl+],a
    ld a,[first_character_record + obj_y]
    ld [hl+],a
    ld a,[first_character_record + obj_x]
    ld [hl+],a
    ld a,[parked_object]
    ld [hl+],a
    ld a,[parked_object + 1]
    ld [hl+],a
    ld a,[parked_object + 2]
    ld [hl+],a
    ld a,[controlled_object_page]
    ld [hl+],a
    inc hl                  ; 0xC635 belongs to someone else
    ld a,[parked_object_position]
    ld [hl+],a
    ld a,[parked_object_position + 1]
    ld [hl],a
    ret
    .assert $ <= $1108, "func_10ce runs into func_1108"

; ---------------------------------------------------------------------------
; player_position_copy = y, x, direction of the controlled character. Only
; loads and stores, so the caller's flags survive.
    .org $1108
func_1108:
    ld a,[controlled_object_page]
    ld h,a
    ld l,player_object + obj_y
    ld a,[hl]
    ld [player_position_copy],a
    ld l,player_object + obj_x
    ld a,[hl]
    ld [player_position_copy + 1],a
    ld l,player_object + obj_direction
    ld a,[hl]
    ld [player_position_copy + 2],a
    ret
    .assert $ <= $111F, "func_1108 runs into func_111f"

; ---------------------------------------------------------------------------
; A cell was given tile A: pay its points and remember the change where the
; room is rebuilt from (its flag byte, or the opened sides of the room and of
; its neighbour).
    .org $111F
func_111f:
    push af
    ld hl,tile_points_table
    call func_1ddd
    call c,func_17fa        ; tile_points += A, saturating
    pop af
    ld hl,tile_change_flag_table
    call func_1ddd
    ret nc
    bit 7,a
    jp nz,func_11ba
    bit 6,a
    jp nz,func_11fc
    and $0F
    ld hl,$00F8             ; bit_mask_table
    rst $10
    ld c,[hl]
    .assert $ == $1142
; Set the bits in C in the current room's flag byte.
.set_room_flag:
    ld a,[map_group]
    ld hl,$09A8             ; room_flags_page_table
    rst $10
    ld h,[hl]
    ld a,[room_index]
    ld l,a
    ld a,[hl]
    or c
    ld [hl],a
    ret
    .assert $ <= $1152, "func_111f runs into its tables"

; Byte-pair lists by room_type [tile][action]: bit 7 an opened side, bit 6
; the side bits on page 0xC8, else the bit of the room's flag byte; the low
; nibble is the room_side_table offset for bits 7 and 6. Lists that end
; alike share their tails.
    .org $1152
tile_change_flag_table:
    .dw .type0, .type1, .type2, .type3, .type4, .type5
.type0:
    .db $C6,$07, $C1,$07, $C2,$07, $E3,$07
.type1:
    .db $E2,$07, $CB,$07, $C5,$07
.type2:
    .db $00
.type3:
    .db $30,$00, $31,$44, $32,$02, $33,$4C, $00
.type4:
    .db $30,$80, $31,$84, $32,$88, $33,$8C, $38,$80, $39,$84, $3A,$88, $3B,$8C
.type5:
    .db $00

; Byte-pair lists by room_type [tile][points].
tile_points_table:
    .dw .type0, .type1, .type2, .type3, .type4, .type5
.type0:
    .db $C6,$32, $C2,$32, $E3,$32
.type1:
    .db $E2,$32, $CB,$1E, $C5,$1E
.type2:
    .db $00
.type3:
    .db $30,$64, $31,$64, $32,$64, $33,$64, $00
.type4:
    .db $30,$32, $31,$32, $32,$32, $33,$32, $38,$64, $39,$64, $3A,$64, $3B,$64
.type5:
    .db $00
    .assert tile_change_flag_table.type0 == $115E && tile_change_flag_table.type1 == $1166
    .assert tile_change_flag_table.type3 == $116D && tile_change_flag_table.type4 == $1176
    .assert tile_points_table == $1187 && tile_points_table.type1 == $1199
    .assert tile_points_table.type3 == $11A0 && tile_points_table.type4 == $11A9 && tile_points_table.type5 == $11B9

; ---------------------------------------------------------------------------
; Opened side: A AND 0x0F = offset of the side's room_side_table record. A
; room of a section shares its sides with the grid neighbour, found through
; the section's room grid.
    .org $11BA
func_11ba:
    and $0F
    ld hl,room_side_table
    rst $10
    ld b,[hl]               ; own side bit
    inc hl
    ld c,[hl]               ; grid step to the neighbour
    inc hl
    ld e,[hl]               ; the neighbour's side bit
    ld a,[room_section]
    inc a
    jr nz,.section
    call func_1956          ; the current room's room_flags byte
    or b
    ld [hl],a
    ret
.section:
    call func_2d65          ; own room from the grid
    ld l,a
    ld a,[section_record]   ; byte 0: the page of its flags
    ld h,a
    ld a,[hl]
    or b
    ld [hl],a
    ld a,[section_grid_position]
    add c
    call func_2d68          ; the neighbour from the grid
    ld l,a
    ld a,[section_record]
    ld h,a
    ld a,[hl]
    or e
    ld [hl],a
    ret
    .assert $ <= $11EC, "func_11ba runs into room_side_table"

; [own side bit][grid step to the neighbour][the neighbour's side bit][0];
; rooms lie 8 to a row.
    .org $11EC
room_side_table:
    .db $01, -8, $04, $00   ; up
    .db $02, 1, $08, $00    ; right
    .db $04, 8, $01, $00    ; down
    .db $08, -1, $02, $00   ; left

; ---------------------------------------------------------------------------
; Side bits kept on page 0xC8 by room_index, for the room and the neighbour
; the record's grid step leads to.
    .org $11FC
func_11fc:
    and $0F
    ld hl,room_side_table
    rst $10
    ld a,[room_index]
    ld e,a
    ld d,high(room_flags) + 1
    ld a,[de]
    or [hl]
    ld [de],a
    inc hl
    ld a,[hl+]
    add e
    ld e,a
    ld a,[de]
    or [hl]
    ld [de],a
    ret
    .assert $ <= $1213, "func_11fc runs into func_1213"

; ---------------------------------------------------------------------------
; Tile 0xF1 lets the controlled character through while it stands on it: the
; cell's collision byte is cleared and restored, from the tile the cell holds
; by then, once the character has left it.
    .org $1213
func_1213:
    ld hl,cleared_collision_cell ; 0 = none
    ld a,[hl]
    and a
    jr nz,.cleared
    ld a,[player_tile]
    cp $F1
    ret nz
    ld a,[player_tile_position]
    ld [hl],a
    ld l,a
    ld h,high(room_collision_map)
    ld [hl],0
    ret
.cleared:
    ld a,[player_tile_position]
    cp [hl]
    ret z
    ld c,[hl]
    ld b,high(room_tile_map)
    ld a,[bc]
    call func_155c          ; collision byte of tile A
    ld b,high(room_collision_map)
    ld [bc],a
    xor a
    ld [cleared_collision_cell],a
    ret
    .assert $ <= $123E, "func_1213 runs into func_123e"

; ---------------------------------------------------------------------------
; Byte-pair lists [key][value] end with a key byte 0, so key 0 is never
; found. Found: carry, A = the value, HL after the pair. Not found: Z, no
; carry, A = 0, HL after the end byte. E = the key; B, C and D are kept.
    .org $1DBC
func_1dbc:                  ; list by map_group from the word table at HL
    ld e,a
    ld a,[map_group]
    rst $18
    ld a,[hl+]
    ld h,[hl]
    ld l,a
    .assert $ == $1DC4
func_1dc4:                  ; key E in the list at HL
    ld a,[hl+]
    or a
    ret z
    cp e
    ld a,[hl+]
    jr nz,func_1dc4
    scf
    ret
    .assert $ <= $1DCD, "func_1dc4 runs into func_1dcd"

    .org $1DDD
func_1ddd:                  ; list by room_type from the word table at HL
    ld e,a
func_1dde:                  ; the same with the key already in E
    ld a,[room_type]
    rst $18
    ld a,[hl+]
    ld h,[hl]
    ld l,a
    jr func_1dc4
    .assert $ <= $1DE7, "func_1ddd runs into func_1de7"

; ---------------------------------------------------------------------------
; The hazard under the current record's feet: the tile 5 pixels below its
; position in the room type's hazard list. A record in the air (z negative)
; is over nothing.
    .org $21CB
func_21cb:
    ldh a,[active_object_class]
    add obj_z
    ld e,a
    ld a,[de]
    and $80
    ret nz
    .assert $ == $21D4
func_21d4:
    ld bc,$0500
    call func_1423          ; the room tile at y + 5, x
    ld hl,hazard_tile_table
    jp func_1ddd
    .assert $ <= $21E0, "func_21d4 runs into func_21e0"

; Byte-pair lists by room_type [tile][hazard bits]: bits 0-2 choose the
; callers' reaction; bit 6 marks tile 0xD0.
    .org $23C3
hazard_tile_table:
    .dw .type0, .type1, .type2, .type3, .type3, .type5
.type0:
    .db $F3,$02
    .db $FD,$01, $FE,$01, $FF,$01, $D1,$01, $D2,$01, $D3,$01, $D4,$01
    .db $7B,$04, $7C,$04, $7D,$04, $7E,$04, $7F,$04
    .db $00
.type1:
    .db $F3,$02, $F4,$02
    .db $7B,$04, $7C,$04, $7D,$04, $7E,$04, $7F,$04
    .db $C0,$04, $C1,$04, $C2,$04, $C3,$04, $C4,$04, $C5,$04, $C6,$04, $C7,$04
    .db $C8,$04, $C9,$04, $CA,$04, $CB,$04, $CC,$04, $CD,$04, $CE,$04, $CF,$04
.type2:
    .db $00
.type3:                     ; room types 3 and 4
    .db $F3,$02, $F4,$02, $F5,$02, $F6,$02, $F7,$02
    .db $48,$02, $49,$02, $4A,$02, $4B,$02
    .db $D0,$42
    .db $61,$04, $62,$04, $63,$04, $64,$04, $65,$04
    .db $FD,$01
    .db $00
.type5:
    .db $0C,$04, $0D,$04, $0E,$04
    .db $1A,$01, $1B,$01, $1C,$01, $1D,$01, $1E,$01, $1F,$01
    .db $00
    .assert hazard_tile_table.type0 == $23CF && hazard_tile_table.type1 == $23EA
    .assert hazard_tile_table.type2 == $2418 && hazard_tile_table.type3 == $2419
    .assert hazard_tile_table.type5 == $243A
