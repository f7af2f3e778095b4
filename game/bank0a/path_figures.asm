; Id 0xB4: figures of two scenes that fly in pairs along fixed waypoint
; paths, hover, hold until the scene lets them go and fly on. Bit 0 of
; room_vars 0xCFC0 is the pair's signal: the second of a pair to arrive
; sets it, the scene clears it to release a pair that holds, and sets it
; to start sub_ids 4 and 5.
    .include "shared_names.inc"
    .bank $0A

    .org $702A
func_0a_702a:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, func_0a_70c0
.setup:
    call func_0a_70a4
    call path_sub_id        ; A = sub_id
    rst $00
    .dw .path, .path, .high, .high, .sub_id_4, .sub_id_5, .sub_id_6, .sub_id_7
.high:
    ld h, d
    ld l, scripted_object + obj_z
    ld [hl], $FB
; The path of the sub_id.
.path:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    call func_0a_7266
    jp func_0a_70c0
.sub_id_4:
    ld h, d
    ld l, scripted_object + obj_z
    ld [hl], $F0
    ld a, 4
    call func_0a_7266
    ld a, 4
    call func_25cb
    jp func_0a_70c0
.sub_id_5:
    ld a, 4
    call func_0a_7266
    ld a, 1
    call func_25cb
    jp func_0a_70c0
.sub_id_6:
    ld h, d
    ld l, scripted_object + obj_z
    ld [hl], 0
    ld a, 5
    call func_25cb
    jp func_0a_70c0
.sub_id_7:
    ld h, d
    ld l, scripted_object + obj_z
    ld [hl], 0
    ld a, 6
    call func_25cb
    jp func_0a_70c0
    .assert $ <= $70A4

    .org $70A4
func_0a_70a4:
    call func_15e9
    call func_1df1          ; draw_flags 0xC0
    call func_26ac          ; runs on while the loop is restricted
    call func_0a_71ba
    call func_239b          ; state 1, HL = it
    ld l, scripted_object + obj_speed
    ld [hl], $50
    ld l, scripted_object + obj_z
    ld [hl], $F8
    ld l, scripted_object + obj_direction
    ld [hl], $FF            ; no facing yet
    ret
    .assert $ == $70C0

func_0a_70c0:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw .pair, .pair, .pair, .pair, .late, .late, func_25b8, func_25b8
.pair:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .outbound, .hover, func_0a_70c0.hold, func_0a_70c0.onward, func_25b8
.late:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_0a_70c0.wait, func_0a_70c0.fly
.outbound:
    call figure_step_facing
    jr nc, .tick
    call func_23a0          ; sub_state 1, HL = it
    ld l, scripted_object + obj_counter2
    ld [hl], $28
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    sub 2                   ; sub_ids 2 and 3 take animations 0 and 1,
    jr nc, .pose
    ld a, 2                 ; 0 and 1 animation 2
.pose:
    call func_25cb
.tick:
    jp func_25b8
.hover:
    call func_0a_71ce
    call func_25b8
    call func_238c          ; Z at 0, HL = it
    ret nz
    ld [hl], $28
    call func_23a0          ; sub_state 2
    jp func_0a_7126
; Two steps a frame, facing in the second only; carry when the path is
; done, which ends the frame's movement.
figure_double_step:
    call figure_step
    ret c
    jp figure_step_facing
    .assert $ <= $7126

    .org $7126
; The second of a pair raises the signal.
func_0a_7126:
    ld hl, figure_arrival_count
    inc [hl]
    ld a, [hl]
    cp 2
    ret nz
    ld [hl], 0
    ld hl, room_vars
    set 0, [hl]
    ret
func_0a_70c0.hold:
    call func_0a_71ce
    call func_25b8
    ld a, [room_vars]
    rrca
    ret c                   ; held while the signal stands
    call func_238c
    ret nz
    call func_23a0          ; sub_state 3, HL = it
    ld l, scripted_object + obj_direction
    ld [hl], $FF
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, 4
    jp func_0a_7266
func_0a_70c0.onward:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    jr nc, func_0a_70c0.onward_fast
    call figure_step_facing
    jr c, func_0a_70c0.onward_done
    jp func_25b8
func_0a_70c0.onward_fast:
    call figure_double_step
    jp nc, func_25b8
func_0a_70c0.onward_done:
    call func_0a_7126
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    jp c, func_3ad9         ; sub_ids 0 and 1 are gone
    jp func_23a0            ; sub_state 4, idle
func_0a_70c0.wait:
    call func_0a_71ce
    call func_25b8
    ld a, [room_vars]
    rrca
    ret nc
    call func_23a0          ; sub_state 1, HL = it
    ld l, scripted_object + obj_direction
    ld [hl], $FF
    ret
; Sub_id 4 keeps its animation all the way.
func_0a_70c0.fly:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 5
    jr z, func_0a_70c0.fly_5
    call figure_step
    jr c, func_0a_70c0.fly_done
    call figure_step
    jr func_0a_70c0.fly_moved
func_0a_70c0.fly_5:
    call figure_double_step
func_0a_70c0.fly_moved:
    jp nc, func_25b8
func_0a_70c0.fly_done:
    call func_0a_7126
    jp func_3ad9
; One step along the path; carry when it is done.
figure_step_facing:
    call func_0a_71ee
    call func_0a_7220
    jr figure_step.test
figure_step:
    call func_0a_71ee
.test:
    call func_0a_720a
    ret nc
    jp func_0a_7232
    .assert $ <= $71BA

    .org $71BA
func_0a_71ba:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, figure_attribute_table
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_attributes
    ld [de], a
    ret
    .assert $ == $71C6
figure_attribute_table:
    .db $02, $01, $02, $01, $00, $01, $02, $01
    .assert $ == $71CE

    .org $71EE
; Head for the current point, 2 pixels a frame.
func_0a_71ee:
    call func_0a_7253
    ld b, [hl]
    inc hl
    ld c, [hl]
    call func_1e62
    ld e, scripted_object + obj_angle
    ld [de], a
    jp func_1fdb
    .assert $ <= $720A

    .org $720A
; Carry when each axis lies from the point - 3 to the point + 1.
func_0a_720a:
    call func_0a_7253       ; BC = the point
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [bc]
    sub [hl]
    inc a
    cp 5
    ret nc
    inc bc
    ld l, scripted_object + obj_x
    ld a, [bc]
    sub [hl]
    inc a
    cp 5
    ret
    .assert $ <= $7220

    .org $7220
; Facing 1 for angles 0-15, 0 for 16-31; a change starts its animation.
func_0a_7220:
    ld e, scripted_object + obj_angle
    ld a, [de]
    cpl
    swap a
    and 1
    ld h, d
    ld l, scripted_object + obj_direction
    cp [hl]
    ret z
    ld [hl], a
    jp func_25cb
    .assert $ <= $7232

    .org $7232
; Onto the point; carry when that was the path's last, the index back at 0.
func_0a_7232:
    call func_0a_7242
    ld h, d
    ld l, scripted_object + obj_local_3c
    inc [hl]
    inc l
    ld a, [hl]
    dec l
    cp [hl]
    ret nc
    ld [hl], 0
    ret
    .assert $ <= $7242

    .org $7242
func_0a_7242:
    call func_0a_7253       ; BC = the point
    ld h, d
    ld l, scripted_object + obj_y_fraction
    xor a
    ld [hl+], a
    ld a, [bc]
    ld [hl+], a
    ld [hl], 0
    inc l
    inc bc
    ld a, [bc]
    ld [hl], a
    ret
    .assert $ == $7253

; HL = BC = the current point: the list + 2 x local_3c.
func_0a_7253:
    ld h, d
    ld l, scripted_object + obj_local_3e
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ld l, scripted_object + obj_local_3c
    ld a, [hl]
    add a, a
    call func_006d          ; BC += A
    ld h, b
    ld l, c
    ret
    .assert $ <= $7266

    .org $7266
; Path A: local_3f, local_3e = its list, local_3d = its last point.
func_0a_7266:
    ld hl, figure_path_table
    add a, a
    add a, a
    rst $10
    ld a, [hl+]
    ld e, scripted_object + obj_local_3f
    ld [de], a
    ld a, [hl+]
    ld e, scripted_object + obj_local_3e
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_local_3d
    ld [de], a
    ret
    .assert $ == $7279

; List, last index and a byte not read, by path.
figure_path_table:
    .dw figure_path_0
    .db 8, 0
    .dw figure_path_1
    .db 8, 0
    .dw figure_path_2
    .db 11, 0
    .dw figure_path_3
    .db 11, 0
    .dw figure_path_4
    .db 9, 0
    .dw figure_path_5
    .db 9, 0
    .dw figure_path_6
    .db 4, 0
    .dw figure_path_7
    .db 4, 0
    .assert $ == $7299
; y, x of each point; odd paths mirror even ones about x 0x50.
figure_path_0:
    .db $22, $68, $28, $80, $2E, $8A, $34, $90, $3A, $8A, $40, $80, $46, $68, $4A, $50, $50, $28
figure_path_1:
    .db $22, $38, $28, $20, $2E, $16, $34, $10, $3A, $16, $40, $20, $46, $38, $4A, $50, $50, $78
figure_path_4:
    .db $54, $18, $58, $0E, $60, $08, $68, $0C, $72, $18, $78, $28, $80, $48, $88, $68, $90, $80, $A0, $A0
figure_path_5:
    .db $54, $88, $58, $92, $60, $98, $68, $94, $72, $88, $78, $78, $80, $58, $88, $38, $90, $20, $A0, $00
figure_path_2:
    .db $01, $40, $29, $18, $39, $10, $45, $0C, $51, $10, $61, $18, $71, $28, $77, $38, $79, $48, $77, $58
    .db $71, $68, $61, $78
figure_path_3:
    .db $01, $60, $29, $88, $39, $90, $45, $94, $51, $90, $61, $88, $71, $78, $77, $68, $79, $58, $77, $48
    .db $71, $38, $61, $28
figure_path_6:
    .db $5D, $90, $4D, $98, $39, $90, $2D, $78, $29, $60
figure_path_7:
    .db $5D, $10, $4D, $08, $39, $10, $2D, $28, $29, $40
    .assert $ == $7329

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .org $7D60
; A = sub_id for the set-up's jump, counted without bit 7 as the jump reads
; it. A sub_id past the eight (no scene makes one) deletes the record,
; counted as arrived, so that its pair's signal still comes when the
; partner arrives.
path_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 8
    ld a, [de]
    ret c
    pop hl                  ; not back to the set-up
    call func_0a_7126
    jp func_3ad9
    .assert $ <= $7D70
