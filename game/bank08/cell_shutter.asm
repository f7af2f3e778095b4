; Id 0x1E, a shutter over one map cell, driven by the script its sub_id
; picks: the script puts it into state 2 (open) or 3 (close); each change
; shows the in-between picture for 6 frames, then the final tile, and the
; script goes on at once. Shutters of sub_id 4 and above keep count of the
; open ones in object_hold_counter.
    .include "shared_names.inc"
    .bank $08

    .org $4627
func_08_4627:
    call func_2697
    call func_268f
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_4639, func_08_4669, func_08_4674, func_08_46c6
    .assert $ == $4639

; y holds the cell at creation, x a parameter for the scripts' own tests.
func_08_4639:
    call func_239b
    ld l, scripted_object + obj_y
    ld a, [hl]
    ld l, scripted_object + obj_local_3e
    ld [hl], a
    inc l
    ld c, a
    ld e, scripted_object + obj_x
    ld a, [de]
    ld [hl], a              ; local_3f
    and 7
    push hl
    ld hl, $00F8            ; the bit masks
    rst $10
    ld a, [hl]
    pop hl
    dec l
    dec l
    ld [hl], a              ; local_3d
    ld l, scripted_object + obj_y
    call func_2077
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, shutter_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call shutter_count_if_open
    .assert $ == $4669
; The script, until it ends.
func_08_4669:
    call func_250c
    jp c, func_3ad9
    ld e, scripted_object + obj_sub_state
    xor a
    ld [de], a
    ret
    .assert $ == $4674

func_08_4674:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .open, .opened
    .assert $ == $4681
.open:
    call func_14b5
    jr nc, shutter_next
    .assert $ == $4686
; The first step of a change: the in-between picture (the closed tile's
; half slid in from its side) and the open tile in the tile map at once;
; the collision map keeps its value until the final tile.
shutter_change:
    ld a, $70
    call shutter_sound
    ld e, scripted_object + obj_angle
    ld a, [de]
    ld hl, shutter_tile_table
    rst $10
    ld a, [hl+]
    ldh [hram_temp + 5], a  ; open
    ld a, [hl]
    ldh [hram_temp + 4], a  ; closed
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    ldh [hram_temp + 2], a
    ldh a, [hram_temp + 4]
    and 3
    call func_3a7c
    ld h, d
    ld l, scripted_object + obj_sub_state
    ld [hl], 1
    inc l
    ld [hl], 6
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    ld l, a
    ld h, high(room_tile_map)
    ldh a, [hram_temp + 5]
    ld [hl], a
    ret
    .assert $ == $46B6
func_08_4674.opened:
    call func_2387
    ret nz
    call shutter_count_open
    ld hl, shutter_tile_table
    jr shutter_final
    .assert $ <= $46C6

    .org $46C6
func_08_46c6:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .close, .closed
    .assert $ == $46CE
.close:
    call func_14b5
    jr c, shutter_next
    jr shutter_change
    .assert $ == $46D5
; A character in the cell is pushed out by a player state.
.closed:
    call func_2387
    ret nz
    call shutter_push_character
    call shutter_count_closed
    ld hl, shutter_tile_table + 1
; The final tile of the row (HL: its open or closed column) at the cell.
shutter_final:
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    ld c, a
    ld e, scripted_object + obj_angle
    ld a, [de]
    rst $10
    ld a, [hl]
    call func_3a52
    ld a, $70
    call shutter_sound
; Back to the script in the same frame.
shutter_next:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    inc l
    ld [hl], 0
    jp func_08_4669
    .assert $ <= $46FF

    .org $46FF
shutter_push_character:
    ld a, [first_character_record + obj_y]
    and $F0
    ld b, a
    ld a, [first_character_record + obj_x]
    swap a
    and $0F
    or b
    ld b, a
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    cp b
    ret nz
    ld a, 2
    ld [screen_exit_delay], a
    jp func_2a2a
    .assert $ == $471B

; An open cell at set-up counts as an open shutter.
shutter_count_if_open:
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    ret nz
    .assert $ == $4724
shutter_count_open:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 4
    ret c
    ld hl, object_hold_counter
    inc [hl]
    ret
    .assert $ == $472F
; Never below 0; bit 7 goes with the last one.
shutter_count_closed:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 4
    ret c
    ld hl, object_hold_counter
    ld a, [hl]
    and a
    ret z
    dec a
    ld [hl], a
    and $7F
    ret nz
    res 7, [hl]
    ret
    .assert $ == $4743

; Sound A, only while the record is on the screen.
shutter_sound:
    ldh [hram_temp + 1], a
    call func_2142
    ret nc
    ldh a, [hram_temp + 1]
    jp func_0c74
    .assert $ == $474E

; By angle / 2: the open tile, then the closed tile (its low two bits the
; side its picture slides in from).
shutter_tile_table:
    .db $A0, $70, $A0, $71, $A0, $72, $A0, $73, $A0, $74, $A0, $75
    .db $A0, $76, $A0, $77, $A0, $78, $A0, $79, $A0, $7A, $A0, $7B
    .assert $ == $4766
body_08_4766:
    .db $5E, $7C, $5D, $7D, $5E, $7E, $5D, $7F

; The script of each sub_id (bank 0x0B).
shutter_script_table:
    .dw $469F, $45D8, $45D8, $45D8, $46A2, $46A9, $46B0, $46B7
    .dw $46E7, $46F1, $46FB, $4705, $472B, $4732, $4739, $4740
    .dw $474E, $4755, $475C, $4763, $477F, $4788
    .assert $ == $479A
