; The hidden marker (id 0xE1) and the offer talker (id 0xE7).
;
; The marker stays unseen until the room tile under it is 0xE6 (in map
; group 0; in the other groups it shows at once); sub_id 0 marks bit 3 of a
; room's flag byte when it shows. The talker runs the shared offer script
; 0B:5779 with offer 0.
    .include "shared_names.inc"
    .bank $15

    .org $6DDC
func_15_6ddc:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, .hidden, func_25b8
    .assert $ == $6DE6
.set_up:
    ld h, d
    ld l, e
    inc [hl]
    call func_15e9
    call func_26ac
    .assert $ == $6DEF
.hidden:
    ld a, [map_group]
    and a
    jr nz, .show
    call func_1432
    cp $E6
    ret nz
.show:
    call func_15_6e06
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 2
    jp func_1e30
    .assert $ == $6E06

; Groups 0 and 1 mark the current room; group 3 marks room 0x04 (from room
; 0xA8) or room 0xF7 of group 0's page; the other groups nothing.
func_15_6e06:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ret nz
    call func_1956
    ld a, [map_group]
    cp 2
    jr c, .mark
    cp 3
    ret nz
    ld a, [room_index]
    cp $A8
    ld hl, room_flags + $04
    jr z, .mark
    ld l, low(room_flags + $F7)
.mark:
    set 3, [hl]
    ret
    .assert $ <= $6E28

    .org $7166
func_15_7166:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, .running
    .assert $ == $716E
.set_up:
    ld h, d
    ld l, e
    inc [hl]
    call func_15e9
    ld a, $36
    call func_24f5
    ld e, scripted_object + obj_local_3e
    ld a, 0                     ; offer 0
    ld [de], a
    ld hl, $5779                ; 0B:5779, the shared offer script
    call func_24fe
    ld a, 2
    call func_25cb
    .assert $ == $7189
.running:
    call func_250c
    jp func_2646
    .assert $ == $718F
