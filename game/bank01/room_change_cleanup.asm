; Room changes: the sweep that deletes the objects marked as left over from
; the room being left, the chime on entering a room of a section whose
; chime is earned, and the fall through a hole to the floor below.
    .include "shared_names.inc"
    .bank 1

    .org $49A4
; Every record whose enabled bits 1-0 read 10 is cleared, class by class;
; the item-use records of pages D2-D5 are not looked at. DE is kept.
func_01_49a4:
    call func_01_49be
    call func_01_49c5
    call func_01_49cc
    call func_01_49b7
    ld hl, first_character_record
    ld c, high(item_use_records)
    jr func_01_49cc.record

func_01_49b7:
    ld hl, player_side_records
    ld c, high(object_records_end)
    jr func_01_49cc.record

func_01_49be:
    ld hl, object_records + scripted_object
    ld c, high(object_records_end)
    jr func_01_49cc.record

func_01_49c5:
    ld hl, object_records + hittable_object
    ld c, high(object_records_end)
    jr func_01_49cc.record

func_01_49cc:
    ld hl, object_records + secondary_object
    ld c, high(object_records_end)
.record:
    ld a, [hl]
    and 3
    cp 2
    jr nz, .next
    ld b, object_record_size
    push hl
    call func_044b
    pop hl
.next:
    inc h
    ld a, h
    cp c
    jr nz, .record
    ret
    .assert $ == $49E5

; Sound 0xA2 on entering a room of a kind that chimes, in a section whose
; bit of the second section bit set is set, unless the room's flag byte has
; bit 5. BC and DE are kept.
func_01_49e5:
    ld a, [cutscene_active]
    and a
    ret nz
    ld a, [room_section]
    cp $FF
    ret z
    ld hl, section_item_flags + 2   ; the second bit set, a bit per section
    call func_0205          ; NZ when the section's bit is set
    ret z
    call func_1956          ; the room's flag byte
    bit 5, a
    ret nz
    ld a, [map_group]
    cp 6
    jr nz, .kind
    ld a, [room_index]
    cp $8B
    jr z, .chime
.kind:
    ld a, [section_room_byte]
    and $70
    cp $30
    jr z, .chime
    cp $10
    ret nz
.chime:
    ld a, $A2
    jp func_0c74
    .assert $ == $4A1C

    .org $4A6D
; A fall through a hole: the room one floor down at the same grid cell,
; entered at the cell the record on page D stood on.
func_01_4a6d:
    ld a, [section_floor]
    dec a
    ld [section_floor], a
    call func_2d65          ; the room on that floor
    ld [warp_dest_room], a
    call func_2054          ; the record's cell
    ld [warp_dest_position], a
    ld a, [map_group]
    or $80                  ; the destination is given whole
    ld [warp_dest_group], a
    ld a, 5
    ld [warp_transition], a
    ld a, 3                 ; after a fade-out, the full reload
    ld [warp_pending], a
    ret
    .assert $ == $4A93
