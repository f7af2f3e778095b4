; Stand-ins for the text box engine. Its text is a setting of the stand-in:
; func_3f_4b4e.frames frames of it, counted in text_box_state, after which
; the engine closes the box.
    .include "shared_names.inc"
    .bank $3F

    .org $4B26
; The set-up of a box: nothing to set up.
func_3f_4b26:
    ret

    .org $4B4E
; One frame: text_box_state counts; once it reaches the text's end the box
; closes. A closed box clears text_box_flags and ends the text-box thread.
func_3f_4b4e:
    ld hl, text_box_state
    inc [hl]
    ld a, [.frames]
    cp [hl]
    jr nz, .open
    xor a
    ld [text_box_open], a
.open:
    ld a, [text_box_open]
    and a
    ret nz
    ld [text_box_flags], a
    jp $08BE
.frames:
    .db 1
    .assert $ <= $4B73
