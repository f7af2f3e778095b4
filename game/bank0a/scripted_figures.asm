; Ids 0xB1 and 0xB2: figures run by their scripts, which pick the frame's
; behaviour by writing state (falling, facing the character, animating,
; shaking the screen, turning, blinking, unseen); a figure is gone when
; its script ends. Both entries run in the interpreter, and so does the
; return from the shake of state 3.
    .include "shared_names.inc"
    .bank $0A

    .org $6E6C
figure_entry:
    call figure_state       ; A = state
    rst $00
    .dw figure_first, figure_falling_facing, figure_falling, figure_shaking
    .dw figure_turning, figure_blinking, figure_unseen
    .assert $ == $6E7E
figure_alt_entry:
    call figure_alt_state
    rst $00
    .dw figure_alt_first, figure_falling, figure_falling_facing ; 0xB1's states 2 and 1
    .assert $ == $6E88

figure_first:
    call func_239b          ; state 1
    call func_15e9
    ld h, d
    ld l, scripted_object + obj_invincible_counter
    ld [hl], 0              ; the first facing check turns at once
    ld l, scripted_object + obj_angle
    ld [hl], $FF            ; no movement until the script gives an angle
    call figure_sub_id_b1   ; A = sub_id
    cp $18
    ld a, $4E
    jr c, .group
    dec a
.group:
    call func_24f5
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, figure_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_1e03          ; draw_flags 0xC2
    call func_250c
    call figure_script_step
    ret

; Its end report is not acted on before the next frame.
figure_alt_first:
    call func_239b          ; state 1
    call func_15e9
    call figure_sub_id_b2
    ld hl, figure_alt_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_1e03
    ld a, $4E
    call func_24f5
    call func_250c
    jp func_250c

; One script step; at its end the record goes, and so does the rest of the
; caller's frame.
figure_script_step:
    call func_250c
    ret nc
    pop hl
    jp func_3ad9

figure_falling_facing:
    ld c, $20
    call func_1f04
    call figure_script_step
    jp func_2646

figure_falling:
    ld c, $20
    call func_1f04
    call figure_script_step
    jp func_25b8
    nop                     ; not used
    .assert $ == $6EFB

figure_shaking:
    ld a, $10
    call func_24a7          ; both shake timers 16
    .assert $ == $6F00
figure_shaking.after:
    call figure_script_step
    ret

; Gone at once when room_vars 0xCFC0 is set.
figure_unseen:
    ld a, [room_vars]
    and a
    jp nz, func_3ad9
    call figure_script_step
    jp func_1e39

; A quarter turn clockwise every 8th frame.
figure_turning:
    ld c, $20
    call func_1f04
    call func_25b8
    call figure_script_step
    ld a, [frame_tick]
    and 7
    ret nz
    ld h, d
    ld l, scripted_object + obj_direction
    ld a, [hl]
    inc a
    and 3
    ld [hl], a
    jp func_25cb

; Shown on even frames only.
figure_blinking:
    call func_261d
    call func_25b8
    call figure_script_step
    ld a, [frame_tick]
    rrca
    jp c, func_1e39
    jp func_1e42
    .assert $ <= $6F4B

    .org $6F4B
; The script of each sub_id (bank 0x0B); script_end is the lone end byte.
figure_script_table:
    .dw script_end, $77A9, $77C4, $7811, $7811, $7811, $7811, $7822
    .dw $782B, $783E, $7856, $7897, $78D3, $78F7, $78F7, script_end
    .dw $78FF, $7906, $790D, $790F, $7911, $7913, $7915, script_end
    .dw $7917, $793C, $794D
    .assert $ == $6F81
figure_alt_script_table:
    .dw $7955, $7974, $7985, $79A0
    .assert $ == $6F89

; ---------------------------------------------------------------------------
; Tails in the bank's free room
; ---------------------------------------------------------------------------
    .org $7C90
; A = state without bit 7, which the entries' jumps drop; a state past the
; id's table (no script of the game sets one) does nothing instead of
; jumping past it. Run in the interpreter, as the entries are.
figure_state:
    ld l, 7
    jr figure_state_below_l
figure_alt_state:
    ld l, 3
figure_state_below_l:
    ld e, scripted_object + obj_state
    ld a, [de]
    and $7F
    cp l
    ret c
    pop hl                  ; nothing this frame
    ret

; A = sub_id for the script's look-up; a sub_id past the id's scripts (no
; creator makes one) deletes the record instead of starting a script from
; the bytes after the table.
figure_sub_id_b1:
    ld c, 27
    jr figure_sub_id_below_c
figure_sub_id_b2:
    ld c, 4
figure_sub_id_below_c:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp c
    ret c
    pop hl                  ; not back to the set-up
    jp func_3ad9
    .assert $ <= $7CB0
