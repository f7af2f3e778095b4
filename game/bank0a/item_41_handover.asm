; Id 0x94, the hand-over of item 0x41: once the controlled character's
; knock-back is over the object leaps from it toward y 0x38, x 0x50, the
; second character is steered onto it, and it is shown above the
; controlled character while item 0x41 gets the value 2. State 3 has no
; translation: the interpreter runs it up to the call of func_2232.
    .include "shared_names.inc"
    .bank $0A

rider equ first_character_record
second equ second_character_record

    .org $5346
func_0a_5346:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .waiting, .leap, .fetching, func_0a_53cc, handover_closing
    .assert $ == $5354
.waiting:
    ld a, 1
    ld [cutscene_active], a
    ld hl, rider + obj_knockback_counter
    ld a, [hl]
    and a
    ret nz
    call func_222f          ; at the controlled character
    call func_239b          ; state 1
    ld bc, $3850
    call func_1e62
    and $1C                 ; one of eight directions
    ld e, scripted_object + obj_angle
    ld [de], a
    ld bc, $FF00
    call func_2358
    ld l, scripted_object + obj_speed
    ld [hl], $28
    call func_15e9
    ld a, [rider + obj_draw_flags]
    ld e, scripted_object + obj_draw_flags
    ld [de], a
    ld a, $57
    jp func_0c74
    .assert $ == $5388
.leap:
    ld c, $20
    call func_1f04
    jp nz, func_1fdb
    jp func_239b            ; state 2
    .assert $ == $5393
; Only an exact arrival, with bit 5 of the event flags, ends the steering.
.fetching:
    ld hl, second + obj_y
    ld b, [hl]
    ld l, low(second + obj_x)
    ld c, [hl]
    ld a, [character_event_flags]
    bit 5, a
    jr z, .steer
    ld e, scripted_object + obj_y
    ld a, [de]
    cp b
    jr nz, .steer
    ld e, scripted_object + obj_x
    ld a, [de]
    cp c
    jr nz, .steer
    ld a, $FF
    ld [second + obj_angle], a
    call func_239b          ; state 3
    call func_1e39
    ld a, $5E
    call func_0c74
    ld bc, $070A
    jp func_184b
.steer:
    call func_1e62
    xor $10                 ; from the second character toward this one
    ld [second + obj_angle], a
    ret
    .assert $ == $53CC

func_0a_53cc:
    ld a, 4
    ld [player_state_request], a
    ld a, 1
    ld [player_state_request_args], a
    ld hl, rider + obj_y
    ld bc, $F200
    .inside $53DB
    call func_2232          ; 14 pixels above it
    .assert $ == $53DF
    call func_239b          ; state 4
    ld l, scripted_object + obj_counter
    ld [hl], $40
    ld l, scripted_object + obj_attributes_base
    ld a, [hl]
    and $F8
    ld [hl+], a
    ld [hl+], a
    ld a, [hl]
    add a, 2
    ld [hl], a              ; tile_base
    ld a, 3
    call func_25cb
    ld a, [rider + obj_draw_flags]
    ld e, scripted_object + obj_draw_flags
    ld [de], a
    ld bc, $005C
    .inside $5400, $5401
    call func_184b
    ld a, $41
    ld c, 2
    call func_16eb          ; item 0x41, value 2
    ld a, $4C
    jp func_0c74
    .assert $ == $540E

handover_closing:
    call func_2387
    ret nz
    xor a
    ld [text_box_open], a
    ld [freeze_flags], a
    ld a, 2
    ld [second + obj_sub_state], a
    jp func_3ad9
    .assert $ <= $5421
