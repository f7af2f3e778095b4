; Id 0xAE: the pieces of a cutscene's picture screens. With param 0 the
; record is the sequencer: it makes the pieces one after another at the
; delays of its spawn list, at a wipe marker clears the object tiles row
; by row, brings in the list's second group and copies the rows back, and
; at the end marker signals room_vars 0xCFDE and goes. Any other param is
; a piece: it slides in from a screen edge, stays for its life and goes.
; Nothing counts while a palette fade runs.
    .include "shared_names.inc"
    .bank $0A

    .org $6AF3
func_0a_6af3:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call picture_state_param
    jp nz, picture_piece_first
    call picture_sub_id     ; A = sub_id
    ld hl, picture_spawn_list_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call picture_read_record
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, picture_piece_params
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_local_32
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_counter2
    ld [de], a
    ret
.running:
    call picture_state_param
    jp nz, picture_piece_running
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .spawning, picture_wipe, .final_wait
.spawning:
    ld h, d
    ld l, scripted_object + obj_local_30
    call func_0237          ; Z when the delay is out
    ret nz
    call picture_spawn
    jr picture_marker_test
.final_wait:
    call func_2387
    ret nz
.done:
    ld a, 1
    ld [room_vars + $1E], a
    jp func_3ad9

; state = 1 (again); NZ for a piece.
picture_state_param:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    ld l, scripted_object + obj_param
    ld a, [hl]
    and a
    ret

; A marker in local_30: 180 frames, then the wipe (bit 6 clear) or the end.
picture_marker_test:
    ld e, scripted_object + obj_local_30
    ld a, [de]
    bit 7, a
    ret z
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], $B4
    ld l, scripted_object + obj_sub_state
    ld [hl], 1
    bit 6, a
    ret z
    inc [hl]
    ret

; A piece of the next animation, also counted when no record is free;
; then the next record.
picture_spawn:
    call func_3ac6
    jr nz, .counted
    ld [hl], $AE
    inc l
    ld e, scripted_object + obj_local_32
    ld a, [de]
    ld [hl+], a             ; sub_id
    ld [hl], 1              ; param
    ld l, scripted_object + obj_counter
    ld e, l
    ld a, [de]
    ld [hl+], a             ; the life
    inc e
    ld a, [de]
    ld [hl], a              ; the animation
    call func_21fd
.counted:
    ld h, d
    ld l, scripted_object + obj_counter2
    inc [hl]
    ld l, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
; Four bytes at HL: the delay, the life and y; a zero delay spawns at once.
picture_read_record:
    ld e, scripted_object + obj_local_30
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl+]
    ld [de], a              ; local_31
    ld e, scripted_object + obj_counter
    ld a, [hl+]
    ld [de], a
    ld e, scripted_object + obj_y
    ld a, [hl+]
    ld [de], a
    ld e, scripted_object + obj_script_pointer
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld h, d
    ld l, scripted_object + obj_local_30
    ld a, [hl+]
    or [hl]
    ret nz
    jr picture_spawn

; The wipe of the object tiles, by local_33: a wait, 16 rows cleared from
; the top, a pause with the second group brought in, and rows 15 to 1
; copied back from the backup; row 0 stays clear. The rows move on every
; fourth frame of frame_tick.
picture_wipe:
    ld e, scripted_object + obj_local_33
    ld a, [de]
    rst $00
    .dw .wait, .clearing, .pause, .restoring
.wait:
    call func_2387
    ret nz
    ld l, scripted_object + obj_local_33
    ld [hl], 1
    ret
.clearing:
    ld a, [frame_tick]
    and 3
    ret nz
    ld e, scripted_object + obj_counter
    ld a, [de]
    cp 16
    jr z, .second_group
    push de
    add a, a
    ld l, a
    ld h, high(sprite_tile_copy)
    ldh a, [$FF70]
    push af
    ld a, 4
    ldh [$FF70], a
    ld de, 31
    ld c, 48
    xor a
.clear:
    ld [hl+], a
    ld [hl], a
    add hl, de
    dec c
    jr nz, .clear
    ld a, 9
    call func_05b6          ; the tiles to VRAM
    pop af
    ldh [$FF70], a
    pop de
    ld h, d
    ld l, scripted_object + obj_counter
    inc [hl]
    ret
; The read position back on the byte after the marker.
.second_group:
    ld h, d
    ld l, scripted_object + obj_local_33
    ld [hl], 2
    ld l, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    dec hl
    dec hl
    dec hl
    call picture_read_record
    ld e, scripted_object + obj_counter
    ld a, $1E
    ld [de], a
    ret
.pause:
    call func_2387          ; HL = counter
    ret nz
    ld [hl], 16
    ld l, scripted_object + obj_local_33
    ld [hl], 3
    ret
; local_30 holds the end marker by now.
.restoring:
    ld a, [frame_tick]
    and 3
    ret nz
    call func_2387          ; HL = counter
    jr nz, .restore_row
    ld l, scripted_object + obj_sub_state
    ld [hl], 0
    ld l, scripted_object + obj_local_33
    ld [hl], 0
    jp picture_marker_test
.restore_row:
    ld a, [hl]
    push de
    ld de, sprite_tile_backup
    call func_0072          ; DE += 2 x the row
    ld h, high(sprite_tile_copy)
    ld l, e
    ldh a, [$FF70]
    push af
.copy:
    ld a, 3
    ldh [$FF70], a
    ld a, [de]
    ld b, a
    inc de
    ld a, [de]
    ld c, a
    ld a, 4
    ldh [$FF70], a
    ld a, b
    ld [hl+], a
    ld a, c
    ld [hl], a
    ld a, 31
    call func_0068          ; DE += 31
    ld bc, 31
    add hl, bc
    ld a, h
    cp high(sprite_tile_copy + $600)
    jr nz, .copy
    ld a, 9
    call func_05b6
    pop af
    ldh [$FF70], a
    pop de
    ret

; A piece: from the right edge for sub_id 0, else from the left, at two
; pixels a move.
picture_piece_first:
    call func_15e9
    ld h, d
    ld l, scripted_object + obj_local_30
    ld [hl], 20
    ld l, scripted_object + obj_speed
    ld [hl], $50
    ld l, scripted_object + obj_counter2
    ld a, [hl]
    call func_25cb
    ld h, d
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .from_left
    ld l, scripted_object + obj_x
    ld [hl], $F0
    ld l, scripted_object + obj_angle
    ld [hl], $18
    jp func_1e27            ; draw_flags 0x82
.from_left:
    ld l, scripted_object + obj_x
    ld [hl], $00
    ld l, scripted_object + obj_angle
    ld [hl], $08
    jp func_1e27

; Two moves a frame for 19 frames; the 20th puts it at its place. A life
; of 0xFF lasts as long as the screen.
picture_piece_running:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, .staying
    ld h, d
    ld l, scripted_object + obj_local_30
    dec [hl]
    jr z, .arrived
    call func_1fdb
    jp func_1fdb
.arrived:
    ld l, scripted_object + obj_sub_state
    ld [hl], 1
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld a, $A0
    jr z, .place
    ld a, $50
.place:
    ld l, scripted_object + obj_x
    ld [hl], a
    ret
.staying:
    ld e, scripted_object + obj_counter
    ld a, [de]
    inc a
    ret z
    call func_2387
    ret nz
    jp func_3ad9
    .assert $ <= $6CC7

    .org $6CC7
; By sub_id: the pieces' sub_id and the first piece's animation.
picture_piece_params:
    .db $00, $00, $01, $04, $00, $0B, $01, $13
    .db $00, $00, $01, $04, $00, $0B, $01, $13
    .assert $ == $6CD7
picture_spawn_list_table:
    .dw picture_spawn_list, picture_spawn_list.b, picture_spawn_list.c, picture_spawn_list.d
    .dw picture_spawn_list, picture_spawn_list.b, picture_spawn_list.c, picture_spawn_list.d
    .assert $ == $6CE7
; Records of delay (word), life and y; 0x80 marks the wipe, 0xFF the end.
picture_spawn_list:
    .db $20, $00, $FF, $F8,  $30, $00, $F0, $18,  $20, $00, $F0, $38,  $20, $00, $F0, $50
    .db $FF
.b:
    .db $20, $00, $FF, $F8,  $20, $00, $F8, $18,  $10, $00, $E8, $38,  $10, $00, $D8, $58
    .db $80
    .db $00, $00, $FF, $10,  $00, $00, $FF, $28,  $00, $00, $FF, $50
    .db $FF
.c:
    .db $20, $00, $FE, $F8,  $10, $00, $E8, $18,  $0A, $00, $D8, $38,  $0A, $00, $C8, $58
    .db $80
    .db $00, $00, $FF, $F8,  $00, $00, $FF, $18,  $00, $00, $FF, $38,  $00, $00, $FF, $58
    .db $FF
.d:
    .db $20, $00, $F8, $F8,  $20, $00, $D8, $18,  $00, $00, $D8, $38,  $00, $00, $D8, $58
    .db $80
    .db $00, $00, $FF, $F8,  $00, $00, $FF, $18,  $00, $00, $FF, $38,  $00, $00, $FF, $58
    .db $FF
    .assert $ == $6D5A

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .org $7D50
; A = sub_id for the spawn lists; a sub_id past the eight lists (the
; cutscene makes 0-7) ends the sequencer as a picture's end does, with
; 0xCFDE set, so the cutscene that waits for it goes on.
picture_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 8
    ret c
    pop hl                  ; not back to the set-up
    jp func_0a_6af3.done
    .assert $ <= $7D60
