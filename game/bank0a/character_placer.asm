; Id 0xA8: a one-frame object of the scene lists that puts a character in
; its place: the second character as one of its kinds, or the controlled
; character in its normal form, in a scripted sequence, or driven by one
; of the two recorded input lists that follow.
    .include "shared_names.inc"
    .bank $0A

    .org $67E7
func_0a_67e7:
    call placer_sub_id      ; A = sub_id, E on it
    and $0F
    rst $00
    .dw .second, .second, .second, .second, .controlled
; The second character's kind is 0x0F + the action, its sub_id the high
; nibble.
.second:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, second_character_record
    ld [hl], 1
    inc l
    and $0F
    add a, $0F
    ld [hl+], a
    ld a, [de]
    swap a
    and $0F
    ld [hl], a
    call func_21fd          ; our y, x and z
    jp func_3ad9
    .assert $ == $6811
.controlled:
    ld hl, first_character_record
    ld [hl], 3
    call func_21fd
    .assert $ == $6819
    call func_0a_681f
    jp func_3ad9
    .assert $ == $681F

; The controlled character's form by the high nibble of sub_id.
func_0a_681f:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    swap a
    and $0F
    rst $00
    .dw .walk_down, .sequence, .sequence, .sequence, .sequence, .turns
.sequence:
    ld a, [de]              ; E still on sub_id
    swap a
    and $0F
    add a, 2
    ld hl, first_character_record + obj_sub_id
    ld [hl-], a
    ld [hl], 8              ; the scripted-sequence form
    ret
.walk_down:
    ld a, $0A
    ld hl, playback_list_walk_down
    jr .play
.turns:
    ld a, d
    ld [controlled_object_page], a
    ld a, $3D
    ld [equipped_item], a
    ld hl, item_list
    xor a
    ld [hl+], a
    ld [hl], a
    ld a, $0A
    ld hl, playback_list_turns
.play:
    push de
    call func_2964
    pop de
    xor a
    ld [freeze_flags], a
    ld [first_character_record + obj_id], a
    ret
    .assert $ <= $6869

    .org $6869
; Recorded input: frames (bit 15 = the end), then the buttons as
; joypad_held has them.
playback_list_walk_down:
    .db $3C, $00, $00       ; 60 frames nothing
    .db $20, $00, $80       ; 32 frames Down
    .db $30, $00, $00       ; 48 frames nothing
    .db $FF, $FF
    .assert $ == $6874
playback_list_turns:
    .db $7C, $00, $00       ; 124 frames nothing
    .db $01, $00, $20       ; Left
    .db $2E, $00, $00
    .db $01, $00, $80       ; Down
    .db $2E, $00, $00
    .db $01, $00, $10       ; Right
    .db $2E, $00, $00
    .db $01, $00, $40       ; Up
    .db $2E, $00, $00
    .db $01, $00, $20       ; Left
    .db $2E, $00, $00
    .db $01, $00, $80       ; Down
    .db $68, $00, $00       ; 104 frames nothing
    .db $01, $00, $40       ; Up
    .db $38, $00, $00       ; 56 frames nothing
    .db $01, $00, $10       ; Right
    .db $D0, $01, $00       ; 464 frames nothing
    .db $01, $00, $20       ; Left
    .db $A0, $00, $00       ; 160 frames nothing
    .db $01, $00, $01       ; A
    .db $30, $00, $00       ; 48 frames nothing
    .db $FF, $FF
    .assert $ == $68B5

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .org $7C40
; A = sub_id for the jump on the action; an action past 4, or action 4 with
; a form past 5 (no scene list makes either), places nothing and the record
; goes at once, instead of jumping past a table.
placer_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $0F
    cp 4
    ld a, [de]
    ret c                   ; the second character
    jr nz, .none
    cp $60
    ret c                   ; forms 0-5 of the controlled character
.none:
    pop hl                  ; not back to the jump
    jp func_3ad9
    .assert $ <= $7C60
