; The object-script interpreter: the step that runs one script item, the
; command table, and the handlers of the flow and wait commands. A handler
; is entered with D = the own record's page and its command's address on
; the stack; it returns HL = the next item and carry = go on in this frame.
    .include "shared_names.inc"
    .bank $0B

; script_step: one item, A = its first byte at HL. A jump item (bit 7
; clear) is a big-endian address; a command goes through the table, which
; the RST doubles in eight bits (its add leaves carry set only for 0xFC).
    .org $4000
func_0b_4000:
    bit 7, a
    jp z, func_0b_419d
    push hl
    and $7F
    rst $00
    .assert $ == $4009
script_command_table:
    .dw func_0b_4186        ; 80 set the state
    .dw func_0b_4197        ; 81 set the sub-state
    .dw func_0b_419d        ; 82 (no command: the jump item's routine)
    .dw $258F           ; func_258f: 83 run a copy in RAM
    .dw $41A2, $41CA, $411C ; 84 85 86
    .dw func_0b_41f8        ; 87 jump table on a RAM byte
    .dw $4203, $4213, $4280, $421A, $422C, $4236, $4240, $425E ; 88-8F
    .dw $42FD, $4319, $43FC, $4252, $4247, $4221, $4290 ; 90-96
    .dw $42A0, $42C1        ; 97 98
    .dw func_0b_42ed        ; 99 wait for the text box to close
    .dw $42E2               ; 9A
    .dw func_0b_43c7        ; 9B join the talk list
    .dw $43DE, $43D1        ; 9C 9D
    .dw func_0b_44e4        ; 9E wait to be talked to
    .dw $42CC               ; 9F
    .dw func_0b_432b, func_0b_432b, func_0b_432b, func_0b_432b ; A0-A7 wait for a room_vars bit
    .dw func_0b_432b, func_0b_432b, func_0b_432b, func_0b_432b
    .dw $433D, $433D, $433D, $433D, $433D, $433D, $433D, $433D ; A8-AF
    .dw $43A7, $43BB        ; B0 B1
    .dw func_0b_4103        ; B2
    .dw $435D, $44CA, $4562, $4573 ; B3-B6
    .dw func_0b_4103        ; B7
    .dw $4168, $4170, $4173, $414C, $4162, $4147, $415E ; B8-BE
    .dw func_0b_4103        ; BF
    .dw func_0b_447e        ; C0 call
    .dw func_0b_448e        ; C1 return
    .dw func_0b_4103        ; C2
    .dw $449B               ; C3
    .dw func_0b_44a6        ; C4 random jump
    .dw func_0b_4103        ; C5
    .dw func_0b_44b2        ; C6 jump table on a field
    .dw $44BB, $4446, $4351, $437B, $4391, $43A0 ; C7-CC
    .dw func_0b_4105, func_0b_4109, func_0b_410d ; CD-CF end on a room flag
    .dw func_0b_44da        ; D0 wait for contact
    .dw func_0b_4323        ; D1 wait for the fade
    .dw func_0b_44f2        ; D2 wait for no enemies
    .dw func_0b_44fa        ; D3 wait for a flag bit
    .dw func_0b_450e        ; D4 wait for a field
    .dw func_0b_451d        ; D5 wait for a RAM byte
    .dw func_0b_4552        ; D6 wait for the player apart
    .dw func_0b_42f5        ; D7 wait n frames
    .dw func_0b_4463        ; D8 wait for the move
    .dw func_0b_452e        ; D9 wait for the health shown
    .dw func_0b_453e        ; DA wait for the counter shown
    .dw func_0b_44d3        ; DB wait for overlap
    .dw func_0b_4103        ; DC
    .dw $4408, $4408, $4435 ; DD-DF
    .dw $254A           ; func_254a: E0 call into bank 0x15
    .dw $2550           ; func_2550: E1 the same with a parameter
    .dw $455C, $436C, $43E9, $445C, $41DC, $446B, $4477, $4375, $4312 ; E2-EA
    .dw func_0b_458a        ; EB rejoin the talk list
    .dw $459E, $45B1, $45B5, $45B9 ; EC-EF
    .dw func_0b_45bd, func_0b_45bd, func_0b_45bd, func_0b_45bd ; F0-FC wait by the table
    .dw func_0b_45bd, func_0b_45bd, func_0b_45bd, func_0b_45bd
    .dw func_0b_45bd, func_0b_45bd, func_0b_45bd, func_0b_45bd
    .dw func_0b_45bd
    .assert $ == $4103

; The codes with no command: the script stays on the byte for good.
func_0b_4103:
    pop hl
    ret
    .assert $ == $4105

; End the script when a bit of the room's flag byte is set (0x20, 0x40,
; 0x80): on to the lone end byte, which the run loop reads at once.
func_0b_4105:
    ld b, $20
    jr func_0b_410d.test
    .assert $ == $4109
func_0b_4109:
    ld b, $40
    jr func_0b_410d.test
    .assert $ == $410D
func_0b_410d:
    ld b, $80
    .assert $ == $410F
.test:
    call $1956          ; func_1956
    pop hl
    inc hl
    and b
    scf
    ret z
    ld hl, script_end
    ret
    .assert $ <= $411C

; Give the controlled character its protection: invincible for 0x80
; frames, no knockback. Registers and flags kept but A.
    .org $4177
func_0b_4177:
    push hl
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_invincible_counter
    ld [hl], $80
    ld l, player_object + obj_knockback_counter
    ld [hl], $00
    pop hl
    ret
    .assert $ == $4186

; 80 v: state = v, or one more for 0xFF; 81 the same for the sub-state.
; Both end the frame.
func_0b_4186:
    ld e, scripted_object + obj_state
    pop hl
    inc hl
    .assert $ == $418A
.store:
    ld a, [hl+]
    cp $FF
    jr nz, .value
    ld a, [de]
    inc a
.value:
    ld [de], a
    and a
    ret
    .assert $ <= $4197

    .org $4197
func_0b_4197:
    ld e, scripted_object + obj_sub_state
    pop hl
    inc hl
    jr func_0b_4186.store
    .assert $ == $419D

; A jump item: its two bytes are the target, high byte first; on in this
; frame.
func_0b_419d:
    ld a, [hl+]
    ld l, [hl]
    ld h, a
    scf
    ret
    .assert $ == $41A2

; 87 address, table: on at the entry the byte at address picks, next
; frame.
    .org $41F8
func_0b_41f8:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    ld b, [hl]
    inc hl
    ld a, [bc]
    rst $18
    jp $2582            ; func_2582
    .assert $ == $4203

; 99: stay while a text box is open.
    .org $42ED
func_0b_42ed:
    pop hl
    ld a, [text_box_open]
    and a
    ret nz
    inc hl
    ret
    .assert $ == $42F5

; D7 n: wait n frames. The table waits F0-FC store their count here too.
func_0b_42f5:
    pop hl
    inc hl
    ld a, [hl+]
    .assert $ == $42F8
.store:
    ld e, scripted_object + obj_counter
    ld [de], a
    and a
    ret
    .assert $ == $42FD

; D1: stay while a fade runs.
    .org $4323
func_0b_4323:
    pop hl
    ld a, [palette_fade_kind]
    and a
    ret nz
    inc hl
    ret
    .assert $ == $432B

; A0-A7: stay until bit (code AND 7) of room_vars is set, then end the
; frame.
func_0b_432b:
    pop hl
    ld a, [hl]
    and $07
    push hl
    ld hl, $00F8            ; bit_mask_table
    rst $10
    ld a, [room_vars]
    and [hl]
    pop hl
    ret z
    inc hl
    ret
    .assert $ <= $433D

; 9B: join the talk list by the talk byte; stay while the list is full.
    .org $43C7
func_0b_43c7:
    ld e, scripted_object + obj_local_31
    call $1AF2          ; func_1af2
    pop hl
    ret nc
    inc hl
    ret
    .assert $ <= $43D1

; C0 address: a one-level call that saves the return address in
; local_35/36 and goes there; C1 comes back. Both end the frame.
    .org $447E
func_0b_447e:
    pop hl
    inc hl
    ld b, h
    ld c, l
    inc bc
    inc bc
    ld e, scripted_object + obj_local_35
    ld a, c
    ld [de], a
    inc e
    ld a, b
    ld [de], a
    jp $2582            ; func_2582
    .assert $ == $448E

func_0b_448e:
    pop hl
    ld h, d
    ld l, scripted_object + obj_local_35
    jp $2582            ; func_2582
    .assert $ <= $449B

; C4 a, b: on at a or b by one random bit, in this frame.
    .org $44A6
func_0b_44a6:
    pop hl
    inc hl
    call $041A          ; func_041a
    and $01
    add a, a
    rst $10
    jp $257F            ; func_257f
    .assert $ == $44B2

; C6 field, table: on at the entry the own-page byte picks, next frame.
func_0b_44b2:
    pop hl
    inc hl
    ld e, [hl]
    inc hl
    ld a, [de]
    rst $18
    jp $2582            ; func_2582
    .assert $ == $44BB

; DB: stay until the controlled character overlaps the record; D0 the
; same with the height test, and never while it is off the ground. Both
; protect it once met.
    .org $44D3
func_0b_44d3:
    call $1C35          ; func_1c35
    jr func_0b_44da.met
    .assert $ <= $44DA

    .org $44DA
func_0b_44da:
    call $1BFB          ; func_1bfb
    jr .met
    .assert $ == $44DF
.met:
    pop hl
    ret nc
    jr func_0b_44e4.protect
    .assert $ <= $44E4

; 9E: stay until the talk byte is set; clear it and protect, on in this
; frame.
    .org $44E4
func_0b_44e4:
    pop hl
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
.protect:
    call func_0b_4177
    inc hl
    scf
    ret
    .assert $ == $44F2

; D2: stay while creatures are left.
func_0b_44f2:
    pop hl
    ld a, [enemy_count]
    and a
    ret nz
    inc hl
    ret
    .assert $ == $44FA

; D3 bit, address: stay until the bit of that bit set is set, then on in
; this frame.
func_0b_44fa:
    pop hl
    push hl
    inc hl
    ld a, [hl+]
    ld c, [hl]
    inc hl
    ld b, [hl]
    ld h, b
    ld l, c
    call $0205          ; func_0205
    pop hl
    ret z
    inc hl
    jp $258A            ; func_258a
    .assert $ <= $450E

; D4 field, v: stay until the own-page byte equals v, then end the frame.
    .org $450E
func_0b_450e:
    pop hl
    inc hl
    ld e, [hl]
    inc hl
    ld a, [de]
    xor [hl]
    inc hl
    ret z
    dec hl
    dec hl
    dec hl
    ret
    .assert $ <= $451D

; D5 address, v: stay until the byte there equals v, then end the frame.
    .org $451D
func_0b_451d:
    pop hl
    inc hl
    ld c, [hl]
    inc hl
    ld b, [hl]
    inc hl
    ld a, [bc]
    xor [hl]
    inc hl
    ret z
    dec hl
    dec hl
    dec hl
    dec hl
    ret
    .assert $ <= $452E

; D9: stay until the status bar shows the health, then on in this frame.
    .org $452E
func_0b_452e:
    ld hl, player_health
    ld a, [hud_health_shown]
    xor [hl]
    pop hl
    ret nz
    inc hl
    scf
    ret
    .assert $ <= $453E

; DA: the same for the money counter, low byte, then high byte.
    .org $453E
func_0b_453e:
    ld hl, money_bcd
    ld a, [hud_counter_shown]
    xor [hl]
    jr nz, .compared
    inc hl
    ld a, [hud_counter_shown + 1]
    xor [hl]
.compared:
    pop hl
    ret nz
    inc hl
    scf
    ret
    .assert $ <= $4552

; D6: stay while the controlled character overlaps the record; end the
; frame once apart.
    .org $4552
func_0b_4552:
    call $1C35          ; func_1c35
    pop hl
    ccf
    ret nc
    inc hl
    ccf
    ret
    .assert $ <= $455C

; D8: stay while the scripted move runs.
    .org $4463
func_0b_4463:
    pop hl
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    ret nz
    inc hl
    ret
    .assert $ == $446B

; EB: radii 6, out of the talk list and in again; stay while it is full.
    .org $458A
func_0b_458a:
    ld a, $06
    call $248D          ; func_248d
    ld e, scripted_object + obj_local_31
    call $1B07          ; func_1b07
    call $1AF2          ; func_1af2
    pop hl
    ret nc
    inc hl
    ret
    .assert $ <= $459E

; F0-FC: wait the frames the table gives for code AND 0x0F.
    .org $45BD
func_0b_45bd:
    pop hl
    ld a, [hl+]
    and $0F
    ld bc, script_wait_table
    add a, c
    ld c, a
    ld a, [bc]
    jp func_0b_42f5.store
    .assert $ <= $45CB

    .org $45CB
script_wait_table:
    .db $01, $04, $08, $0A, $0F, $14, $1E, $28, $3C, $5A, $78, $B4, $F0
    .assert $ == $45D8

; The lone end byte that the room-flag ends continue at.
script_end:
    .db $00

