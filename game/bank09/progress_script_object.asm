; Id 0x87: an object run by its script; sub_id 0 first works out the
; progress branch its script branches on, and brings back the item its
; script left in the room on an earlier visit.
    .include "shared_names.inc"
    .bank $09

    .org $7D14
func_09_7d14:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $7D18
    .dw .start, progress_watching, progress_script, progress_animation
    .assert $ == $7D20
.start:
    call sub_id_in_3
    rst $00
    .assert $ == $7D24
    .dw progress_start, progress_start_1, progress_start_2
    .assert $ == $7D2A
; The first frame already takes both branches of the script and runs the
; first commands of the chosen one.
progress_start:
    call func_15e9
    call func_1e30
    call func_26ac
    call func_09_7d8b
    call func_09_7e05
    ld hl, $710B
    call func_24fe
    ld a, [progress_branch]
    and a
    ld a, 1
    jr z, .watching
    inc a
.watching:
    ld e, scripted_object + obj_state
    ld [de], a
    call func_250c
    call func_250c
    jp func_250c
progress_start_1:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 2
    call func_15e9
    call func_1e30
    ld hl, $7255
    call func_24fe
    jp func_250c
progress_start_2:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 2
    call func_15e9
    call func_1e30
    call func_26ac
    ld hl, $7261
    call func_24fe
    jp func_250c
progress_watching:
    call func_09_7df6
progress_script:
    call func_250c
progress_animation:
    jp func_25b8
    .assert $ <= $7D8B

; Bit 6 of the room's byte once item 0x42 is owned.
    .org $7DF6
func_09_7df6:
    call func_1956
    bit 6, a
    ret nz
    ld a, $42
    call func_1717
    ret nc
    set 6, [hl]
    ret
    .assert $ == $7E05

; The item the script dropped (bit 7) and that was not taken (bit 6) is
; put back where it was dropped.
func_09_7e05:
    call func_1956
    bit 6, a
    ret nz
    bit 7, a
    ret z
    call func_3ac6
    ret nz
    ld [hl], $60
    inc l
    ld [hl], $42
    inc l
    ld [hl], 1
    ld l, scripted_object + obj_y
    ld [hl], $58
    ld l, scripted_object + obj_x
    ld a, [placed_object_x]
    ld [hl], a
    ret
    .assert $ <= $7E26
