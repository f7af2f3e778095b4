; The scripted sequences of a character record with id 8: the handler
; picks one of eleven by sub_id; each plays a fixed choreography
; and talks to the screen or scene only through a few shared bytes.
    .include "shared_names.inc"
    .bank 6

; Bytes of the scene that runs in the room (room_vars) as the sequences use
; them: byte 0 is stepped by the scene, byte 31 says "my part is done".
scene_done_flag     equ room_vars + 31

    .org $6DEC
; By sub_id, looked at first in the free room (func_06_6dec.known).
func_06_6dec:
    jp .known
.dispatch:
    rst $00
id8_sequence_table:
    .dw func_06_6e06, func_06_6f11, func_06_7109, func_06_71b0
    .dw func_06_720c, func_06_729f, func_06_72eb, func_06_7373
    .dw func_06_738f, func_06_73b5, func_06_7452
    .assert $ == $6E06

; ---------------------------------------------------------------------------
; Sequence 0: the character of the intro screen. It walks up under the
; played-back input, then hovers and blinks out on the screen's cues.
func_06_6e06:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_6e0e, func_06_6e18
    .assert $ == $6E0E

func_06_6e0e:
    call func_06_7381
    call func_1e1e              ; no ground effects on this screen
    xor a
    call func_2a51
    .assert $ == $6E18
func_06_6e18:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_6e2a, func_06_6e56, func_06_6e6d, func_06_6e83
    .dw func_06_6e9b, func_06_6ea9, func_06_6ef8
    .assert $ == $6E2A

func_06_6e2a:
    ld a, [player_input_angle]
    bit 7, a
    jr z, .move
    xor a                       ; no direction: stand on the first entry
    jp func_2a51
.move:
    ld h, d
    ld l, player_object + obj_y
    ld a, [player_input_held]
    rla                         ; down
    jr nc, .up
    inc [hl]
.up:
    rla                         ; up
    jr nc, .height
    dec [hl]
.height:
    ld a, [hl]
    cp $40
    jp nc, func_2a36
    ld a, 1
    ld [screen_cue], a
    ld a, $77
    call func_0c74
    jp func_23aa
    .assert $ == $6E56

func_06_6e56:
    ld a, [screen_cue]
    cp 2
    ret nz
    call func_23aa
    ld b, 4
    call func_2c8f
    ld e, player_object + obj_counter
    ld a, b
    ld [de], a
    ld a, 4
    jp func_2a51
    .assert $ == $6E6D

func_06_6e6d:
    call func_2391
    jp nz, func_2a36
    ld l, player_object + obj_speed
    ld [hl], 5
    ld b, 5
    call func_2c8f
    ld e, player_object + obj_counter
    ld a, b
    ld [de], a
    jp func_23aa
    .assert $ == $6E83

func_06_6e83:
    call func_2391
    jp nz, func_06_6e95
    call func_23aa
    ld b, 7
    call func_2c8f
    ld e, player_object + obj_counter
    ld a, b
    ld [de], a
func_06_6e95:
    ld hl, character_hover_bob_table
    jp func_06_6ec9
    .assert $ == $6E9B

func_06_6e9b:
    call func_2391
    jp nz, func_06_6ec6
    ld a, 3
    ld [screen_cue], a
    call func_23aa
    .assert $ == $6EA9
func_06_6ea9:
    ld a, [screen_cue]
    cp 6
    jr nz, func_06_6ec6
    .assert $ == $6EB0

; The blinking companion: a scripted record id 0x84 kept on this record.
; Without a free record the sequence goes on all the same.
func_06_6eb0:
    ld bc, $8406
    call func_24b1
    jr nz, .next
    ld l, scripted_object + obj_related_object
    ld [hl], $00
    inc l
    ld [hl], d
.next:
    call func_23aa
    ld a, 5
    jp func_2a51
    .assert $ == $6EC6

func_06_6ec6:
    ld hl, character_hover_drift_table
    .assert $ == $6EC9
; The hover step: once every eight screen frames z takes the next byte of
; the table at HL (eight bytes, 64 frames a cycle); the animation ticks on.
func_06_6ec9:
    ld a, [screen_frame_counter]
    ld c, a
    and 7
    jr nz, .tick
    ld a, c
    and $38
    rrca
    rrca
    rrca
    rst $10
    ld e, player_object + obj_z
    ld a, [de]
    add a, [hl]
    ld [de], a
.tick:
    jp func_2a36
    .assert $ == $6EE0

character_hover_bob_table:
    .db $FF, $FE, $FE, $FF, $00, $01, $01, $00
character_hover_drift_table:
    .db $FF, $FF, $FF, $00, $01, $01, $01, $00
character_hover_sink_table:
    .db $02, $03, $04, $03, $02, $00, $FF, $00
    .assert $ == $6EF8

func_06_6ef8:
    ld e, player_object + obj_anim_param
    ld a, [de]
    inc a
    jr nz, .blink
    ld a, 7
    ld [screen_cue], a
    ret
.blink:
    call func_2a36
    ld a, [screen_frame_counter]
    rrca
    jp nc, func_1e39
    jp func_1e42
    .assert $ == $6F11

; ---------------------------------------------------------------------------
; Sequence 1: a room scene with a scripted partner, whose page stands in
; the high byte of related_object2. 22 steps on sub_state.
func_06_6f11:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_6f19, func_06_6f1c
func_06_6f19:
    jp func_06_7381
    .assert $ == $6F1C
func_06_6f1c:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_6f4c, func_06_6f7b, func_06_6f8d, func_06_6fa0
    .dw func_06_6fb6, func_06_6fc7, func_06_6fd4, func_06_6fe1
    .dw func_06_6ff6, func_06_6fff, func_06_7013, func_06_701f
    .dw func_06_7032, func_06_7061, func_06_7076, func_06_7082
    .dw func_06_70a0, func_06_70b7, func_06_70c8, func_06_70d5
    .dw func_06_70f4, func_06_7060
    .assert $ == $6F4C

func_06_6f4c:
    ld a, [room_scene_step]
    and a
    ret nz
    call func_23aa
    ld l, player_object + obj_counter
    ld [hl], $AA
    ld l, player_object + obj_y
    ld [hl], $30
    ld e, player_object + obj_x
    ld a, $50
    ld [de], a
    ld e, player_object + obj_related_object2 + 1
    ld a, [de]
    ld h, a                     ; the partner's page
    ld l, scripted_object + obj_y
    ld [hl], $30
    ld l, scripted_object + obj_x
    ld [hl], $60
    ld e, player_object + obj_direction
    xor a
    ld [de], a
    .assert $ == $6F71
func_06_6f71:
    ld a, 7
    call func_2a51
    ld a, 8
    jp func_06_71a4
    .assert $ == $6F7B

func_06_6f7b:
    call func_2391
    jr nz, func_06_6f87
    ld [hl], $1E
    call func_23aa
    jr func_06_6f71
    .assert $ == $6F87
func_06_6f87:
    call func_2a36
    jp func_06_719a
    .assert $ == $6F8D

func_06_6f8d:
    call func_2391
    ret nz
    ld [hl], $28
    ld a, $10
    call func_2a51
    ld a, $0D
    call func_06_71a4
    jp func_23aa
    .assert $ == $6FA0

func_06_6fa0:
    call func_2391
    ret nz
    ld [hl], $3C
    call func_23aa
    ld bc, $0C17
    call func_196b
    jr z, .open
    ld c, $18
.open:
    jp func_184b
    .assert $ == $6FB6

func_06_6fb6:
    ld a, [text_box_open]
    and a
    ret nz
    call func_2391
    ret nz
    ld [hl], $96
    call func_06_6f71
    jp func_23aa
    .assert $ == $6FC7

func_06_6fc7:
    call func_2391
    jr nz, func_06_6f87
    ld a, 2
    ld [room_scene_step], a
    jp func_23aa
    .assert $ == $6FD4

func_06_6fd4:
    ld a, [room_scene_step]
    cp 3
    jr nz, func_06_6f87
    call func_06_6f71
    jp func_23aa
    .assert $ == $6FE1

func_06_6fe1:
    ld a, [room_scene_step]
    cp 4
    ret nz
    call func_23aa
    ld l, player_object + obj_counter
    ld [hl], $5A
    ld l, player_object + obj_direction
    ld [hl], 3
    xor a
    jp func_2a51
    .assert $ == $6FF6

func_06_6ff6:
    call func_2391
    ret nz
    ld [hl], $12
    jp func_23aa
    .assert $ == $6FFF

func_06_6fff:
    call func_2391
    jr z, .walked
    ld l, player_object + obj_x
    dec [hl]
    jp func_2a36
.walked:
    ld [hl], $46
    call func_23aa
    xor a
    jp func_2a51
    .assert $ == $7013

func_06_7013:
    call func_2391
    ret nz
    ld a, 5
    ld [room_scene_step], a
    jp func_23aa
    .assert $ == $701F

func_06_701f:
    ld a, [scene_signal]
    bit 6, a
    ret z
    .assert $ == $7025
; The start of a trembling step: x_fraction keeps the place to tremble
; around.
func_06_7025:
    ld e, player_object + obj_counter
    ld a, $14
    ld [de], a
    ld h, d
    ld l, player_object + obj_x
    ld a, [hl-]
    ld [hl], a
    jp func_23aa
    .assert $ == $7032

func_06_7032:
    call func_2391
    jr nz, func_06_7052
    ld l, player_object + obj_speed
    ld [hl], $50
    ld l, player_object + obj_angle
    ld [hl], $0E
    ld e, player_object + obj_x
    ld a, $40
    ld [de], a
    ld a, 8
    call func_2a51
    ld bc, $FE80
    call func_2358
    jp func_23aa
    .assert $ == $7052

; One trembling frame: x = the kept place - 8..+7.
func_06_7052:
    call func_041a
    and $0F
    sub 8
    ld b, a
    ld e, player_object + obj_x_fraction
    ld a, [de]
    add a, b
    inc e
    ld [de], a
    .assert $ == $7060
func_06_7060:
    ret

func_06_7061:
    call func_1fdb
    ld c, $20
    call func_1f04
    ret nz
    call func_23aa
    ld l, player_object + obj_counter
    ld [hl], $28
    ld a, $14
    jp func_2a51
    .assert $ == $7076

func_06_7076:
    call func_2391
    ret nz
    ld a, 7
    ld [room_scene_step], a
    jp func_23aa
    .assert $ == $7082

func_06_7082:
    ld a, [room_scene_step]
    cp 9
    ret nz
    call func_23aa
    ld l, player_object + obj_speed_z
    ld [hl], $F0
    inc l
    ld [hl], $FD
    ld l, player_object + obj_direction
    ld [hl], 2
    ld a, $0A
    call func_2a51
    ld a, $53
    jp func_0c74
    .assert $ == $70A0

func_06_70a0:
    call func_2a36
    ld c, $20
    call func_1f04
    ret nz
    call func_23aa
    ld l, player_object + obj_counter
    ld [hl], $1E
    xor a
    ld l, player_object + obj_direction
    ld [hl], a
    jp func_2a51
    .assert $ == $70B7

func_06_70b7:
    call func_2391
    ret nz
    ld [hl], $19
    ld l, player_object + obj_speed
    ld [hl], $50
    ld l, player_object + obj_angle
    ld [hl], $02
    jp func_23aa
    .assert $ == $70C8

func_06_70c8:
    call func_2a36
    call func_1fdb
    call func_2391
    ret nz
    jp func_06_7025
    .assert $ == $70D5

func_06_70d5:
    call func_2391
    jp nz, func_06_7052
    ld l, player_object + obj_speed
    ld [hl], $78
    ld l, player_object + obj_angle
    ld [hl], $19
    ld l, player_object + obj_direction
    ld [hl], 0
    ld hl, screen_transition
    ld [hl], 0
    ld a, 8
    call func_2a51
    jp func_23aa
    .assert $ == $70F4

func_06_70f4:
    call func_2a36
    call func_1fdb
    call func_1fdb
    call func_2142
    ret c                       ; still on the screen
    ld a, $0A
    ld [room_scene_step], a
    jp func_23aa
    .assert $ == $7109

; ---------------------------------------------------------------------------
; Sequence 2: on the scene's cue the pose ends in a hop; afterwards the
; character is handed back its normal id.
func_06_7109:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_7111, func_06_7119
    .assert $ == $7111
func_06_7111:
    call func_06_7381
    ld a, 9
    call func_2a51
    .assert $ == $7119
func_06_7119:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_7125, func_06_714c, func_06_7158, func_06_716d
    .assert $ == $7125

func_06_7125:
    ld a, [room_scene_step]
    cp 1
    ret nz
    call func_2a36
    ld e, player_object + obj_anim_param
    ld a, [de]
    cp $FF
    ret nz
    call func_23aa
    ld bc, $FDF0
    call func_2358
    ld e, player_object + obj_direction
    ld a, 2
    ld [de], a
    ld a, $0A
    call func_2a51
    ld a, $53
    call func_0c74
    .assert $ == $714C
func_06_714c:
    call func_06_7178
    ret nz
    call func_23aa
    ld l, player_object + obj_counter
    ld [hl], $1E
    ret
    .assert $ == $7158

func_06_7158:
    call func_2391
    ret nz
    ld a, 2
    ld [room_scene_step], a
    call func_23aa
    ld l, player_object + obj_direction
    ld [hl], 3
    .inside $7169
    ld a, $00
    jp func_2a51
    .assert $ == $716D

func_06_716d:
    ld a, [room_scene_step]
    cp 3
    ret nz
    ld a, $00
    jp func_2a16
    .assert $ == $7178

; The airborne step: NZ in the air, Z on the landing frame. The fall is
; held at 3 px a frame.
func_06_7178:
    call func_2a36
    ld c, $20
    call func_1f04
    jr z, .landed
    ld e, player_object + obj_speed_z + 1
    ld a, [de]
    bit 7, a
    ret nz                      ; still rising
    cp 3
    ret c
    ld bc, $0300
    jp func_2358                ; its last step leaves NZ
.landed:
    xor a
    jp func_2a51                ; A + A = 0: Z

; The partner's animation: tick it, or start animation A.
    .org $719A
func_06_719a:
    push de
    ld e, player_object + obj_related_object2 + 1
    ld a, [de]
    ld d, a
    call func_25b8
    pop de
    ret
    .assert $ == $71A4
func_06_71a4:
    ld b, a
    push de
    ld e, player_object + obj_related_object2 + 1
    ld a, [de]
    ld d, a
    ld a, b
    call func_25cb
    pop de
    ret
    .assert $ == $71B0

; ---------------------------------------------------------------------------
; Sequence 3: a pose, the scene's byte 0 = 0x80, a small hop in place, a
; pose again, then "done".
func_06_71b0:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_71b8, func_06_71c4
    .assert $ == $71B8
func_06_71b8:
    call func_06_7381
    ld l, player_object + obj_counter
    ld [hl], $A8
    ld a, $0C
    jp func_2a51
    .assert $ == $71C4
func_06_71c4:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_71d0, func_06_71e6, func_06_71f4, func_06_7202
    .assert $ == $71D0

func_06_71d0:
    call func_2391
    jr nz, .tick
    ld a, $80
    ld [room_vars], a
    call func_23aa
    ld bc, $FF00
    call func_2358
.tick:
    jp func_2a36
    .assert $ == $71E6

func_06_71e6:
    ld c, $20
    call func_1f04
    ret nz
    call func_23aa
    ld l, player_object + obj_counter
    ld [hl], $0A
    ret
    .assert $ == $71F4

func_06_71f4:
    call func_2391
    ret nz
    ld [hl], $78
    call func_23aa
    ld a, $0C
    jp func_2a51
    .assert $ == $7202

func_06_7202:
    call func_2391
    ret nz
    ld a, 1
    ld [scene_done_flag], a
    ret
    .assert $ == $720C

; ---------------------------------------------------------------------------
; Sequence 4: walk 128 px up once no fade runs, a pose, byte 0 = 1, on the
; answer 2 a hop down, then "done".
func_06_720c:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_7214, func_06_7228
    .assert $ == $7214
func_06_7214:
    call func_06_7381
    ld l, player_object + obj_angle
    ld [hl], 0
    ld l, player_object + obj_speed
    ld [hl], $28
    ld l, player_object + obj_counter
    .inside $7222
    ld [hl], $80
    ld a, $00
    jp func_2a51
    .assert $ == $7228
func_06_7228:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_7238, func_06_724c, func_06_725a, func_06_7266
    .dw func_06_727e, func_06_7293
    .assert $ == $7238

func_06_7238:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2a36
    call func_1fdb
    call func_2391
    ret nz
    ld [hl], 6
    jp func_23aa
    .assert $ == $724C

func_06_724c:
    call func_2391
    ret nz
    ld [hl], $78
    call func_23aa
    ld a, 3
    jp func_2a51
    .assert $ == $725A

func_06_725a:
    call func_2391
    ret nz
    ld a, 1
    ld [room_vars], a
    jp func_23aa
    .assert $ == $7266

func_06_7266:
    ld a, [room_vars]
    cp 2
    ret nz
    call func_23aa
    ld l, player_object + obj_angle
    ld [hl], $10
    ld bc, $FF00
    call func_2358
    ld a, $0D
    jp func_2a51
    .assert $ == $727E

func_06_727e:
    call func_1fdb
    ld c, $20
    call func_1f04
    ret nz
    call func_23aa
    ld l, player_object + obj_counter
    ld [hl], $78
    ld l, player_object + obj_anim_counter
    ld [hl], 1                  ; the next tick shows the next entry
    ret
    .assert $ == $7293

func_06_7293:
    call func_2391
    jp nz, func_2a36
    ld a, 1
    ld [scene_done_flag], a
    ret
    .assert $ == $729F

; ---------------------------------------------------------------------------
; Sequence 5: pose 3 for 240 frames without a fade, byte 0 = 1 with the
; shown object, then "done".
func_06_729f:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_72a7, func_06_72b3
    .assert $ == $72A7
func_06_72a7:
    call func_06_7381
    ld l, player_object + obj_counter
    ld [hl], $F0
    ld a, 3
    jp func_2a51
    .assert $ == $72B3
func_06_72b3:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_72bb, func_06_72e1
    .assert $ == $72BB

func_06_72bb:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2391
    ret nz
    ld l, player_object + obj_counter
    ld [hl], $3C
    call func_23aa
    ld a, 1
    ld [room_vars], a
    .assert $ == $72D0
; The shown object: a scripted record id 0x9F with counter 0xFF (kept for
; ever) 8 px above and 4 px right of the character, then pose 0x0E. The
; maker hands back H = 0xE0 when no record was free.
shown_object_step:
    ld a, $FF
    ld bc, $F804
    call func_2727
    ld a, h
    cp $E0
    jp shown_object_step_tail   ; the rest lies past the sequences
    .assert $ <= $72E1

    .org $72E1
func_06_72e1:
    call func_2391
    ret nz
    ld a, 1
    ld [scene_done_flag], a
func_06_72ea:
    ret
    .assert $ == $72EB

; ---------------------------------------------------------------------------
; Sequence 6: the scene's byte 0 drives it: shown at 1, a new pose at 7, two
; companion records at 8, then 9 after 360 frames. Its poses depend on
; item 1 on a button.
func_06_72eb:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_72f3, func_06_730f
    .assert $ == $72F3
func_06_72f3:
    call func_06_7381
    call func_1e39
    call func_06_7305
    ld a, $0F
    jr z, .start
    ld a, $0B
.start:
    jp func_2a51
    .assert $ == $7305

; Z when item 1 is on one of the two buttons.
func_06_7305:
    ld hl, item_list
    ld a, 1
    cp [hl]
    ret z
    inc hl
    cp [hl]
    ret
    .assert $ == $730F

func_06_730f:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_731b, func_06_7327, func_06_733b, func_06_7363
    .assert $ == $731B

func_06_731b:
    ld a, [room_vars]
    cp 1
    ret nz
    call func_23aa
    jp func_1e42
    .assert $ == $7327

func_06_7327:
    ld a, [room_vars]
    cp 7
    ret nz
    call func_23aa
    call func_06_7305
    ld a, $11
    jr z, .start
    ld a, $10
.start:
    jr func_06_72f3.start
    .assert $ == $733B

func_06_733b:
    ld a, [room_vars]
    cp 8
    ret nz
    call func_23aa
    ld l, player_object + obj_counter
    ld [hl], $68
    inc l
    ld [hl], $01                ; 0x0168 frames
    ld b, 2
.make:
    call func_3ac6
    jr nz, .pose
    ld [hl], $B7
    inc l
    ld a, b
    dec a
    ld [hl], a
    call func_21fd
    dec b
    jr nz, .make
.pose:
    ld a, $12
    jp func_2a51
    .assert $ == $7363

func_06_7363:
    call func_2a36
    ld h, d
    ld l, player_object + obj_counter
    call func_0237
    ret nz
    ld a, 9
    ld [room_vars], a
    ret
    .assert $ == $7373

; ---------------------------------------------------------------------------
; Sequence 7: the shown object once, then nothing.
func_06_7373:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_737b, func_06_72ea
    .assert $ == $737B
func_06_737b:
    call func_06_7381
    jp shown_object_step
    .assert $ == $7381

; The first frame of every sequence: the graphics bytes of the id, visible
; with ground effects, state 1. Leaves H = D, L = state, E = draw_flags.
func_06_7381:
    ld e, $05
    ld hl, $41B5                ; 05:41B5
    call func_008a
    call func_1dfa
    jp func_23a5
    .assert $ == $738F

; ---------------------------------------------------------------------------
; Sequence 8: walk to the point of param at 1 px a frame, then the normal
; id again.
func_06_738f:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_7397, func_06_73a3
    .assert $ == $7397
func_06_7397:
    call func_06_7381
    ld l, player_object + obj_speed
    ld [hl], $28
    ld a, $00
    call func_2a51
    .assert $ == $73A3
func_06_73a3:
    call func_2a36
    call func_06_74ee
    call func_06_7520
    call func_06_7501
    ret nc
    ld a, $00
    jp func_2a16
    .assert $ == $73B5

; ---------------------------------------------------------------------------
; Sequence 9: creep down on the scene's signal, leap up, shake the screen,
; drop back in a hop. Its pose moves on one entry at three moments.
func_06_73b5:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_73bd, func_06_73ca
    .assert $ == $73BD
func_06_73bd:
    call func_06_7381
    push de
    call func_3566
    pop de
    ld a, $13
    jp func_2a51
    .assert $ == $73CA
func_06_73ca:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_73dc, func_06_73f1, func_06_73fc, func_06_7416
    .dw func_06_742d, func_06_743b, func_06_7451
    .assert $ == $73DC

func_06_73dc:
    ld a, [scene_signal]
    and a
    ret z
    call func_23aa
    ld l, player_object + obj_counter
    ld [hl], $28
    .inside $73E9
    ld l, player_object + obj_speed
    ld [hl], 5
    ld l, player_object + obj_angle
    ld [hl], $10
    ret
    .assert $ == $73F1

func_06_73f1:
    call func_2391
    jp nz, func_1fdb
    ld [hl], $19
    jp func_23aa
    .assert $ == $73FC

func_06_73fc:
    call func_2391
    ret nz
    call func_23aa
    ld l, player_object + obj_speed
    ld [hl], $78
    ld l, player_object + obj_angle
    ld [hl], 0
    ld l, player_object + obj_z
    ld [hl], $FA                ; the fraction stays
    .assert $ == $740F
; The next pose entry at once (H = D from the sub_state step).
func_06_740f:
    ld l, player_object + obj_anim_counter
    ld [hl], 1
    jp func_2a36
    .assert $ == $7416

func_06_7416:
    call func_1fdb
    ld e, player_object + obj_y
    ld a, [de]
    cp $10
    ret nc
    ld a, $82
    call func_0c74
    call func_23aa
    ld l, player_object + obj_counter
    ld [hl], $1E
    jr func_06_740f
    .assert $ == $742D

func_06_742d:
    call func_2391
    jr nz, func_06_7446
    call func_23aa
    ld bc, $FF40
    jp func_2358
    .assert $ == $743B

func_06_743b:
    ld c, $10
    call func_1f04
    ret nz
    call func_23aa
    jr func_06_740f
    .assert $ == $7446

; The shake is renewed on every fourth frame.
func_06_7446:
    ld a, [frame_tick]
    and 3
    ret nz
    ld a, 4
    ld [screen_shake_timers], a
    .assert $ == $7451
func_06_7451:
    ret

; ---------------------------------------------------------------------------
; Sequence 10: a slow descent in the glow for 360 frames, a message, then
; the glow changes and the character blinks out.
func_06_7452:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_745a, func_06_7486
    .assert $ == $745A
func_06_745a:
    call func_06_7381
    call func_1e1e
    ld l, player_object + obj_counter
    ld [hl], $2C
    inc l
    ld [hl], $01                ; 0x012C frames
    ld l, player_object + obj_y
    ld [hl], $D0
    ld l, player_object + obj_x
    ld [hl], $50
    ld a, 8
    call func_2a51
    xor a
    ld [screen_cue], a
    ld bc, $8409
    call func_24b1
    jr nz, func_06_7486
    ld l, scripted_object + obj_related_object
    ld [hl], $00
    inc l
    ld [hl], d
    .assert $ == $7486
func_06_7486:
    ld a, [frame_tick]
    ld [screen_frame_counter], a
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_7498, func_06_74a7, func_06_74b7, func_06_74cf
    .assert $ == $7498

func_06_7498:
    call func_06_74e8
    ld hl, first_character_record + obj_counter
    call func_0237
    ret nz
    ld [hl], $3C
    jp func_23aa
    .assert $ == $74A7

func_06_74a7:
    call func_06_74e8
    call func_2391
    ret nz
    call func_23aa
    ld bc, $0C16
    jp func_184b
    .assert $ == $74B7

func_06_74b7:
    ld hl, character_hover_drift_table
    call func_06_6ec9
    ld a, [text_box_open]
    and a
    ret nz
    ld a, 6
    ld [screen_cue], a
    ld a, $91
    call func_0c74
    jp func_06_6eb0
    .assert $ == $74CF

func_06_74cf:
    ld e, player_object + obj_anim_param
    ld a, [de]
    inc a
    jr nz, .blink
    ld a, 7
    ld [screen_cue], a
    ret
.blink:
    call func_2a36
    ld a, [frame_tick]
    rrca
    jp nc, func_1e39
    jp func_1e42
    .assert $ == $74E8

; The sink step.
func_06_74e8:
    ld hl, character_hover_sink_table
    jp func_06_6ec9
    .assert $ == $74EE

; Sequence 8's steps: aim at the point of param and move; the arrival
; test (carry within 1 px on both axes); the facing by the angle.
func_06_74ee:
    ld e, player_object + obj_param
    ld a, [de]
    ld hl, walk_target_table
    rst $18
    ld b, [hl]
    inc hl
    ld c, [hl]
    .inside $74FA
    call func_1e62
    ld e, player_object + obj_angle
    ld [de], a
    jp func_1fdb
    .assert $ == $7501

func_06_7501:
    ld e, player_object + obj_param
    ld a, [de]
    ld hl, walk_target_table
    rst $18
    ld e, player_object + obj_y
    ld a, [de]
    ld b, a
    ld a, [hl+]
    sub b
    inc a
    cp 3
    ret nc
    ld e, player_object + obj_x
    ld a, [de]
    ld b, a
    ld a, [hl]
    sub b
    inc a
    cp 3
    ret
    .assert $ <= $751E

; One point: param 0, y then x. What follows is code.
    .org $751E
walk_target_table:
    .db $48, $50
    .assert $ == $7520

func_06_7520:
    ld a, [frame_tick]
    and 7
    ret nz
    ld e, player_object + obj_angle
    ld a, [de]
    ld hl, walk_direction_table
    rst $10
    ld a, [hl]
    ld e, player_object + obj_direction
    ld [de], a
    ret
    .assert $ == $7532

; The facing by the angle of the walk: three angles each face up or down.
walk_direction_table:
    .db 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2
    .db 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0
    .assert $ == $7552

; The tail of the shown-object step, in the free room at the bank's end:
; with Z from the test of H no record was made.
    .org $7F80
shown_object_step_tail:
    jr z, .pose
    ld l, scripted_object + obj_sub_id
    ld [hl], 1
.pose:
    ld a, $0E
    jp func_2a51

; The sequence number, in the free room at the bank's end: the table has
; words for sequences 0-10 alone, counted without bit 7 as the RST 00 reads
; them, and a record of a higher sub_id is left alone rather than sent
; through the code that follows it.
    .org $7F90
func_06_6dec.known:
    ld e, player_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 11
    ret nc
    jp func_06_6dec.dispatch
    .assert $ <= $7FA0
