; Path programs: looping routes of horizontal and vertical legs, with pauses,
; for records of any class (page D, class offset in active_object_class).
; A command only sets a record's target, angle and state (8-11 a leg up,
; right, down or left; 12 a wait); the record's own handler moves or waits
; and asks for the next command when the leg or the wait is over. The
; pointer to the next command byte lives in local_30/local_31.
    .include "shared_names.inc"
    .bank $0D

    .org $6B30
; The routes of secondary id 0x0B, by sub_id; hittable id 0x3C's code follows.
path_table_secondary_0b:
    .dw .r00, .r01, .r02, .r03, .r04, .r05, .r06, .r07, .r08, .r09, .r0a
.r00:                       ; right to x $38, wait $14, left to x $18, wait $14, again
    .db $14, $00
.r00_legs:
    .db $02, $38, $05, $14, $04, $18, $05, $14
    .db $00
    .dw .r00_legs
.r01:                       ; right to x $48, wait $14, left to x $18, wait $14, again
    .db $3C, $00
.r01_legs:
    .db $02, $48, $05, $14, $04, $18, $05, $14
    .db $00
    .dw .r01_legs
.r02:                       ; right to x $48, wait $14, left to x $18, wait $14, again
    .db $28, $00
.r02_legs:
    .db $02, $48, $05, $14, $04, $18, $05, $14
    .db $00
    .dw .r02_legs
.r03:                       ; right to x $48, wait $14, left to x $18, wait $14, again
    .db $14, $00
.r03_legs:
    .db $02, $48, $05, $14, $04, $18, $05, $14
    .db $00
    .dw .r03_legs
.r04:                       ; right to x $D8, wait $14, left to x $B8, wait $14, again
    .db $14, $00
.r04_legs:
    .db $02, $D8, $05, $14, $04, $B8, $05, $14
    .db $00
    .dw .r04_legs
.r05:                       ; right to x $78, left to x $38, again
    .db $78, $00
.r05_legs:
    .db $02, $78, $04, $38
    .db $00
    .dw .r05_legs
.r06:                       ; right to x $78, left to x $38, again
    .db $73, $00
.r06_legs:
    .db $02, $78, $04, $38
    .db $00
    .dw .r06_legs
.r07:                       ; right to x $78, left to x $38, again
    .db $6E, $00
.r07_legs:
    .db $02, $78, $04, $38
    .db $00
    .dw .r07_legs
.r08:                       ; right to x $78, left to x $38, again
    .db $69, $00
.r08_legs:
    .db $02, $78, $04, $38
    .db $00
    .dw .r08_legs
.r09:                       ; right to x $78, left to x $38, again
    .db $64, $00
.r09_legs:
    .db $02, $78, $04, $38
    .db $00
    .dw .r09_legs
.r0a:                       ; right to x $78, left to x $38, again
    .db $5F, $00
.r0a_legs:
    .db $02, $78, $04, $38
    .db $00
    .dw .r0a_legs
    .assert $ == $6BBD

    .org $798F
; HL = a path table: start the record's route of entry sub_id (its speed and
; direction, then the first command in the same call). Nothing is checked.
func_0d_798f:
    ldh a, [active_object_class]
    add a, obj_sub_id
    ld e, a
    ld a, [de]
    add a, a
    rst $10
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, e
    add a, obj_speed - obj_sub_id
    ld e, a
    ld a, [hl+]
    ld [de], a
    ld a, e
    sub obj_speed - obj_direction
    ld e, a
    ld a, [hl+]
    ld [de], a
    ld a, e
    add a, obj_local_31 - obj_direction
    ld e, a                 ; what the commands expect
    jr path_next_command.command
    .ds 2, $00
    .assert $ == $79AE

; Decode commands until one sets a state: jumps run on in the same call.
path_next_command:
    ldh a, [active_object_class]
    add a, obj_local_30
    ld e, a
    ld a, [de]
    ld l, a
    inc e
    ld a, [de]
    ld h, a
.command:
    jp path_command
    .assert $ == $79BB
path_commands:
    .dw func_0d_79c7, func_0d_79cd, func_0d_79e3, func_0d_79f9
    .dw func_0d_7a0f, func_0d_7a25
    .assert $ == $79C7

; Go on at the address in the operand.
func_0d_79c7:
    jp path_jump
    .ds 3, $00
    .assert $ == $79CD

; Up to y.
func_0d_79cd:
    pop bc
    ld h, d
    ld a, e
    sub obj_local_31 - obj_state
    ld l, a
    ld [hl], $08
    add a, obj_angle - obj_state
    ld l, a
    ld [hl], $00
    add a, obj_local_32 - obj_angle
    ld l, a
    ld a, [bc]
    ld [hl], a
    inc bc
    jp func_0d_7a34
    .assert $ == $79E3

; Right to x.
func_0d_79e3:
    pop bc
    ld h, d
    ld a, e
    sub obj_local_31 - obj_state
    ld l, a
    ld [hl], $09
    add a, obj_angle - obj_state
    ld l, a
    ld [hl], $08
    add a, obj_local_33 - obj_angle
    ld l, a
    ld a, [bc]
    ld [hl], a
    inc bc
    jp func_0d_7a34
    .assert $ == $79F9

; Down to y.
func_0d_79f9:
    pop bc
    ld h, d
    ld a, e
    sub obj_local_31 - obj_state
    ld l, a
    ld [hl], $0A
    add a, obj_angle - obj_state
    ld l, a
    ld [hl], $10
    add a, obj_local_32 - obj_angle
    ld l, a
    ld a, [bc]
    ld [hl], a
    inc bc
    jp func_0d_7a34
    .assert $ == $7A0F

; Left to x.
func_0d_7a0f:
    pop bc
    ld h, d
    ld a, e
    sub obj_local_31 - obj_state
    ld l, a
    ld [hl], $0B
    add a, obj_angle - obj_state
    ld l, a
    ld [hl], $18
    add a, obj_local_33 - obj_angle
    ld l, a
    ld a, [bc]
    ld [hl], a
    inc bc
    jp func_0d_7a34
    .assert $ == $7A25

; Wait for the operand's frames; the angle stays.
func_0d_7a25:
    pop bc
    ld h, d
    ld a, e
    sub obj_local_31 - obj_state
    ld l, a
    ld [hl], $0C
    inc l
    inc l                   ; counter
    ld a, [bc]
    ld [hl], a
    inc bc
    jr func_0d_7a34
    .assert $ == $7A34

; BC = the command after this one; E = local_31's offset.
func_0d_7a34:
    ld l, e
    ld [hl], b
    dec l
    ld [hl], c
    ret
    .ds 3, $00
    .assert $ == $7A3C

    .org $7A3C
; The routes of scripted id 0xA1, by sub_id.
path_table_a1:
    .dw .r00, .r01, .r02, .r03, .r04, .r05, .r06, .r07, .r08, .r09, .r0a, .r0b, .r0c, .r0d, .r0e, .r0f, .r10, .r11, .r12, .r13, .r14
.r00:                       ; right to x $6A, left to x $4A, again
    .db $14, $00
.r00_legs:
    .db $02, $6A, $04, $4A
    .db $00
    .dw .r00_legs
.r01:                       ; left to x $96, right to x $B6, again
    .db $14, $00
.r01_legs:
    .db $04, $96, $02, $B6
    .db $00
    .dw .r01_legs
.r02:                       ; up to y $28, down to y $58, again
    .db $14, $00
.r02_legs:
    .db $01, $28, $03, $58
    .db $00
    .dw .r02_legs
.r03:                       ; left to x $50, right to x $A0, again
    .db $14, $00
.r03_legs:
    .db $04, $50, $02, $A0
    .db $00
    .dw .r03_legs
.r04:                       ; left to x $50, right to x $80, again
    .db $14, $00
.r04_legs:
    .db $04, $50, $02, $80
    .db $00
    .dw .r04_legs
.r05:                       ; right to x $70, left to x $40, again
    .db $14, $00
.r05_legs:
    .db $02, $70, $04, $40
    .db $00
    .dw .r05_legs
.r06:                       ; left to x $40, right to x $B0, again
    .db $14, $00
.r06_legs:
    .db $04, $40, $02, $B0
    .db $00
    .dw .r06_legs
.r07:                       ; up to y $68, down to y $98, again
    .db $14, $00
.r07_legs:
    .db $01, $68, $03, $98
    .db $00
    .dw .r07_legs
.r08:                       ; up to y $38, down to y $88, again
    .db $14, $02
.r08_legs:
    .db $01, $38, $03, $88
    .db $00
    .dw .r08_legs
.r09:                       ; down to y $88, up to y $38, again
    .db $14, $02
.r09_legs:
    .db $03, $88, $01, $38
    .db $00
    .dw .r09_legs
.r0a:                       ; left to x $40, right to x $90, again
    .db $14, $03
.r0a_legs:
    .db $04, $40, $02, $90
    .db $00
    .dw .r0a_legs
.r0b:                       ; right to x $88, down to y $68, left to x $78, up to y $28, again
    .db $14, $00
.r0b_legs:
    .db $02, $88, $03, $68, $04, $78, $01, $28
    .db $00
    .dw .r0b_legs
.r0c:                       ; left to x $A8, down to y $88, right to x $C0, up to y $38, again
    .db $14, $00
.r0c_legs:
    .db $04, $A8, $03, $88, $02, $C0, $01, $38
    .db $00
    .dw .r0c_legs
.r0d:                       ; right to x $60, left to x $30, again
    .db $14, $00
.r0d_legs:
    .db $02, $60, $04, $30
    .db $00
    .dw .r0d_legs
.r0e:                       ; right to x $A0, left to x $70, again
    .db $14, $00
.r0e_legs:
    .db $02, $A0, $04, $70
    .db $00
    .dw .r0e_legs
.r0f:                       ; down to y $88, wait $1E, up to y $68, wait $1E, again
    .db $14, $01
.r0f_legs:
    .db $03, $88, $05, $1E, $01, $68, $05, $1E
    .db $00
    .dw .r0f_legs
.r10:                       ; down to y $88, up to y $68, again
    .db $14, $02
.r10_legs:
    .db $03, $88, $01, $68
    .db $00
    .dw .r10_legs
.r11:                       ; down to y $88, up to y $48, again
    .db $14, $02
.r11_legs:
    .db $03, $88, $01, $48
    .db $00
    .dw .r11_legs
.r12:                       ; up to y $48, down to y $88, again
    .db $14, $02
.r12_legs:
    .db $01, $48, $03, $88
    .db $00
    .dw .r12_legs
.r13:                       ; up to y $28, down to y $88, again
    .db $14, $00
.r13_legs:
    .db $01, $28, $03, $88
    .db $00
    .dw .r13_legs
.r14:                       ; down to y $88, up to y $28, again
    .db $14, $00
.r14_legs:
    .db $03, $88, $01, $28
    .db $00
    .dw .r14_legs
    .assert $ == $7B2F

    .org $7B2F
; The routes of scripted id 0xA2, by sub_id.
path_table_a2:
    .dw .r00, .r01, .r02, .r03, .r04
.r00:                       ; right to x $50, down to y $88, left to x $38, up to y $38, again
    .db $14, $01
.r00_legs:
    .db $02, $50, $03, $88, $04, $38, $01, $38
    .db $00
    .dw .r00_legs
.r01:                       ; down to y $88, up to y $28, again
    .db $14, $00
.r01_legs:
    .db $03, $88, $01, $28
    .db $00
    .dw .r01_legs
.r02:                       ; up to y $28, down to y $88, again
    .db $14, $01
.r02_legs:
    .db $01, $28, $03, $88
    .db $00
    .dw .r02_legs
.r03:                       ; up to y $28, right to x $80, down to y $88, left to x $40, again
    .db $14, $01
.r03_legs:
    .db $01, $28, $02, $80, $03, $88, $04, $40
    .db $00
    .dw .r03_legs
.r04:                       ; up to y $38, left to x $40, down to y $78, right to x $A0, again
    .db $14, $00
.r04_legs:
    .db $01, $38, $04, $40, $03, $78, $02, $A0
    .db $00
    .dw .r04_legs
    .assert $ == $7B72

; The decoding did not fit its room: it lies in the free room at the end of
; the bank. Each command takes its operand from the pointer pushed here. A
; byte past the six commands (bit 7 aside, which the index drops) or a 17th
; jump in one call ends the call there and leaves the record as it is, so
; that no bytes past the table run and a route of jumps alone still ends.
    .org $7D80
path_command:
    ld b, 17                ; the 17th jump ends the call
.next:
    ld a, [hl+]
    and $7F
    cp 6
    ret nc
    push hl
    add a, a
    ld hl, path_commands
    rst $10
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp hl
; The jump: on at the address in the operand.
path_jump:
    pop hl
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    dec b
    jr nz, path_command.next
    ret
    .assert $ <= $7DA8
