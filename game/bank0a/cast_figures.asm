; Ids 0xBA-0xBE: the figures a scene casts together. Sub_id 0 of each id
; stands until bit 7 of room_vars 0xCFC0, then turns to a heading of its
; own, waits its own time, leaves an effect and an id-0x4B object behind
; and walks off; the waits differ by id, so the five leave one after
; another. The other sub_ids play scripts: id 0xBA's figures and walker,
; the talking figures of ids 0xBC-0xBE and the figure that only a late
; save with item 0x40 at 7 or more brings. The hop-and-wander figures
; (id 0xBB sub_ids 1-2, ids 0xBC-0xBE sub_id 3) are in cast_wanderers.asm.
; The sub_id-0 jump on state and its second wait run in the interpreter.
    .include "shared_names.inc"
    .bank $0A

    .org $7582
func_0a_7582:
    call cast_sub_id        ; A = sub_id
    rst $00
    .dw cast_exit, func_0a_758e, func_0a_758e, func_0a_75a5
    .assert $ == $758E

; Id 0xBA sub_ids 1 and 2: plays its script; stays, animating, after its end.
func_0a_758e:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call func_0a_7867
    ld e, scripted_object + obj_param
    ld a, [de]
    call func_25cb
.running:
    call func_250c
    jp func_0a_7886
    .assert $ == $75A5

; Id 0xBA sub_id 3: gone in the frame its script ends.
func_0a_75a5:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call func_0a_7867       ; the set's default animation stays
.running:
    call func_250c          ; carry at the end
    jp c, func_3ad9
    jp func_0a_7886
    .assert $ == $75B9

func_0a_75b9:
    call cast_sub_id
    rst $00
    .dw cast_exit, func_0a_762c, func_0a_762c
    .assert $ == $75C3

; The cue is looked at while standing only: clearing it later stops no exit.
cast_exit:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .standing, .waiting, .second_wait, .walking_off
.first:
    call func_0a_7867
    ld e, scripted_object + obj_param
    ld a, [de]
    call func_25cb          ; the facing its creator chose
.standing:
    call func_250c          ; its end is not looked at
    call func_0a_7886
    ld a, [room_vars]
    bit 7, a
    ret z
    jp func_0a_788e
.waiting:
    call func_250c
    call func_0a_7886
    call func_0a_7862
    ret nz
    ld [hl], $0A
    call func_239b          ; state 3
    jp func_0a_78c3
    .assert $ <= $7600

    .org $7600
; Ten frames after the effect object; the interpreter runs its first call.
.second_wait:
    call func_250c
    call func_0a_7886
    call func_0a_7862
    ret nz
    ld [hl], $58            ; 87 frames of walking
    ld l, scripted_object + obj_speed
    ld [hl], $28
    call func_239b          ; state 4
    call func_0a_78b3
    ld a, $D2               ; also when nothing was left behind
    jp func_0c74
.walking_off:
    call func_0a_7862
    jp z, func_3ad9
    call func_1fdb
    call func_250c
    jp func_0a_7886
    .assert $ <= $762C

    .org $77F1
func_0a_77f1:
    call cast_sub_id
    rst $00
    .dw cast_exit, func_0a_77ff, func_0a_781f, func_0a_762c, func_0a_7834
    .assert $ == $77FF

; Ids 0xBC-0xBE sub_id 1: solid, talking whenever addressed; only id 0xBD
; idles in an animation of its own from the start.
func_0a_77ff:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call func_0a_7867
    ld e, scripted_object + obj_id
    ld a, [de]
    cp $BD
    jr nz, .running
    ld e, scripted_object + obj_local_3b
    ld a, 1
    ld [de], a
    call func_25cb
.running:
    call func_250c
    jp func_2686            ; draw_flags 0xC0 | priority from now on
    .assert $ == $781F

; Sub_id 2 of the same ids idles in animation 2.
func_0a_781f:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, func_0a_77ff.running
.first:
    call func_0a_7867
    ld e, scripted_object + obj_local_3b
    ld a, 2
    ld [de], a
    call func_25cb
    jr func_0a_77ff.running
    .assert $ == $7834

; Sub_id 4: there only in a late save with item 0x40 at 7 or more, both
; looked at in its first frame alone; its script is shared with other banks.
func_0a_7834:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call func_196b          ; save_variant_flag
    jp z, func_3ad9
    call func_0a_78ce
    ld e, scripted_object + obj_local_38
    ld a, [de]
    and a
    jp z, func_3ad9
    call func_15e9
    call func_239b          ; state 1, HL = it
    ld l, scripted_object + obj_local_3e
    ld [hl], 2              ; the shared script's parameter
    ld hl, $5779            ; 0B:5779
    call func_24fe
.running:
    call func_250c
    jp func_2646
    .assert $ == $7862

; local_3c - 1: Z at 0; HL = it.
func_0a_7862:
    ld h, d
    ld l, scripted_object + obj_local_3c
    dec [hl]
    ret
    .assert $ == $7867

; Graphics, the script of the id and sub_id, draw_flags 0x81, state + 1.
func_0a_7867:
    call func_15e9
    ld e, scripted_object + obj_id
    ld a, [de]
    sub $BA
    ld hl, cast_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call cast_script_sub_id ; A = sub_id
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_1e1e          ; draw_flags 0x81
    jp func_239b
    .assert $ == $7886

; One animation tick unless local_3d holds the frame.
func_0a_7886:
    ld e, scripted_object + obj_local_3d
    ld a, [de]
    and a
    ret nz
    jp func_25b8
    .assert $ == $788E

; The wait and heading of the id; the heading's facing at once; state 2.
func_0a_788e:
    ld e, scripted_object + obj_id
    ld a, [de]
    sub $BA
    ld hl, cast_exit_table
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_local_3c
    ld [de], a
    ld a, [hl]
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_26a3          ; the facing of the angle at DE
    call func_25cb
    jp func_239b
    .assert $ <= $78A9

    .org $78A9
; Frames to wait, heading, by id - 0xBA.
cast_exit_table:
    .db $50, $1E
    .db $01, $02
    .db $3C, $16
    .db $28, $1C
    .db $78, $18
    .assert $ == $78B3

; A scripted id 0x4B, sub_id 2, kept in view 120 frames, where the figure is.
func_0a_78b3:
    call func_3ac6
    ret nz
    ld [hl], $4B
    inc l
    ld [hl], 2
    ld l, scripted_object + obj_counter
    ld [hl], $78
    jp func_21fd
    .assert $ == $78C3

; A secondary id 0x27 where the figure is; a free record's sub_id 0 becomes 1.
func_0a_78c3:
    call func_3ea7
    ret nz
    ld [hl], $27
    inc l
    inc [hl]
    jp func_21fd
    .assert $ == $78CE

; local_38 = 1 when item 0x40 is owned with a value of 7 or more, else 0.
func_0a_78ce:
    ld a, $40
    call func_1717          ; carry when owned, A = its value
    jr c, .owned
    xor a
.owned:
    cp 7
    ld a, 0
    jr c, .store
    inc a
.store:
    ld e, scripted_object + obj_local_38
    ld [de], a
    ret
    .assert $ == $78E1

; The scripts (bank 0x0B) of each id, by sub_id.
cast_script_table:
    .dw .ba, .bb, .bc, .bd, .be
.ba:
    .dw cast_still_script, $7A92, cast_still_script, $7AB7
.bb:
    .dw cast_still_script
.bc:
    .dw cast_still_script, $7AC6, $7AD5
.bd:
    .dw cast_still_script, $7ADA, $7ADF
.be:
    .dw cast_still_script, $7AE4, $7AE9
    .assert $ == $7907

; Sub_id 0's script, and that of id 0xBA sub_id 2: the end byte alone.
    .bank $0B
    .org $7A91
cast_still_script:
    .db $00
    .assert $ == $7A92

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .bank $0A
    .org $7E80
; A = sub_id without bit 7, which the entries' jumps drop, E on it; a sub_id
; past its id's table (no creator makes one) deletes the record instead of
; jumping.
cast_sub_id:
    ld e, scripted_object + obj_id
    ld a, [de]
    sub $BA
    ld hl, cast_sub_id_counts
    rst $10
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    cp [hl]
    ret c
    pop hl                  ; not back to the jump
    jp func_3ad9

; The number of sub_ids of each id's jump.
cast_sub_id_counts:
    .db 4, 3, 5, 5, 5
    .assert $ <= $7EA0      ; the scene figures' tail follows

    .org $7D80
; A = sub_id for the script's look-up, which takes the whole byte: with bit
; 7 set (the jump ran the row without it) it would read a script from past
; the table, so the record goes in its first frame instead.
cast_script_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    bit 7, a
    ret z
    pop hl                  ; not back to the look-up
    pop hl                  ; nor to the first frame that called it
    jp func_3ad9
    .assert $ <= $7D90
