; The destination choice (subscreen kind 5): the map of the last recorded
; place with a cursor that jumps between the visited places of the
; destination table; A or Start ask to travel there, B whether to go on.
    .include "shared_names.inc"
    .bank 2

    .org $5E0C
; The state, once per frame.
func_02_5e0c:
    ld a, [map_subscreen_state]
    rst $00
    .dw func_02_5e18
    .dw func_02_5e28
    .dw func_02_5e6c
    .dw func_02_5ea6
    .assert $ == $5E18

; State 0: the map's set-up, then the first visited place.
func_02_5e18:
    call func_02_5ee3
    ld a, $FF
    ld [map_destination_slot], a
    ld a, 1
    ld [map_destination_mode], a
    jp func_02_5eb7
    .assert $ == $5E28

; State 1: B asks whether to go on, A or Start whether to travel; else the
; d-pad steps between the places. Nothing but the pictures while a fade runs.
func_02_5e28:
    ld a, [palette_fade_kind]
    and a
    jr nz, .pictures
    ld a, [joypad_pressed]
    bit 1, a
    jr z, .not_b
    call func_02_609b       ; the text box's place
    ld bc, $0301
    ld a, 3
    jr .open
.not_b:
    and $09
    jr z, .move
    call func_02_609b       ; C = the place text
    ld a, c
    ld [text_entry_slots + 2], a
    ld bc, $0300
    ld a, 2
.open:
    ld [map_subscreen_state], a
    jp func_184b
.move:
    ld hl, destination_steps
    call func_02_582f
    jr nc, .pictures
    call func_02_5eb7
    ld a, $84
    call nz, func_0c74
.pictures:
    jp func_02_612d         ; the place pictures
    .assert $ <= $5E68

    .org $5E68
; Right, Left, Up, Down.
destination_steps:
    .db $01, $FF, $FF, $01
    .assert $ == $5E6C

; State 2: after the travel question; the first answer asks for the room
; change and ends the subscreen at once.
func_02_5e6c:
    call func_1832
    ld a, [text_box_params + 1]
    and a
    jr z, .travel
.back:
    ld a, 1
    ld [map_subscreen_state], a
    ret
.travel:
    ld [subscreen_kind], a
    ld a, [map_group]
    or $80
    ld [warp_dest_group], a
    ld a, [map_destination_slot]
    call func_02_65f6
    ld a, [hl+]
    ld [warp_dest_room], a
    ld a, [hl]
    ld [warp_dest_position], a
    ld a, 5
    ld [warp_transition], a
    ld a, 3
    ld [warp_pending], a
    call func_0c89
    jp func_3144
    .assert $ <= $5EA6

    .org $5EA6
; State 3: after the question whether to go on; any answer but the first
; closes the subscreen and drops the room change.
func_02_5ea6:
    call func_1832
    ld a, [text_box_params + 1]
    and a
    jr z, func_02_5e6c.back
.close:
    ld a, $FF
    ld [warp_pending], a
    jp func_02_4f7b
    .assert $ == $5EB7

; A = step: the next slot that way holding a visited room, its room under
; the cursor. Z when the slot is the one before. Once round all eight
; without one, the screen closes as after the second answer.
func_02_5eb7:
    ld b, a
    ld a, [map_destination_slot]
    ld e, a
    ld d, a
.next:
    ld a, d
    add a, b
    and 7
    ld d, a
    call func_02_65f6
    ld a, [hl]
    and a                   ; an empty record: Z, not asked
    call nz, func_02_6560
    jp z, destination_search_passed
    ld a, [hl]
    ld [map_cursor_cell], a
    ld a, d
    ld [map_destination_slot], a
    cp e
    ret
    .assert $ <= $5ED8

; The bound of the slot search, which has no room left in its own: in the
; free room at the end of the bank. The slot it started from (its low three
; bits, 7 for the 0xFF of the set-up) is the last one asked.
    .org $7FD0
destination_search_passed:
    ld a, d
    xor e
    and 7
    jp nz, func_02_5eb7.next
    jp func_02_5ea6.close
    .assert $ <= $7FE0

    .org $6C4F
; The places: [room of map group 0, its cell][arrival y << 4 | x][picture].
map_destination_table:
    .db $10, $34, $18
    .db $5F, $43, $18
    .db $67, $23, $16
    .db $72, $44, $17
    .db $9E, $45, $19
    .db $F8, $33, $15
    .db $00, $00, $00
    .db $00, $00, $00
    .assert $ == $6C67
