; Id 0xAF: the spawner (sub_id 0) of sixteen sprite lines that rise up a
; cutscene screen at the delays of its table, each line drawing its own
; sprite list until it reaches the top; the spawner signals room_vars
; 0xCFDE when the last is out. Id 0xB0: a prop at one of fourteen places
; that animates with a phase of its own, some blinking, some gone once the
; room is marked.
    .include "shared_names.inc"
    .bank $0A

; ---------------------------------------------------------------------------
; Id 0xAF: the rising sprite lines
; ---------------------------------------------------------------------------
    .org $6D5A
func_0a_6d5a:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call func_239b          ; state 1
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .line_first
    ld hl, rising_line_delay_table
    ld a, [hl+]
    ld e, scripted_object + obj_local_30
    ld [de], a
    ld a, [hl]
    inc e
    ld [de], a
    ret
.line_first:
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], $14
    ret
; Nothing counts or moves during a palette fade.
.running:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .line
    ld h, d
    ld l, scripted_object + obj_local_30
    call func_0237
    ret nz
    call func_3ac6
    jr nz, .next            ; that line is missing, the numbers go on
    ld [hl], $AF
    inc l
    ld [hl], 1
    inc l
    ld e, scripted_object + obj_counter
    ld a, [de]
    ld [hl], a              ; param: the line's sprite list
    call func_21fd          ; our y, x and z
.next:
    ld h, d
    ld l, scripted_object + obj_counter
    inc [hl]
    ld a, [hl]
    ld hl, rising_line_delay_table
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_local_30
    ld [de], a
    ld b, a
    ld a, [hl]
    inc e
    ld [de], a
    ld a, b
    inc a
    ret nz                  ; only the low byte tells the end
    ld a, 1
    ld [room_vars + $1E], a
    jp func_3ad9
; Half a pixel up a frame; never drawn on the frame it reaches the top.
.line:
    call func_1fdb
    ld e, scripted_object + obj_y
    ld a, [de]
    and a
    jp z, func_3ad9
    ld b, a
    ld e, scripted_object + obj_x
    ld a, [de]
    ld c, a
    ld h, d
    jp func_3e6e            ; its sprite list at y, x
    .assert $ <= $6DD2

    .org $6DD2
; Frames before each line, then the end (its high byte is the next
; routine's first byte). Read as code from 0x6DDC, the bytes end on an
; instruction at 0x6DF3.
rising_line_delay_table:
    .dw $0020, $00E0, $0120, $0110, $00F0
func_0a_6ddc:
    .dw $0160, $00F0, $0120, $0170, $0170, $0160, $0140, $0150, $0110, $0160, $01A0
    .db $FF
    .assert $ == $6DF3

; ---------------------------------------------------------------------------
; Id 0xB0: the animated prop
; ---------------------------------------------------------------------------
fixed_animated_prop:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, func_25b8, prop_blinking ; state 1 is the tick alone
.first:
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    cp $0B
    ld l, scripted_object + obj_state
    ld [hl], 1
    jr c, .state
    inc [hl]                ; 11-13 blink
.state:
    and a
    jr nz, .graphics
    ld a, $B0               ; sub_id 0 asks for the graphics of the id
    ld [object_gfx_request], a
    ld [object_gfx_load_request], a
.graphics:
    call func_15e9
    call func_26ac          ; runs on while the loop is restricted
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 8
    jp c, prop_phase
    call func_1956
    bit 7, a
    jp nz, func_3ad9        ; the room is done with 8-13
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    sub 5
    jp prop_phase
    .assert $ <= $6E43

    .org $6E43
; y, x by sub_id; 11-13 stand where 8-10 stand.
prop_position_table:
    .db $32, $78, $50, $80, $50, $70, $40, $A8, $40, $48, $10, $78, $48, $30
    .db $48, $70, $50, $A8, $50, $48, $20, $78, $50, $A8, $50, $48, $20, $78
    .assert $ == $6E5F

; Shown on odd frames, hidden on even ones.
prop_blinking:
    call func_25b8
    ld a, [frame_tick]
    rrca
    jp c, func_1e42
    jp func_1e39
    .assert $ == $6E6C

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .org $7FBB
; The phase: anim_counter + 8 x A, then the place and draw_flags 0xC2.
prop_phase:
    add a, a
    add a, a
    add a, a
    ld h, d
    ld l, scripted_object + obj_anim_counter
    add a, [hl]
    ld [hl], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, prop_position_table
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_y
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_x
    ld [de], a
    jp func_1e03            ; draw_flags 0xC2
    .assert $ <= $7FE0
