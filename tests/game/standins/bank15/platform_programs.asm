; Stand-ins for the moving platforms' program choice and runner, with
; their code at 5F60: the lists and programs are a test's data.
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
