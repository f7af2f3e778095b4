; Id 0x9C, the object that catches the controlled character stepping onto
; it, sinks it in step by step by its animation's cues and ejects it with
; the leap; or, claimed by its bank-0x08 partner through object_pair_state,
; presses the partner and publishes the depth there.
    .include "shared_names.inc"
    .bank $0A

rider equ first_character_record

    .org $5BEC
func_0a_5bec:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, .waiting, catch_touched, catch_holding, catch_finishing, catch_claimed, catch_pressing, catch_finishing
    .assert $ == $5C00
.setup:
    call func_239b          ; state 1
    ld a, [area_variant]
    and a
    jp nz, func_3ad9
    ld a, 6
    call func_248d
    call func_15e9
    call func_1e30          ; draw_flags 0x83
; The partner's claim comes before a touch.
.waiting:
    ld a, [object_pair_state]
    and a
    jr z, .free
    ld a, 5
    jr .wobble
.free:
    ld a, [mount_state]
    and a
    ret nz
    ld a, [controlled_object_page]
    rra
    ret c                   ; the record at 0xD100 is controlled
    call func_1c07
    ret nc
    ld a, 2
    ld [object_pair_state], a
.wobble:
    ld e, scripted_object + obj_state
    ld [de], a
    ld a, 1
    jp func_25cb            ; the wobble
    .assert $ == $5C3A

; At the wobble's end: caught if still there and free to act.
catch_touched:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    ld a, [controlled_object_page]
    cp high(rider)
    jp nz, catch_rest
    call func_1cde
    jp nc, catch_rest
    call func_1c07
    jp nc, catch_rest
    call func_239b          ; state 3
    call func_2b57
    call func_2b8a
    call func_2af0
    ld a, $83
    ld [freeze_flags], a
    ld [mount_state], a
    call func_29f4
    call func_26ac
    ld e, scripted_object + obj_anim_param
    xor a
    call func_0a_5cf2       ; row 0
    ld e, scripted_object + obj_x
    ld a, [de]
    ld [rider + obj_x], a
    xor a
    ld [rider + obj_z], a
    ld a, $52
    call func_0c74
    ld a, 2
    jp func_25cb            ; the sinking
    .assert $ <= $5C8C

    .org $5C8C
; Each cue places the character once; 0xFF ejects it.
catch_holding:
    ld a, $10
    ld [player_state_request_args], a
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    jr z, .release
    dec a
    ret z
    inc a
    jp func_0a_5cf2         ; row = the cue + 1
.release:
    ld a, 6
    call func_0a_5cf2       ; 16 pixels above this record
    xor a
    ld [freeze_flags], a
    call func_239b          ; state 4
    ld a, 6
    ld [player_state_request], a
    jp func_1e30            ; draw_flags 0x83
    .assert $ <= $5CB6

    .org $5CB6
catch_finishing:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    ret nz
    jr catch_rest
    .assert $ == $5CC0

catch_claimed:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    ld a, $52
    call func_0c74
    call func_239b          ; state 6
    ld a, 2
    jp func_25cb
    .assert $ == $5CD5

; The partner's height is the cue, every frame.
catch_pressing:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    jr z, .let_go
    dec a
    ld [object_pair_state], a
    cp 2
    ret c
    jp func_1e27            ; draw_flags 0x82
.let_go:
    ld [de], a
    ld [object_pair_state], a
    call func_239b          ; state 7
    .inside $5CF1
    jp func_1e30            ; draw_flags 0x83
    .assert $ == $5CF2

; Row A: the character's y = this y + the offset; this priority.
func_0a_5cf2:
    ld hl, catch_placements
    rst $18
    xor a
    ld [de], a
    ld e, scripted_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [rider + obj_y], a
    inc hl
    ld e, scripted_object + obj_draw_flags
    ld a, [de]
    and $F0
    or [hl]
    ld [de], a
    ret
    .assert $ == $5D08

; Y offset and draw priority by row.
catch_placements:
    .db $F9, $03, $F9, $03, $F8, $03, $F9, $01, $FA, $01, $FF, $01, $F0, $01, $00, $01
    .assert $ == $5D18

catch_rest:
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    xor a
    ld [object_pair_state], a
    ld e, scripted_object + obj_enabled
    ld a, [de]
    res 7, a
    ld [de], a
    .inside $5D28
    call func_1e30          ; draw_flags 0x83
    xor a
    .assert $ == $5D2B
    jp func_25cb            ; at rest
    .assert $ == $5D2E
