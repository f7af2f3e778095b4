; The arena of the large foe: its state machine, the camera that follows the
; controlled character, and the register values of its three-band split
; screen (status bar, the foe's picture in the BG map at 9800, the floor
; strip from the BG map at 9C00). The picture itself is drawn elsewhere in
; this bank; the machine only asks for it.
    .include "shared_names.inc"
    .bank $0F

    .org $6F75
func_0f_6f75:
    ld a, [giant_mode_state]
    rst $00
    .assert $ == $6F79
    .dw func_0f_6f87, func_0f_702d, func_0f_702e, func_0f_7108
    .dw func_0f_7071, func_0f_7133, func_0f_714b
    .assert $ == $6F87

; Builds the arena once the entry fade is over. The records it creates are
; not tested: every record was cleared a moment before.
func_0f_6f87:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_3519          ; every object record cleared
    xor a
    call func_24a7          ; no screen shake
    call func_2e15          ; the introduction object
    ld [hl], $02
    inc hl
    ld [hl], $02
    call func_3ea7          ; the falling-debris emitter
    ld [hl], $48
    inc hl
    ld [hl], $04
    ld hl, first_character_record + obj_enabled
    ld [hl], $03
    ld l, obj_y
    ld [hl], $28
    ld l, obj_x
    ld [hl], $50
    ld a, $30
    ldh [camera_y], a
    xor a
    ldh [camera_x], a
    ld hl, room_collision_map
    ld bc, $00C0
    call func_0451          ; the map and the 16 bytes after it
    ld hl, room_collision_map + $A0
    ld b, $10
    ld a, $0F
    call func_044c          ; the floor edge
    ld de, $0010
    ld hl, room_collision_map + $0A
    ld b, $0B
.wall_right:
    ld [hl], a
    add hl, de
    dec b
    jr nz, .wall_right
    ld hl, room_collision_map + $0F
    ld b, $0B
.wall_left:
    ld [hl], a
    add hl, de
    dec b
    jr nz, .wall_left
    ld hl, room_tile_map
    ld bc, $00C0
    call func_0451
    xor a
    ld [giant_pose], a
    ld [giant_cycle_frame], a
    ld a, $80
    ld [giant_floor_line], a
    ld [player_airborne], a ; the character arrives falling
    ld hl, giant_mode_state
    inc [hl]
    call func_02c1          ; LCD off
    call func_0f_70b4
    xor a
    ldh [$70], a            ; SVBK
    xor a
    call func_1a5e          ; the status bar
    call func_3171          ; fade in
    ld a, 2
    call func_02ea          ; display preset 2, LCD on
    ld a, [giant_floor_line]
    ld [display_regs_next + 11], a
    ld a, 6
    ldh [lcd_effect_mode_next], a
    ld hl, display_regs_split2_next
    ld [hl], $8F            ; the floor strip's LCDC for the whole mode
    inc hl
    ld [hl], $58
    inc hl
    ld [hl], $00
    jr func_0f_702d
    .assert $ <= $702D

    .org $702D
; The introduction object moves the mode on when its own fade has ended.
func_0f_702d:
    ret
    .assert $ == $702E

func_0f_702e:
    call func_3578          ; every hittable record cleared
    call func_2e08          ; the foe's spawner, counted
    ld [hl], $05
    ld hl, giant_pose
    call func_0f_712a
    ld hl, giant_cycle_frame
    res 7, [hl]
    call func_0f_722f
    xor a
    ldh [$70], a            ; SVBK
    ld a, 3
    ld [giant_mode_state], a
    ret
    .assert $ == $704D

; The foe is beaten: once its text waits and A is pressed, the arena is
; redrawn bare with the floor rows in front of the sprites, so the sinking
; foe goes behind the floor.
    .org $7071
func_0f_7071:
    ld a, [text_box_open]
    cp $80
    ret nz
    ld a, [joypad_pressed]
    and $01
    ret z
    call func_1826          ; close the text box
    ld a, 5
    ld [giant_mode_state], a
    call func_02c1          ; LCD off
    xor a
    ldh [$4F], a            ; VBK
    ld hl, $9800
    ld bc, $0400
    call func_0451
    ld a, 1
    ldh [$4F], a
    ld hl, $9800
    ld bc, $0400
    ld a, $0D
    call func_0452
    ld hl, $9F60
    ld b, $40
.floor_in_front:
    set 7, [hl]
    inc hl
    dec b
    jr nz, .floor_in_front
    call func_0f_71fb       ; whatever the pose was
    jp $7056                ; the display finish inside func_0f_704d
    .assert $ == $70B4

; One redraw a frame: a pose request wins over the lower body, which then
; waits a frame.
    .org $7108
func_0f_7108:
    ld hl, giant_pose_request
    ld a, [hl]
    bit 7, a
    jr z, .lower_part
    ld [hl], $00
    and $7F
    inc hl
    ld [hl], a              ; giant_pose
    call func_0f_712a
    jr .drawn
.lower_part:
    ld hl, giant_cycle_frame
    bit 7, [hl]
    ret z
    res 7, [hl]
    call func_0f_722f
.drawn:
    xor a
    ldh [$70], a            ; SVBK
    ret
    .assert $ == $712A

; Waits for the sunk foe; equality only.
    .org $7133
func_0f_7133:
    ld a, [giant_y]
    cp $78
    ret nz
    ld a, 6
    ld [giant_mode_state], a
    ld hl, room_flags + $391
    set 7, [hl]
    ld a, $30
    call func_30cd          ; set the game flag
    jp func_3144            ; fade out
    .assert $ == $714B

func_0f_714b:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_3525          ; objects and transition block cleared
    ld a, 9
    ld [cutscene_request], a
    ret
    .assert $ == $7159

; The camera follows the character one line a frame toward 0x40 lines above
; it, within 0-0x30; the shake runs down only while it is free.
func_0f_7159:
    ld a, [giant_camera_hold]
    and a
    ret nz
    ld hl, screen_shake_timers
    ld a, [hl]
    and a
    jr z, .horizontal
    dec [hl]
.horizontal:
    inc hl
    ld a, [hl]
    and a
    jr z, .follow
    dec [hl]
.follow:
    ld hl, camera_y
    ld a, [first_character_record + obj_y]
    sub [hl]
    cp $40
    ret z
    ld a, [hl]
    jr c, .up
    cp $30
    ret nc
    inc [hl]
    ret
.up:
    and a
    ret z
    dec [hl]
    ret
    .assert $ == $7182

; The middle band shows the foe's picture at its offset; the floor strip
; starts on the line of the arena's floor and always at the map's floor
; rows. A vertical shake jolts the strip alone.
func_0f_7182:
    ld hl, giant_y
    ldh a, [camera_y]
    sub [hl]
    ld [display_regs_next + 7], a
    inc hl
    xor a
    sub [hl]
    ld [display_regs_next + 8], a
    ldh a, [camera_y]
    add $28
    ld [display_regs_split2_next + 1], a
    ld b, a
    xor a
    ld [display_regs_split2_next + 2], a
    ld a, $D8
    sub b
    cp $90
    jr c, .line
    ld a, $C7               ; never reached: no floor strip
.line:
    ld [display_regs_next + 11], a
    ld [giant_floor_line], a
    ld a, [screen_shake_timers]
    and a
    ret z
    call func_042f
    and $03
    add low(special_mode_shake_offsets)
    ld l, a
    ld h, high(special_mode_shake_offsets)
    ld b, [hl]
    ld hl, display_regs_next + 11
    ld a, [hl]
    add b
    cp $90
    ret nc
    ld [hl], a
    ld l, low(display_regs_split2_next + 1)
    ld a, [hl]
    sub b
    ld [hl], a
    ret
    .assert $ == $71CB
special_mode_shake_offsets:
    .db $FF, $FE, $01, $02
    .assert $ == $71CF
