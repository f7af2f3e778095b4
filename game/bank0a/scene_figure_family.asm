; Id 0xA5: ten figures of scripted scenes, one per sub_id. Sub_id 0 comes
; down from the top of the room with the camera on it, hovers until the
; character comes close, shakes, blinks the screen white, throws off four
; fragments, drops and signals the scene through room_vars 0xCFDF; sub_id
; 1 stands where it ends. The others walk, hop, hover or talk by scripts
; and the scene cue 0xCFC0. The entry and the jump of state 1 run in the
; interpreter.
    .include "shared_names.inc"
    .bank $0A


    .org $6440
scene_figure_handler:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6444
    .dw .setup, scene_figure_frame
.setup:
    call func_239b          ; state 1
    call func_15e9
    call func_1e03          ; draw_flags 0xC2
    call figure_sub_id      ; A = sub_id
    rst $00
    .assert $ == $6455
    .dw descent_setup, figure_bottom_setup, figure_walker_setup, figure_setup_done
    .dw figure_leaper_setup, figure_setup_done, figure_hover_setup, figure_speaker_setup
    .dw figure_addressed_setup, figure_leaver_setup
    .assert $ == $6469

descent_setup:
    ld bc, $00A0
    call figure_place
    ld l, scripted_object + obj_radius_y
    ld [hl], $20
    inc l
    ld [hl], $08            ; radius_x
    ld l, scripted_object + obj_angle
    ld [hl], $10            ; down
    ld l, scripted_object + obj_speed
    ld [hl], $14
    jp func_12a3            ; the camera on this record
; Where sub_id 0 lands.
figure_bottom_setup:
    ld bc, $98A0
    jr figure_place
figure_hover_setup:
    ld bc, $4880
; y = B, x = C; HL = x.
figure_place:
    ld h, d
    ld l, scripted_object + obj_y
    ld [hl], b
    ld l, scripted_object + obj_x
    ld [hl], c
figure_setup_done:
    ret
figure_walker_setup:
    ld hl, figure_walker_script
    jr figure_script
figure_leaper_setup:
    ld hl, figure_leaper_script
    jr figure_script
figure_speaker_setup:
    ld hl, figure_speaker_script
    jr figure_script
; Only once game flag 0x28 is set.
figure_addressed_setup:
    ld a, $28
    call func_30c7
    jp z, func_3ad9
    ld a, 6
    call func_25cb
    ld a, $A5
    ld [object_gfx_request], a
    ld [object_gfx_load_request], a
    ld hl, $7685            ; 0B:7685
    jr figure_script
; Once per room: bit 6 of its flag byte.
figure_leaver_setup:
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    ld hl, figure_leaver_script
figure_script:
    jp func_24fe

figure_hover_running:
    call func_26e7
    jp func_25b8
    .assert $ <= $64D3

    .org $64D3
scene_figure_frame:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $64D7
    .dw descent_running, descent_signal.done, figure_walker_running, figure_hopper_running
    .dw figure_leaper_running, figure_speaker_running.tick, figure_hover_running, figure_speaker_running
    .dw figure_addressed_running, figure_leaver_running
    .assert $ == $64EB

descent_running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $64EF
    .dw .descending, descent_hover, descent_shake, descent_blink
    .dw descent_pause, descent_drop, descent_settle, descent_signal
    .assert $ == $64FF
; An effect object every 16th frame, where the figure was before the move.
.descending:
    call func_25b8
    ld a, [frame_tick]
    and $0F
    call z, figure_spawn_effect
    call func_1fdb
    ld e, scripted_object + obj_y
    ld a, [de]
    cp $90
    ret nz
    call func_23a0          ; sub_state 1
    xor a
    ld [freeze_flags], a
    inc a
    ld [screen_exit_lock], a
    jp func_12ae            ; the camera back on the character
    .assert $ == $6521

; Id 0x84 sub_id 5 at this record, x moved by -16 to +15.
figure_spawn_effect:
    call func_3ac6
    ret nz
    ld [hl], $84
    inc l
    ld [hl], 5
    call func_041a
    and $1F
    sub $10
    ld c, a
    ld b, 0
    jp func_2215

; Waits on the ground for the character; in the air it holds still.
descent_hover:
    call func_26e7
    call func_261d
    ld c, $20
    call func_1f60          ; carry when near
    jp nc, func_25b8
    ld a, [player_airborne]
    and a
    ret nz
    call func_23a0          ; sub_state 2, HL = it
    ld a, $80
    ld [freeze_flags], a
    ld l, scripted_object + obj_counter
    ld [hl], $32
    ld l, scripted_object + obj_x
    ld a, [hl]
    dec l
    ld [hl], a              ; x_fraction: the base of the shake
    ld a, 3
    ld [first_character_record + obj_direction], a
    jp func_29f4

; x = base - 2 to base + 1; it keeps the last of them.
descent_shake:
    call func_2387
    jr z, .shaken
    call func_042f
    and 3
    sub 2
    ld h, d
    ld l, scripted_object + obj_x_fraction
    add a, [hl]
    inc l
    ld [hl], a
    jp func_25b8
.shaken:
    xor a
    ld [screen_state], a
    dec a
    ld [blink_parity], a    ; the first step always turns white
    jp func_23a0            ; sub_state 3

; At the pattern's end: four fragments (sub_ids 3 to 0), as many as fit.
descent_blink:
    ld hl, screen_state
    ld b, 1
    call func_2cba          ; NZ at the pattern's end
    ret z
    call func_23a0          ; sub_state 4, HL = it
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    ld b, 4
.fragment:
    call func_3ac6
    jr nz, .made
    ld [hl], $A6
    inc l
    ld a, b
    dec a
    ld [hl], a
    call func_21fd
    dec b
    jr nz, .fragment
.made:
    ld a, 5
    call func_25cb
    ld a, $8A
    call func_0c74
    jp func_3110            ; the normal palettes

descent_pause:
    call func_2387
    ret nz
    call func_23a0          ; sub_state 5, HL = it
    ld l, scripted_object + obj_speed
    ld [hl], $28
; The next animation entry at once.
.next_entry:
    ld l, scripted_object + obj_anim_counter
    ld [hl], 1
    jp func_25b8

descent_drop:
    call func_1fdb
    ld e, scripted_object + obj_y
    ld a, [de]
    cp $98
    ret nz
    call func_23a0          ; sub_state 6, HL = it
    ld l, scripted_object + obj_z
    ld [hl], 0
    jr descent_pause.next_entry

descent_settle:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    call func_23a0          ; sub_state 7, HL = it
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    jp func_2646

; Again every 256 frames while the figure stays.
descent_signal:
    call func_2387
    ret nz
    ld a, 1
    ld [room_vars + $1F], a
.done:
    ret

; Held while a palette fade runs.
figure_walker_running:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_25b8
    jp func_250c

; One pixel a frame up.
figure_hop:
    ld bc, $FF00
    jp func_2358
    .assert $ <= $6605

    .org $6605
figure_hopper_running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $6609
    .dw .waiting, .hopping, .landed
    .assert $ == $660F
.waiting:
    ld a, [room_vars]
    and a
    jr z, .tick
    call func_23a0          ; sub_state 1
    call figure_hop
.tick:
    jp func_25b8
.hopping:
    ld c, $20
    call func_1f04          ; Z on landing
    ret nz
    call func_23a0          ; sub_state 2, HL = it
    ld l, scripted_object + obj_counter
    ld [hl], $0A
    ret
; Animation 6 again every 256 frames.
.landed:
    call func_2387
    ret nz
    ld a, 6
    jp func_25cb
    .assert $ <= $6638

    .org $6638
figure_leaper_running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $663C
    .dw .walking, .leaping, figure_hopper_running.tick
    .assert $ == $6642
.walking:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_25b8
    call func_250c          ; carry at the script's end
    ret nc
    ld bc, $FF20
    call func_2358
    ld h, d
    ld l, scripted_object + obj_angle
    ld [hl], 8              ; right
    ld l, scripted_object + obj_speed
    ld [hl], $37
    jp func_23a0            ; sub_state 1
.leaping:
    call func_1fdb
    ld c, $20
    call func_1f04
    ret nz
    call func_23a0          ; sub_state 2, HL = it
    ld l, scripted_object + obj_anim_counter
    ld [hl], $20
    jp func_25b8
    .assert $ <= $6678

    .org $6678
figure_speaker_running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $667C
    .dw .waiting, .hopping, .pausing, .talking, .tick
    .assert $ == $6686
.waiting:
    call func_25b8
    ld a, [room_vars]
    cp 4
    ret nz
    call func_23a0          ; sub_state 1, HL = it
    ld l, scripted_object + obj_counter
    ld [hl], $78
    ld a, 8
    call func_25cb
    jp figure_hop
; Hops without pause for 120 frames, then stands, also in mid-hop.
.hopping:
    call func_2387          ; HL = counter
    jr z, .hopped
    ld c, $20
    call func_1f04
    ret nz
    jp figure_hop
.hopped:
    ld [hl], $1E            ; HL = counter
    call func_23a0          ; sub_state 2, HL = it
    ld l, scripted_object + obj_z
    ld [hl], 0
    jr .tick
.pausing:
    call func_2387          ; HL = counter
    jr nz, .tick
    ld [hl], $3C
    call func_23a0          ; sub_state 3
    ld bc, $3D09
    call func_184b
    jr .tick
; The 60 frames count from the closing of the text box.
.talking:
    ld a, [text_box_open]
    and a
    jr nz, .tick
    call func_2387
    jr nz, .tick
    call func_23a0          ; sub_state 4
    ld a, 5
    ld [room_vars], a
.tick:
    jp func_25b8

; The script stops the animation through local_38.
figure_addressed_running:
    call func_250c
    ld e, scripted_object + obj_local_38
    ld a, [de]
    and a
    call z, func_25b8
    call func_261d
    jp func_229b

; local_38: bit 7 no tick, else two ticks when the low bits are set. At
; the script's end, every frame until the room changes: flag 0x30 and
; the room change.
figure_leaver_running:
    ld e, scripted_object + obj_local_38
    ld a, [de]
    rlca
    jr c, .script
    and a
    call nz, func_25b8
    call func_25b8
.script:
    call func_250c
    ret nc
    ld a, $30
    call func_30cd
    ld hl, figure_exit_warp
    jp func_1970
    .assert $ <= $670B

    .org $670B
figure_exit_warp:
    .db $80, $97, $00, $44, $83
    .assert $ == $6710

; Sub_ids 2 and 4 go on in copies of their scripts from bank 0x14.
    .bank $0B
    .org $767C
figure_walker_script:
    .db $83, $14, $F0, $51  ; 14:51F0
figure_leaper_script:
    .db $83, $14, $0A, $52  ; 14:520A
; Sub_id 7's script, which it never runs: the end byte alone.
figure_speaker_script:
    .db $00
    .assert $ == $7685
; Sub_id 9 goes on in a copy of its script from bank 0x14.
    .org $769B
figure_leaver_script:
    .db $83, $14, $1B, $52  ; 14:521B
    .assert $ == $769F

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .bank $0A
    .org $7EA0
; A = sub_id without bit 7, which the set-up's jump drops; a sub_id past the
; ten variants (no creator makes one) deletes the record before any set-up
; of its own, so the jump of later frames never sees it.
figure_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 10
    ret c
    pop hl                  ; not back to the jump
    jp func_3ad9
    .assert $ <= $7F00      ; the growth spot's tail follows
