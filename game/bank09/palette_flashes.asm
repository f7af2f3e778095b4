; Id 0x88: screen flashes. A list of steps, each a palette header shown for
; a number of frames; flash steps also sound, and one kind shows the
; object's sprite near a side of the room. Sub-id 0 plays the list once;
; the others replay it at random for as long as they live.
    .include "shared_names.inc"
    .bank $09

    .org $7E26
func_09_7e26:
    call func_23b9
    jr nz, .running
; Nothing happens while a palette fade runs.
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_239b
    call func_26ac
    call func_15e9
    call func_1e27
    call func_1e39
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld a, $28
    jr z, .top
; The repeating ones keep to the screen, not the room.
    ld hl, display_regs_next + 1
    sub [hl]
.top:
    ld h, d
    ld l, scripted_object + obj_y
    ld [hl], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .repeating
    call func_23a0
    ld hl, flash_step_list
    jp flash_load_step
.repeating:
    ld a, $30
    call func_30c7
    jp nz, func_3ad9
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], $3C
    ret
.running:
    ld a, $0A
    call func_30c7
    jr nz, .steps
    ld a, [palette_fade_kind]
    and a
    jp nz, func_3ad9
.steps:
    call func_23be
    jr nz, .flash
; Every 60 frames a coin decides whether the list plays.
    call func_2387
    ret nz
    ld [hl], $3C
    call func_042f
    and 1
    ret z
    call func_23a0
    call func_042f
    and 3
    ld hl, flash_list_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp flash_load_step
.flash:
    ld h, d
    ld l, scripted_object + obj_local_30
    ld a, [hl]
    and a
    jr nz, .tick
    ld [hl], 1
    ld l, scripted_object + obj_counter2
    ld a, [hl]
    ld hl, flash_palette_table
    rst $10
    ld a, [hl]
    call func_04e7
; Makes the next room palette check load the room's palette again.
    ld a, $FF
    ld [loaded_gfx_sets + 1], a
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    jr z, .hide
    ld a, $D2
    call func_0c74
    ld e, scripted_object + obj_counter2
    ld a, [de]
    cp 2
    jr nz, .hide
    call func_041a
    and 1
    ld c, $13
    jr z, .side
    ld c, $8D
.side:
    ld h, d
    ld l, scripted_object + obj_x
    ld [hl], c
    call func_25cb
    call func_1e42
    jr .tick
.hide:
    call func_1e39
.tick:
    ld e, scripted_object + obj_counter2
    ld a, [de]
    cp 2
    jr nz, .count
    call func_25b8
    ld h, d
    ld l, scripted_object + obj_anim_param
    ld a, [hl]
    inc a
    call z, func_1e39
.count:
    call func_2387
    ret nz
    ld l, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld l, [hl]
    ld h, a
    inc hl
    inc hl
    jr flash_load_step
    .assert $ <= $7F01

; HL = a step: its duration and kind, or 0xFF at the list's end. The
; pointer is kept high byte first.
    .org $7F01
flash_load_step:
    ld e, scripted_object + obj_script_pointer
    ld a, h
    ld [de], a
    inc e
    ld a, l
    ld [de], a
    ld a, [hl+]
    cp $FF
    jr z, .end
    inc a
    ld e, scripted_object + obj_counter
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ld e, scripted_object + obj_local_30
    xor a
    ld [de], a
    ret
.end:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jp z, func_3ad9
    ld h, d
    ld l, scripted_object + obj_sub_state
    xor a
    ld [hl+], a
    ld [hl], $3C
    ret
    .assert $ == $7F28

    .org $7F28
; Palette header by step kind.
flash_palette_table:
    .db $3B, $99, $9A
flash_list_table:
    .dw flash_step_list, flash_step_list, flash_step_list, flash_step_list
    .assert $ == $7F33
flash_step_list:
    .db $3C, 0, $02, 1, $04, 0, $02, 2, $78, 0, $02, 1, $02, 0
    .db $02, 1, $02, 0, $03, 1, $01, 0, $0C, 2, $3C, 0, $FF
    .assert $ == $7F4E
