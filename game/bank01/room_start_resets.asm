; What play forgets when it enters a room: the controlled character's state
; block after a load, the room-play block when play moves to a neighbouring
; room, and the sweep that marks the live objects of the room being left
; (enabled bits 1-0 from 1 to 2) so that the room change deletes them.
    .include "shared_names.inc"
    .bank 1

    .org $493C
; After a load: CC77-CCFE cleared, the first character controlled unless
; the second is, the camera on it, the player-side records gone.
func_01_493c:
    ld hl, player_airborne
    ld b, $88               ; CC77-CCFE
    call func_044b
    ld hl, controlled_object_page
    ld a, [hl]
    cp high(second_character_record)
    jr z, .camera
    ld [hl], high(first_character_record)
.camera:
    call func_12ae
    call func_3566          ; the player-side records
    jr func_01_4956.marked
    .assert $ == $4956

; Into a neighbouring room: CCA4-CCF6 cleared.
func_01_4956:
    ld hl, freeze_flags
    ld b, $53               ; CCA4-CCF6
    call func_044b
.marked:
    ld a, $FF
    ld [marked_cell], a
    ret
    .assert $ == $4964

; Every class but the item-use records of pages D2-D5, the scripted ones
; first and the two characters last.
func_01_4964:
    call func_01_497e
    call func_01_4985
    call func_01_498c
    call func_01_4977
    ld hl, first_character_record
    ld c, high(item_use_records)
    jr func_01_498c.record

func_01_4977:
    ld hl, player_side_records
    ld c, high(object_records_end)
    jr func_01_498c.record

func_01_497e:
    ld hl, object_records + scripted_object
    ld c, high(object_records_end)
    jr func_01_498c.record

func_01_4985:
    ld hl, object_records + hittable_object
    ld c, high(object_records_end)
    jr func_01_498c.record

func_01_498c:
    ld hl, object_records + secondary_object
    ld c, high(object_records_end)
; A record of this room (bits 1-0 of enabled 01) is marked left over (10).
.record:
    ld a, [hl]
    and 3
    cp 1
    jr nz, .next
    ld a, [hl]
    and $FC
    or 2
    ld [hl], a
.next:
    inc h
    ld a, h
    cp c
    jr nz, .record
    ret
    .assert $ == $49A4
