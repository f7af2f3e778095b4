; Three small scripted objects of bank 0x15, each run once a frame by the
; class 0x40 loop with D = its page and E = 0x41: the scene trigger (id
; 0xDA), the area banner (id 0xE0) and the talker (id 0xE5).
    .include "shared_names.inc"
    .bank $15

; The scene trigger: an unseen line that starts scene 0x17 when the
; controlled character, free to act, comes level with it or above it within
; 8 pixels to either side; it hides the room's id 0xB0 objects and goes.
    .org $4BAC
scene_trigger:
    .inside $4BAD
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw scene_trigger_set_up, scene_trigger_watch

; A room whose flag bit 7 is set has had its scene: no trigger.
scene_trigger_set_up:
    ld a, 1
    ld [de], a
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    ld a, $AC               ; object palettes 6 and 7
    jp func_04e7
    .assert $ == $4BC4

; The watch shares its body with the link code from 4000.
scene_trigger_watch:
    .inside $4BC5
    call func_1ce6
    ret nc
    ld a, [screen_transition]
    and $0E
.transition:
    ret nz
.height:
    ld e, scripted_object + obj_y
    ld a, [de]
    ld hl, first_character_record + obj_y
    cp [hl]
    ret c
    ld e, scripted_object + obj_x
    ld l, low(first_character_record + obj_x)
.side:
    ld a, [de]
    sub [hl]
    jr nc, .near
    cpl
    inc a
.near:
    cp 9
    ret nc
    ld a, $17
    ld [cutscene_request], a
    ld [cutscene_active], a
    ; every enabled id 0xB0 of the room's scripted pages, whatever its sub_id
    ld hl, item_use_records + scripted_object + obj_enabled
.page:
    ld a, [hl+]
    and a
    jr z, .next
    ld a, [hl]
    cp $B0
    jr nz, .next
    ld l, scripted_object + obj_draw_flags
    .inside $4BFA
    res 7, [hl]
.next:
    ld l, scripted_object + obj_enabled
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .page
    jp func_3ad9
    .assert $ == $4C06

; The area banner of map group 0's rooms: in from beyond the right edge,
; 40 frames still at x 0x10, out beyond the left edge. It keeps moving while
; the loop is restricted.
area_banner:
    .inside $4C07
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw area_banner_set_up, area_banner_slide_in, area_banner_hold, area_banner_slide_out

; A room with no area (0xFF) shows picture 0 whatever area_variant holds.
area_banner_set_up:
    ld h, d
    ld l, e
    inc [hl]
    ld a, [room_area_byte]
    inc a
    jr z, .picture
    ld a, [area_variant]
.picture:
    ld l, scripted_object + obj_sub_id
    ld [hl], a
.graphics:
    call func_15e9
    call func_26ac
    ld l, scripted_object + obj_y
    ld [hl], $0A
    ld l, scripted_object + obj_x
    .inside $4C2E
    ld [hl], $B0
    jp func_1e15
    .assert $ == $4C32

area_banner_slide_in:
    ld h, d
.x:
    .inside $4C34
    ld l, scripted_object + obj_x
    ld a, [hl]
.step:
    sub 4
    ld [hl], a
    cp $10
    ret nz
    ld l, e
    inc [hl]
    ld l, scripted_object + obj_counter
    ld [hl], $28
    ret
    .assert $ == $4C43

area_banner_hold:
    .inside $4C44
    call func_2387
    ret nz
    ld l, e
.state:
    inc [hl]
.counter:
    ld l, scripted_object + obj_counter
    .inside $4C4C
    ld [hl], 6
    ret
    .assert $ == $4C4E

; Deleted in its sixth frame, at x 0xEC.
area_banner_slide_out:
    ld h, d
    .inside $4C50
    ld l, scripted_object + obj_x
    ld a, [hl]
    sub 6
    ld [hl], a
    call func_2387
    ret nz
    jp func_3ad9
    .assert $ == $4C5C

; The talker: one of two conversation scripts of text group 0x30 by sub_id.
; While no text box is open it sets the box's place, so every box of its
; room shows at position 2.
    .org $4D56
room_talker:
    ld a, [text_box_open]
    and a
.closed:
    .inside $4D5B
    jr nz, .states
    ld a, 2
    ld [text_box_position], a
    ld a, 8                 ; keep the position given
    ld [text_box_flags], a
.states:
    call room_talker_states
    jp func_229b
    .assert $ == $4D6C

room_talker_states:
    .inside $4D6D
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw room_talker_set_up, room_talker_script

room_talker_set_up:
    call func_15e9
.text:
    ld a, $30
    call func_24f5
    call func_26ac
    call func_239b
    ld a, 6
    call func_248d
    ld hl, $4B48            ; 0B:4B48
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr z, .script
    ld e, scripted_object + obj_attributes
    ld a, [de]
    inc a                   ; the palette after its own
    ld [de], a
    ld hl, $4B39            ; 0B:4B39
.script:
    call func_24fe
    ld e, scripted_object + obj_local_31
    jp func_1af2
    .assert $ == $4DA0

room_talker_script:
    jp func_250c
    .assert $ == $4DA3
