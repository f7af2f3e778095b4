; Three records that only show graphics for others: the decoration of id
; 0xB7, the held attachment of id 0xC0 beside a class-0x00 record of id
; 0x11, and the animation companion of id 0x8E of an id-0x2E record.
    .include "shared_names.inc"
    .bank $0A

    .org $4B24
; Id 0xB7: its animation and nothing else.
func_0a_4b24:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, func_25b8   ; the whole of state 1
.setup:
    call func_239b          ; state 1
    call func_15e9
    .assert $ == $4B32
    jp func_1e27            ; draw_flags 0x82
    .assert $ == $4B35

; Id 0xC0: beside the class-0x00 record on its related_object page, on
; the side that record faces; gone when that record is no longer id 0x11.
func_0a_4b35:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, .follow
.setup:
    call func_239b
    call func_15e9
    .assert $ == $4B43
    jp func_1e15            ; draw_flags 0x80
    .assert $ == $4B46
.follow:
    call func_25b8
    ld a, player_object + obj_id
    call func_211e          ; H = the linked page
    ld l, player_object + obj_id
    ld a, [hl]
    cp $11
    jp nz, func_3ad9
    ld l, player_object + obj_direction
    ld a, [hl]
    ld b, a
    ld e, scripted_object + obj_direction
    ld a, [de]
    cp b
    jr z, .place            ; the table and the animation only on a turn
    ld a, b
    ld [de], a
    push hl
    ld hl, attachment_draw_flags
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_draw_flags
    ld [de], a
    ld a, b
    call func_25cb          ; animation = the direction
    pop hl
.place:
    ld a, [hl]
    push hl
    ld hl, attachment_x_offsets
    rst $10
    ld c, [hl]
    pop hl
    ld b, 0
    jp func_2232            ; its y and z, x + the offset
    .assert $ <= $4B81

    .org $4B81

; By the linked record's direction (up, right, down, left).
attachment_draw_flags:
    .db $83, $83, $80, $83
attachment_x_offsets:
    .db $00, $05, $00, $FB
    .assert $ == $4B89

    .org $4F29
; Id 0x8E: restarts its animation when its maker sets its local_36, and
; is seen only while the animation entry's parameter is 0.
func_0a_4f29:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, .run
.setup:
    call func_239b
    call func_15e9
    .assert $ == $4F37
    jp func_1e1e            ; draw_flags 0x81
    .assert $ == $4F3A
.run:
    call func_25b8
    ld a, scripted_object + obj_local_36
    call func_211e          ; H = the maker's page
    ld l, scripted_object + obj_local_36
    ld a, [hl]
    and a
    jr z, .show
    xor a
    ld [hl], a
    call func_25cb          ; animation 0 again
.show:
    call func_1e42          ; visible
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    .assert $ == $4F55
    jp func_1e39            ; hidden while the parameter is not 0
    .assert $ == $4F58
