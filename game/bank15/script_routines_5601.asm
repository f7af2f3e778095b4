; Routines the room-event scripts call (script commands E0 and E1): a
; countdown that makes a class-80 object, a move to a marked tile, creatures
; made while few are about, tests of tiles and of toggle bits, class-40 and
; class-C0 objects, room flags of neighbouring rooms, and a fade with fixed
; masks. They run with D = the calling record's page; A, the flags and the
; other registers are lost, and every answer is left in RAM.
    .include "shared_names.inc"

    .bank $15

; The countdown: direction counts the frames whose frame_tick bit 0 is clear;
; at 0 the object appears and the room remembers it. angle = 1 tells the
; script it is over, also when no record was free or a reaction ended it.
    .org $5601
func_15_5601:
    ld a, [item_reaction_flags]
    and a
    jr nz, script_routines_countdown_over
    ld a, [frame_tick]
    rrca
    ret c
    ld h, d
    ld l, scripted_object + obj_direction
    dec [hl]
    ret nz
    call func_2e08
    jr nz, script_routines_countdown_over
    ld [hl], $1D
    ld l, hittable_object + obj_y
    ld [hl], $27
    ld l, hittable_object + obj_x
func_15_561e:
    ld [hl], $A0
    ld a, $45
    ld [revealed_cell], a
    ld a, $4D
    call func_0c74
    call func_1956
    .inside $562E           ; inside the bit set, never entered
    set 7, [hl]
script_routines_countdown_over:
    ld e, scripted_object + obj_angle
    ld a, $01
    ld [de], a
    ret
    .assert $ == $5635

; To the centre of the highest cell holding tile 0xD0. The search is not
; tested: without such a tile it ends at cell 0, so the caller goes to 8, 8.
func_15_5635:
    .inside $5636           ; the tile's operand
    ld a, $D0
    call func_15ba
    ld a, l
    .inside $563C           ; the field's operand
    ld l, scripted_object + obj_y
    ld h, d
func_15_563e:
    jp func_2076
    .assert $ == $5641

; Now and then a creature 0x39 at the caller, while fewer than four are
; about and nothing is frozen. Not counted as an enemy.
func_15_5641:
    .inside $5642           ; the address's operand
    ld a, [freeze_flags]
    and a
    ret nz
    ld b, $39
    call func_15_5660
    cp $04
    ret nc
    call func_041a
    cp $40
    ret c
    call func_2e15
    ret nz
    ld [hl], $39
func_15_565a:
    inc l
    ld [hl], $01
func_15_565d:
    jp func_21fd
    .assert $ == $5660

; A = the number of enabled class-80 records whose id is B; Z when none.
; C and HL change.
func_15_5660:
    ld c, $00
    ld hl, object_records + hittable_object
func_15_5665:
    ld a, [hl+]
    and a
    jr z, func_15_566e
    ld a, [hl]
    cp b
    jr nz, func_15_566e
    inc c
func_15_566e:
    dec l
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, func_15_5665
    ld a, c
    and a
    ret
    .assert $ == $5678

; room_vars byte 1 = 1 when the cells 0x4D, 0x5D and 0x6D all hold tile
; 0x2F, else 0.
func_15_5678:
    ld hl, room_vars + 1
    ld [hl], $00
    ld a, [room_tile_map + $4D]
    cp $2F
    ret nz
func_15_5683:
    ld a, [room_tile_map + $5D]
    cp $2F
    ret nz
    ld a, [room_tile_map + $6D]
    cp $2F
    ret nz
    ld [hl], $01
    ret
    .assert $ == $5692

; Six creatures 0x10 on random free cells, counted as enemies; the first
; record that is not free ends the run.
func_15_5692:
    ld e, $06
.next:
    call func_2e08
    ret nz
    ld [hl], $10
    inc l
    ld [hl], $01
    call func_15_56a4
    dec e
    jr nz, .next
    ret
    .assert $ == $56A4

; The class-80 record of page H to the centre of a random cell of rows 1-7,
; columns 3-10 whose collision byte is 0. Draws until it finds one; with no
; such cell in the room it draws nothing, and the record is free again and
; no longer counted (HL then changes too). A, BC and L change.
func_15_56a4:
    .inside $56A5           ; the call's operand
    call free_cell_draw
    and $07
    inc a
    cp $08
    jr z, func_15_56a4
    swap a
    ld b, a
    call func_041a
    .inside $56B5           ; the mask
    and $07
    add a, $03
    or b
    ld c, a
    ld b, high(room_collision_map)
    ld a, [bc]
    and a
    jr nz, func_15_56a4
    ld l, hittable_object + obj_y
    jp func_2077
    .assert $ == $56C5

; room_event_bits = 1 when every bit of the caller's angle is set in the
; first toggle_flags byte, else 0.
func_15_56c5:
    ld e, scripted_object + obj_angle
    ld a, [de]
    ld b, a
    ld a, [toggle_flags]
func_15_56cc:
    and b
func_15_56cd:
    cp b
    ld a, $00
    jr nz, .store
    inc a
.store:
    ld [room_event_bits], a
    ret
    .assert $ == $56D7

; A class-40 object 0x7C at the caller, its sub_id the caller's angle.
func_15_56d7:
    ld e, scripted_object + obj_angle
    ld a, [de]
    ld c, a
    ld b, $7C
    jp func_24b1
    .assert $ == $56E0

; Clear bit 6 of the flag bytes of rooms 0x93-0x95 of the current page.
func_15_56e0:
    call func_1956
    ld l, $93
    res 6, [hl]
    inc l
    res 6, [hl]
    inc l
    res 6, [hl]
    ret
    .assert $ == $56EE

; A class-C0 object on every cell holding tile 0x08, the highest first. The
; search runs on below the cell handled: one found in cell 0 takes it on into
; the collision map's page; after one in cell 1 it looks at cell 0 and ends
; (from cell 0 the search would wrap to the page's top and find cell 1 again
; for ever). The game's rooms have neither.
func_15_56ee:
    ld a, $08
    call func_15ba
    ret nz
    call func_15_5702
script_routines_tile08_next:
    ld a, $08
    call tile08_search_on
    ret nz
    call func_15_5702
func_15_5700:
    .inside $5701           ; the jump's operand
    jr script_routines_tile08_next
    .assert $ == $5702

; The object of the cell at HL (its low byte the cell): id 0x06, sub_id 1,
; counter2 0x30, at the cell's centre; none when no record is free. Returns
; HL - 1.
func_15_5702:
    push hl
func_15_5703:
    ld c, l
func_15_5704:
    .inside $5705           ; the call's operand
    call func_3ea7
    jr nz, script_routines_tile08_none
    ld [hl], $06
    inc l
    ld [hl], $01
func_15_570e:
    ld l, secondary_object + obj_counter2
    ld [hl], $30
    ld l, secondary_object + obj_y
    call func_2077
script_routines_tile08_none:
    pop hl
    dec hl
    ret
    .assert $ == $571A

; A palette fade with A as its parameter, then fixed masks over the 0xFF
; that the fade start wrote into all four. Kind 0x0B has no translation: its
; call and return point run in the interpreter. Nothing calls kind 0x0C.
script_routines_fade_0b:
    .inside $571B           ; inside the call, never entered
    call func_3183
    .inside $571E           ; the jump's operand
    jr script_routines_fade_masks
    .assert $ == $571F
script_routines_fade_0c:
    call func_31a9
script_routines_fade_masks:
    ld a, $FF
    ld [palette_fade_masks], a
    ld [palette_fade_masks + 2], a
func_15_572a:
    ld a, $01
    ld [palette_fade_masks + 1], a
    ld a, $FE
    ld [palette_fade_masks + 3], a
func_15_5734:
    ret
    .assert $ == $5735

    .org $7F6C
; A draw for func_15_56a4 while rows 1-7, columns 3-10 have a free cell;
; with none, out of func_15_56a4 at once, and the creature of page H is
; let go again, no longer counted: it has nowhere to stand. E kept, and H
; while a cell is free.
free_cell_draw:
    push hl
    ld hl, room_collision_map + $13
.row:
    ld b, 8
.cell:
    ld a, [hl+]
    and a
    jr z, .free
    dec b
    jr nz, .cell
    ld a, l
    add a, 8
    ld l, a
    cp $83
    jr c, .row
    pop hl
    pop af                  ; not back into func_15_56a4
    xor a
    ld l, hittable_object + obj_enabled
    ld [hl+], a
    ld [hl+], a             ; id
    ld [hl], a              ; sub_id
    jp func_249f
.free:
    pop hl
    jp func_041a
    .assert $ <= $7F90

    .org $7FB5
; The search for tile A on from HL down to cell 0 of its page. From cell 0
; itself it looks at that cell alone: below it lies the cell just handled.
tile08_search_on:
    inc l
    dec l
    jp nz, func_15be
    cp [hl]
    ret
    .assert $ <= $7FBC
