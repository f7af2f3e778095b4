; Id 0x31 sub_id 2, an unseen controller: while no other unique record is
; registered it picks one of four (room, cell) pairs, survives room
; changes, and makes an id-0x60 object at the cell's centre on every entry
; of that room. It goes when another room is entered with item 0x45 owned
; (setting game flag 0x0E, which keeps later ones away) or below room 0x60.
    .include "shared_names.inc"
    .bank $08

; No translation here: the interpreter runs up to the RST 00.
    .org $629A
spawn_controller:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_62a2, func_08_62db
    .assert $ == $62A2

func_08_62a2:
    call func_239b
    ld a, $0E
    call func_30c7
    jp nz, func_3ad9
    ld a, [unique_object_page]
    and a
    jp nz, func_3ad9
    ld a, d
    ld [unique_object_page], a
    call func_1e4b
    call func_041a
    and 3
    add a, a
    ld hl, spawn_choices
    rst $10
    ld a, [hl+]
    ld e, scripted_object + obj_local_30
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    inc e
    ld a, $FF               ; no room seen yet
    ld [de], a
    ret
    .assert $ <= $62D3

; (room index, cell) by the random number.
    .org $62D3
spawn_choices:
    .db $65, $57, $66, $56, $75, $27, $76, $24
    .assert $ == $62DB

; Only a change of room counts; a full record list loses that visit's
; object.
func_08_62db:
    ld a, [room_index]
    ld h, d
    ld l, scripted_object + obj_local_32
    cp [hl]
    ret z
    ld [hl], a
    ld l, scripted_object + obj_local_30
    cp [hl]
    jr nz, .elsewhere
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], $45
    ld l, scripted_object + obj_y
    ld e, scripted_object + obj_local_31
    ld a, [de]
    jp func_2076
.elsewhere:
    ld b, a
    ld a, $45
    call func_1717
    jr nc, .not_owned
    ld a, $0E
    call func_30cd
    jr .leave
.not_owned:
    ld a, b
    cp $60
    ret nc
.leave:
    xor a
    .inside $6310
    ld [unique_object_page], a
    jp func_3ad9
    .assert $ <= $6316
