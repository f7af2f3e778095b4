; The temporary floor tile (id 0x2E): made on a free floor cell near the
; player, it makes that cell's room_tile_map entry 0xF3 for 90 frames while
; its picture is open, then puts the old byte back and goes. Only the tile
; map changes: not the collision map, the tile-change ring or the
; background. The status is not looked at.
    .include "shared_names.inc"

    .bank $10

    .org $6822
func_10_6822:
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    jr z, .setup
    ; The animation's events: 1 marks the cell, 2-0x7F restores it,
    ; 0x80 and up end the record.
    ld l, secondary_object + obj_anim_param
    ld a, [hl]
    and a
    jr z, .advance
    bit 7, a
    jr nz, .delete
    .assert $ == $6833
    call func_10_6853
.advance:
    jp func_28bf
.delete:
    jp func_3eba
; A cell already marked (another record is open there) or not free ends
; the record silently. The animation waits for the next run.
.setup:
    inc [hl]
    call func_1432
    cp $F3
    jr z, .delete
    dec h
    ld a, [hl]
    and a
    jr nz, .delete
    ld a, $98
    call func_0c74
    jp func_1e30
    .assert $ == $6851

; A = the event (1-0x7F), HL = anim_param. The restore writes the saved
; byte back whatever the cell holds by then.
    .org $6853
func_10_6853:
    ld [hl], 0
    dec a
    push af
    call floor_cell
    ld e, secondary_object + obj_local_30
    pop af
    jr nz, .restore
    ld a, [hl]
    ld [de], a
    ld a, $F3
    .db $FE                 ; cp n: steps over the load below
.restore:
    ld a, [de]
    ld [hl], a
    ret
    .assert $ == $6867

; The cell under the record, HL = its room_tile_map byte. A cell from 0xB0
; (the maker's spot near a character at the room's edge wraps or runs past
; the map) is no map's: neither marked nor restored, and the animation goes
; on. In free room past the bank's last routine.
    .org $7D30
floor_cell:
    call func_1432
    ld a, l
    cp $B0
    ret c
    pop hl
    pop af
    ret
    .assert $ <= $7D40
