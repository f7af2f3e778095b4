; Stand-ins for the bank-0x15 routines that scripted objects reach with the
; far call or their scripts call.
    .include "shared_names.inc"
    .bank $15

    .org $4680
; The movement program: entry local_32 of the list that the word table
; 15:4723 names by room_section (the list at 15:471D for 0xFF).
func_15_4680:
    jp platform_program_choice

    .org $469D
; Movement-program bytes from script_pointer up to a wait or a move.
run_movement_program:
    jp movement_program_runner

    .org $5F60
platform_program_choice:
    ld a, [room_section]
    ld hl, $471D
    inc a
    jr z, .list
    dec a
    add a, a
    ld c, a
    ld b, 0
    ld hl, $4723
    add hl, bc
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.list:
    ld e, scripted_object + obj_local_32
    ld a, [de]
    add a, a
    ld c, a
    ld b, 0
    add hl, bc
    ld e, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ret

; 0/6/7 stand and 1 move for n frames, 2 angle, 3 speed, 4 jump, 5 wait
; for the rider, 8-11 move up, right, down, left.
movement_program_runner:
    ld h, d
    ld l, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.next:
    ld a, [hl+]
    cp 2
    jr z, .angle
    cp 3
    jr z, .speed
    cp 4
    jr z, .jump
    cp 5
    jr z, .rider
    cp 1
    jr z, .move
    cp 8
    jr c, .stand
    sub 8
    add a, a
    add a, a
    add a, a
    ld e, scripted_object + obj_angle
    ld [de], a
    jr .move
.angle:
    ld a, [hl+]
    ld e, scripted_object + obj_angle
    ld [de], a
    jr .next
.speed:
    ld a, [hl+]
    ld e, scripted_object + obj_speed
    ld [de], a
    jr .next
.jump:
    ld c, [hl]
    ld a, c
    rla
    sbc a, a
    ld b, a
    add hl, bc
    jr .next
.rider:
    ld a, [player_attached_page]
    cp d
    jr nz, .not_yet
    inc hl
    jr .next
.not_yet:
    dec hl
    ld b, 0
    ld a, 1
    jr .set
.stand:
    ld b, 0
    jr .timed
.move:
    ld b, 1
.timed:
    ld a, [hl+]
.set:
    ld e, scripted_object + obj_counter
    ld [de], a
    ld e, scripted_object + obj_sub_state
    ld a, b
    ld [de], a
    ld e, scripted_object + obj_script_pointer
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ret

    .org $63DD
; The scene starter's cast: six class-$40 records from the 5-byte records
; (id, sub_id, param, y, x) at 15:640D, 15:6412 and 15:641C-642F, which a
; test fills; a failed allocation is tried again for each later record.
func_15_63dd:
    ld bc, $640D
    call .make
    ld bc, $6412
    call .make
    ld bc, $641C
    ld e, 4
.next:
    call .make
    dec e
    jr nz, .next
    ret
    .assert $ <= $63F5

    .org $7F00
.make:
    call $3AC6              ; func_3ac6
    ret nz
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_y
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_x
    ld a, [bc]
    inc bc
    ld [hl], a
    ret

    .org $5E20
; A random value of the list at 15:5E4A whose bit in exchange_flags is
; clear: here the setting .result (0x80: every bit set). No random number
; is drawn.
func_15_5e20:
    ld a, [.result]
    ld b, a
    ret
.result:
    .db $80

    .org $6430
; The timer's seconds and minutes as the two text numbers, high bytes 0.
func_15_6430:
    ld hl, event_timer_bcd + 1
    ld a, [hl+]
    ld [text_number_2], a
    ld a, [hl]
    ld [text_number], a
    xor a
    ld [text_number_2 + 1], a
    ld [text_number + 1], a
    ret
    .assert $ <= $6443
