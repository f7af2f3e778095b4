; Id 0x6F: sub_id 0 a prize the character lifts and holds up, once per room
; and never while item 0x49 is owned; sub_id 1 a figure its script drives.
    .include "shared_names.inc"
    .bank $09

    .org $4340
func_09_4340:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw lift_prize_object, script_figure_object
    .assert $ == $4348

lift_prize_object:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, .lying, lift_prize_lifted
    .assert $ == $4352
.set_up:
    call func_239b
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    ld a, $49
    call func_1717
    jp c, func_3ad9
    ld a, 4
    call func_248d
    call func_15e9
    jp func_1e27
; Its cell stays floor under it, and the lifting code may pick it.
.lying:
    call func_1432
    ld [hl], 0
    call func_261d
    jp func_2b75
    .assert $ <= $437C

    .org $437C
; The lifting code puts it here at sub_state 0; letting go of it writes
; sub_state 3, which ends it without the prize.
lift_prize_lifted:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .lifted, .held, .done, .done
    .assert $ == $4388
.lifted:
    ld a, 1
    ld [de], a
    ld a, $1C
    ld [freeze_flags], a
    xor a
    ld [carried_object], a
    call func_25cb
    call func_1e1e
    call func_2054
    ld c, a
    ld a, $E1
    jp func_3a52
.held:
    ld a, [carry_state]
    cp $83
    ret nz
    ld a, [player_defeated]
    and a
    ret nz
    ld a, $81
    ld [freeze_flags], a
    ld [cutscene_active], a
    call func_2b8a
    ld e, scripted_object + obj_sub_state
    ld a, 2
    ld [de], a
    call func_1956
    set 5, [hl]
    ld a, 4
    ld [player_state_request], a
    ld a, 1
    ld [player_state_request_args], a
    ld bc, $003C
    call func_184b
    ld a, $49
    jp func_16eb
.done:
    call func_1832
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    call func_1108
    jp func_3ad9
    .assert $ == $43E8

; States 2 and 3 come from the script alone: double-speed animation and
; hidden; the script runs on in every state.
script_figure_object:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .start, .run, .fast, .hidden
    .assert $ == $43F4
.start:
    call func_239b
    ld hl, $4989            ; 0B:4989
    call func_24fe
    call func_15e9
    xor a
    call func_25cb
    jp func_1e27
.fast:
    call func_25b8
.run:
    call func_25b8
.script:
    jp func_250c
.hidden:
    call func_1e39
    jr .script
    .assert $ <= $4416
