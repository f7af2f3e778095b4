; The camera of the play area (camera_y, camera_x: the visible part of the
; room in pixels): the per-frame follow of camera_target one pixel an axis,
; the snap onto the controlled character, the screen shake, and the play
; area's scroll registers for the next frame. Bit 7 of screen_transition
; tells the frame that the camera moved, or that a text box held it.
    .include "shared_names.inc"
    .bank 1

    .org $41BF
func_01_41bf:
    ld hl, screen_transition
    res 7, [hl]
    ld a, [map_group]
    cp 4
    jp nc, .large
    xor a                   ; the small rooms of groups 0-3 do not scroll
.small:
    .assert $ == $41CD
    ldh [camera_y], a
    ldh [camera_x], a
    ret
.large:
    ld hl, camera_target
    ld a, [hl+]             ; class offset
    ld h, [hl]              ; page
    add a, player_object + obj_y
    ld l, a
    ld a, [hl+]
    sub $40
    jr nc, .y
    xor a
.y:
    cp $30
    jr c, .ycap
    ld a, $30
.ycap:
    inc l                   ; x
    push hl
    ld hl, camera_y
    call func_01_41fe
    pop hl
    ld a, [hl]
    .assert $ == $41F0
.x:
    sub $50
    jr nc, .xmin
    xor a
.xmin:
    cp $50
    jr c, .xcap
    ld a, $50
.xcap:
    ld hl, camera_x
    .assert $ == $41FE

; One pixel of the camera byte at HL toward A.
func_01_41fe:
    ld b, a
    ld a, [text_box_open]
    and a
    jr nz, .moved           ; a text box holds the camera
    ld a, [hl]
    cp b
    ret z
    jr c, .up
    dec [hl]
    jr .moved
.up:
    inc [hl]
.moved:
    ld hl, screen_transition
    set 7, [hl]
    ret
    .assert $ == $4214

; The camera straight onto the controlled character, within camera_limits.
func_01_4214:
    ld hl, camera_limits
    ld a, [hl+]
    ld c, a                 ; largest camera_x
    ld b, [hl]              ; largest camera_y
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_y
    ld a, [hl]
    sub $40
    jr nc, .y
    xor a
.y:
    cp b
    jr c, .ycap
    ld a, b
.ycap:
    ldh [camera_y], a
    ld l, player_object + obj_x
    ld a, [hl]
    sub $50
    jr nc, .x
    xor a
.x:
    cp c
    jr c, .xcap
    ld a, c
.xcap:
    ldh [camera_x], a
    ret
    .assert $ == $423B

; The shake: a random offset of the row of screen_shake_strength on the
; next scroll registers for every axis whose timer runs. An acting item
; freezes it outside cutscenes.
func_01_423b:
    ld a, [cutscene_active]
    and a
    jr nz, .shake
    ld a, [player_item_busy]
    and a
    ret nz
.shake:
    ld a, [screen_shake_timers]
    and a
    jr z, .horizontal
    dec a
    ld [screen_shake_timers], a
    call func_01_426e
    ld a, [display_regs_next + 7] ; SCY of the play area
    add a, [hl]
    ld [display_regs_next + 7], a
.horizontal:
    ld a, [screen_shake_timers + 1]
    and a
    ret z
    dec a
    ld [screen_shake_timers + 1], a
    call func_01_426e
    ld a, [display_regs_next + 8] ; SCX of the play area
    add a, [hl]
    ld [display_regs_next + 8], a
    ret
    .assert $ == $426E

; HL = one of the four offsets of the strength's row, at random.
func_01_426e:
    ld hl, screen_shake_offsets
    ld a, [screen_shake_strength]
    rst $18
    rst $18
    call func_041a          ; random byte; HL kept
    and 3
    rst $10
    ret
    .assert $ == $427D

screen_shake_offsets:
    .db -2, -1, 1, 2
    .db -1, -1, 1, 1
    .db -3, -3, 3, 3
    .assert $ == $4289

; The play area's scroll registers for the next frame from the camera and
; the room's place in the BG map; the play area starts at line 0x10.
func_01_4289:
    ldh a, [camera_y]
    ld b, a
    ld a, [room_bg_origin]
    add a, b
    sub $10
    ld [display_regs_next + 7], a
    ldh a, [camera_x]
    ld b, a
    ld a, [room_bg_origin + 1]
    add a, b
    ld [display_regs_next + 8], a
    ret
    .assert $ == $42A0
