; Acts on the room tile at a point: whether it reacts to the act is looked
; up by the room type; a tile that does is replaced, counted, sounded, and
; leaves an item drop and a class-0x40 object at its cell. Beside it the
; two makers of those. The lists of tiles by room type and the reaction
; records are data the listing gives only in part (the table of lists and
; the one-pair list of room type 5); images bring the rest.
    .include "shared_names.inc"
    .bank 6

    .org $4713
; B = y, C = x, hram_temp + 5 = the act (bit 7: only ask). Carry when the
; tile reacts. Its first instructions run in the interpreter.
apply_tile_action:
    ld a, b
    and $F0
    or $08
    ldh [hram_temp + 6], a  ; the cell's centre
    .assert $ == $471A
.centre_x:
    ld a, c
    and $F0
    or $08
    ldh [hram_temp + 7], a
    .assert $ == $4721
.tile:
    call func_1435          ; A = the tile, HL = room_tile_map + cell
    ldh [hram_temp + 8], a
    ld e, a
    ld a, l
    ldh [hram_temp + 9], a  ; the cell
    ld hl, tile_reaction_list_table
    call func_1dde          ; by room type: carry, A = the record
    ret nc
    ld c, a
    add a
    add a
    add c
    ld hl, tile_reaction_record
    rst $10                 ; 5 bytes a record
    ldh a, [hram_temp + 5]
    and $1F
    call func_0205          ; this act's bit; carry clear
    ret z
    ldh a, [hram_temp + 5]
    rla
    ret c                   ; only asked
    inc hl
    inc hl
    ld a, [hl+]
    swap a
    and $0F
    ldh [hram_temp + 3], a  ; the drop class
    ld a, [hl+]
    ldh [hram_temp + 4], a  ; the effects
    ld a, [hl]
    and a
    jr z, .counted
    ld b, a                 ; the tile it becomes
    ldh a, [hram_temp + 9]
    cp $B0
    ret nc                  ; past the room map the byte stays: no reaction at all
    ld c, a
; A tile 0x10 of the later map groups gives back what the room was built
; with, unless that is quarter-solid.
    ld a, [map_group]
    cp 3
    jr c, .write
    ldh a, [hram_temp + 8]
    cp $10
    jr nz, .write
    push bc
    call func_15c6          ; A = the build-time tile, carry: quarter-solid
    pop bc
    jr nc, .change
.write:
    ld e, b
    call func_1414
    ld a, e
.change:
    call func_3a52          ; a full ring is not looked at
.counted:
    ldh a, [hram_temp + 8]
    cp $F2
    jr nz, .bookkeeping
    ld hl, tile_f2_change_count
    call func_0245
.bookkeeping:
    ldh a, [hram_temp + 4]
    rla
    jr nc, .sound
    ldh a, [hram_temp + 8]
    call func_111f
.sound:
    ldh a, [hram_temp + 4]
    bit 6, a
    jr z, .drop
    ld a, $4D
    call func_0c74
.drop:
    jp .marked
    .assert $ <= $47BB

    .org $47BB
; The object a player-side record leaves where it ends: its param is the
; kind. Far called with D = its page.
func_06_47bb:
    ld e, player_object + obj_y
    ld a, [de]
    ldh [hram_temp + 6], a
    ld e, player_object + obj_x
    ld a, [de]
    ldh [hram_temp + 7], a
    ld e, player_object + obj_param
    ld a, [de]
    .assert $ == $47C8
; The class-0x40 object of kind A (id bits 0-3, sub_id bit 4; 0x1F none)
; at hram_temp + 6/7, facing as the first character.
func_06_47c8:
    ld b, a
    and $1F
    cp $1F
    ret z
    call func_3ac6          ; HL = its id
    ret nz
    ld a, b
    and $0F
    ld [hl+], a
    ld a, b
    swap a
    and 1
    ld [hl], a              ; sub_id
    ld l, scripted_object + obj_direction
    ld a, [first_character_record + obj_direction]
    ld [hl+], a
    add a
    add a
    add a
    ld [hl+], a             ; angle
    inc l
    ldh a, [hram_temp + 6]
    ld [hl+], a
    inc l
    ldh a, [hram_temp + 7]
    ld [hl], a
    ret
    .assert $ == $47EF

; An item drop of class A at hram_temp + 6/7. HL kept.
func_06_47ef:
    push hl
    call func_16ba          ; A = C = the item, Z for none
    jr z, .out
    call func_3ea7          ; HL = its id
    jr nz, .out
    ld [hl], $01
    inc l
    ld [hl], c              ; sub_id: the item
    ld l, secondary_object + obj_angle
    ld a, [first_character_record + obj_direction]
    add a
    add a
    add a
    ld [hl], a
    ld l, secondary_object + obj_y
    ldh a, [hram_temp + 6]
    ld [hl+], a
    inc l
    ldh a, [hram_temp + 7]
    ld [hl], a
    ld l, secondary_object + obj_param
    ld a, c
    cp $0F
    jr nz, .act
    ld [hl], 2
.act:
    ldh a, [hram_temp + 5]
    cp 6
    jr nz, .out
    inc [hl]
.out:
    pop hl
    ret
    .assert $ <= $4822

    .org $75C0
; By room type 0-5: the list of [tile][reaction record], 0 ends.
tile_reaction_list_table:
    .dw $75CC, $7643, $75CC, $76B2, $76B2, $76E1
    .org $76E1
; Room type 5's list.
    .db $12, $2F, $00
    .assert $ == $76E4
; 48 records: [acts, 20 bits over bytes 0-2][byte 2 bits 4-7 the drop
; class][effects][the tile it becomes].
tile_reaction_record:

; The tail of the tile action (free room): the drop unless the cell was
; marked, and the object unless the act leaves none.
    .org $7F30
apply_tile_action.marked:
    ldh a, [hram_temp + 9]
    ld hl, marked_cell
    cp [hl]
    jr nz, apply_tile_action.unmarked
    ld [hl], $FF
    jr apply_tile_action.object
apply_tile_action.unmarked:
    ldh a, [hram_temp + 3]
    and a
    call nz, func_06_47ef
apply_tile_action.object:
    ldh a, [hram_temp + 5]
    and a
    jr z, apply_tile_action.done
    cp $08
    jr z, apply_tile_action.done
    cp $0C
    jr z, apply_tile_action.done
    cp $12
    jr z, apply_tile_action.done
    ldh a, [hram_temp + 4]
    call func_06_47c8
apply_tile_action.done:
    scf
    ret
    .assert $ <= $7F60
