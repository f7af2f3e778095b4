; Stand-ins for the update of the two characters: neither moves. Parking
; the second character stores its id, group, room and position; the
; re-initialisation of the character records changes nothing.
    .include "shared_names.inc"
    .bank 5

    .org $4000
; The frame's update of the records D100 and D000.
func_05_4000:
    ret

    .org $40F1
; The second character's step while it is the controlled one.
func_05_40f1:
    ret

    .org $45F5
; The character records set up again around the record of page D.
func_05_45f5:
    ret

    .org $4641
; parked_object = id of D100, map group, room; parked_object_position = its
; y, x.
func_05_4641:
    ld a, [second_character_record + obj_id]
    ld [parked_object], a
    ld a, [map_group]
    ld [parked_object + 1], a
    ld a, [room_index]
    ld [parked_object + 2], a
    ld a, [second_character_record + obj_y]
    ld [parked_object_position], a
    ld a, [second_character_record + obj_x]
    ld [parked_object_position + 1], a
    ret
    .assert $ <= $4665
