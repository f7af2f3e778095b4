; Id 0xB5: a one-time event of a room, marked by bit 6 of its flag byte:
; the respawn point saved, eight sparkles that close in on a point, then
; the screen blinks white, the controlled character shows and is asked to
; stand, the palettes fade back in, and the freeze is lifted.
    .include "shared_names.inc"
    .bank $0A

    .org $7329
func_0a_7329:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call func_239b          ; state 1
    call func_1956          ; HL = the room's flag byte
    bit 6, a
    jp nz, func_3ad9        ; it has been
    set 6, [hl]
    call func_10ce
    ld a, 9
    ld [progress_stage], a
    xor a
    ld [text_box_open], a
    ld a, $78
    ld e, scripted_object + obj_counter
    ld [de], a
    ld bc, $5878            ; towards y 0x58, x 0x78, for 0x78 frames
    jp func_291f
.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .wait, .blink, .fade
.wait:
    call func_2387
    ret nz
    ld [hl], 8
    xor a
    ld [screen_state], a
    dec a
    ld [blink_parity], a    ; the first step always changes the palettes
    jp func_23a0            ; sub_state 1
; In the blink's 9th frame the character shows and is asked to stand.
.blink:
    ld h, d
    ld l, scripted_object + obj_counter
    ld a, [hl]
    and a
    jr nz, .count
    call func_29f4          ; player state 8
    ld hl, first_character_record + obj_draw_flags
    set 7, [hl]
    ld h, d
    ld l, scripted_object + obj_counter
.count:
    dec [hl]
    ld hl, screen_state
    ld b, 1
    call func_2cba          ; NZ at the pattern's end
    ret z
    call func_23a0          ; sub_state 2
    ld a, 3
    jp func_315c
.fade:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld [freeze_flags], a
    ld [cutscene_active], a
    jp func_3ad9
    .assert $ <= $73A6
