; The one-shot effects: the thirteen ids 0x00-0x0C that show one animation
; where their creator put them, and id 0x0F, which settles on a cell centre
; or blinks in place. Each deletes itself once its animation carries the
; end bit (bit 7 of anim_param); the test comes before the tick, so the
; last entry is drawn for one frame.
    .include "shared_names.inc"
    .bank $08

    .org $4000
func_08_4000:
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    jr nz, effect_object_running
    call func_239b
    call func_15e9
    ld e, scripted_object + obj_speed
    ld a, $14
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    bit 1, a                ; bit 1 set: stands still while the loop is restricted
    call z, func_26ac
    call func_08_407e
    ld e, scripted_object + obj_id
    ld a, [de]
    ld hl, effect_object_table
    rst $18
; sub_id bit 7 silences the sound; the priority picks the draw-flag
; setter, whose return ends the frame.
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rlca
    ld a, [hl+]
    ld c, [hl]
    call nc, func_0c74
    ld a, c
    rst $00
    .dw func_1e15, func_1e1e, func_1e27, func_1e30
    .assert $ <= $4037

; By id: the sound queued at set-up (0 none) and the draw priority.
    .org $4037
effect_object_table:
    .db $6D, 3, $6D, 3, $00, 0, $87, 3, $87, 3, $98, 0, $A5, 0, $50, 0
    .db $73, 0, $00, 3, $00, 3, $75, 2, $A5, 0

; Blinking effects show on frames whose tick parity equals the page's.
effect_object_running:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    rlca
    jp c, func_3ad9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rrca
    jr nc, .moves
    ld a, [frame_tick]
    xor d
    rrca
    ld h, d
    ld l, scripted_object + obj_draw_flags
    set 7, [hl]
    jr nc, .moves
    res 7, [hl]
; Id 0x0A hops under gravity 0x60 and slides along its angle.
.moves:
    ld e, scripted_object + obj_id
    ld a, [de]
    cp $0A
    jr nz, .tick
    ld c, $60
    call func_1f04
    call func_1fdb
.tick:
    jp func_25b8
    .assert $ <= $407E

; The set-up of ids 0x00 (palette from the ground overlay, VRAM bank 1)
; and 0x0A (a hop, and the animation its creator chose by direction).
    .org $407E
func_08_407e:
    ld e, scripted_object + obj_id
    ld a, [de]
    and a
    jr z, .overlay
    cp $0A
    ret nz
    ld bc, $FDC0
    call func_2358
    ld e, scripted_object + obj_direction
    ld a, [de]
    jp func_25cb
.overlay:
    ld a, [ground_overlay_variant]
    and $03
    or $08
    ld e, scripted_object + obj_attributes_base
    ld [de], a
    inc e
    ld [de], a
    ret
    .assert $ <= $40A0

; Id 0x0F: sub_id 0x00 and 0x80 settle on the centre of the cell 5 pixels
; below, 0x01 blinks. The state is 1 + sub_id, so 0x80 settles as state
; 0x81 (the table's index loses bit 7), and its animation 0x80 is 0. A
; state past the table (sub_id 2 on) is ignored, in the bank's free room.
    .org $40A0
func_08_40a0:
    jp settling_state
.dispatch:
    rst $00
    .dw .setup, .settle, .blink
    .assert $ == $40AA
.setup:
    call func_15e9
    call func_26ac
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    call func_239b
    add [hl]
    ld [hl], a
    ld l, scripted_object + obj_speed
    ld [hl], $0F
    dec a                   ; Z: sub_id 0
    jr z, .plain
    call func_25cb
    jp func_1e15
.plain:
    inc e                   ; param bit 7: silent
    ld a, [de]
    rlca
    ld a, $59
    call nc, func_0c74
    jp func_1e30
    .assert $ == $40D0
; The target is kept in hram_temp before the test, where the angle
; routine takes it.
.settle:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    rlca
    jr c, .delete
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    ldh [hram_temp + 5], a
    add 5
    and $F0
    add 8
    ld b, a
    ld l, scripted_object + obj_x
    ld a, [hl]
    ldh [hram_temp + 4], a
    and $F0
    add 8
    ld c, a
    cp [hl]
    jr nz, .move
    ldh a, [hram_temp + 5]
    cp b
    jr z, .tick
.move:
    call func_1e6f
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_1fdb
    jr .tick
    .assert $ == $4100
.blink:
    ld e, scripted_object + obj_draw_flags
    ld a, [de]
    xor $80
    ld [de], a
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    rlca
.delete:
    jp c, func_3ad9
.tick:
    jp func_25b8
    .assert $ == $4110

; The settling effect's state, in the bank's free room: one past the table
; would take the set-up's code for handlers.
    .org $7FF4
settling_state:
    ld e, scripted_object + obj_state
    ld a, [de]
    and $7F
    cp 3
    jp c, func_08_40a0.dispatch
    ret
    .assert $ == $7FFF
