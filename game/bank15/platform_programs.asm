; Movement programs of the moving platforms (class-$40 id $79): the choice
; of a platform's program by room section and program number, the program
; runner, and the programs with their lists. A program is a run of 2-byte
; commands that the runner executes until one of them waits or moves.
    .include "shared_names.inc"
    .bank $15

    .org $4680
; script_pointer = word local_32 of the list the room section names (the
; list at 15:471D outside any section). No index is checked.
func_15_4680:
    ld a, [room_section]
    ld hl, movement_list_outside
    cp $FF
    jr z, .list
    ld hl, movement_section_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.list:
    ld e, scripted_object + obj_local_32
    ld a, [de]
    rst $18
    ld e, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ == $469D

; The runner: commands from script_pointer on, until one sets counter.
; Command bytes above 0x0B have no handler; the head in the bank's tail
; gives them the one of 0, 6 and 7, which stands still.
run_movement_program:
    ld e, scripted_object + obj_script_pointer
    ld a, [de]
    ld l, a
    inc e
    ld a, [de]
    ld h, a
    .assert $ == $46A4
.next:
    jr func_15_46f3.head
.dispatch:
    rst $00
    .dw func_15_46bf, func_15_46bf.move, func_15_46bf.angle
    .dw func_15_46bf.speed, func_15_46bf.jump, func_15_46bf.rider
    .dw func_15_46bf, func_15_46bf
    .dw func_15_4702, func_15_4702.right, func_15_4702.down
    .dw func_15_4702.left
    .assert $ == $46BF
; 0, 6, 7: stand still for n frames.
func_15_46bf:
    pop hl
    ld a, [hl+]
.stand:
    ld e, scripted_object + obj_counter
    ld [de], a
    ld e, scripted_object + obj_sub_state
    xor a
    ld [de], a
    jr func_15_4702.store
    .assert $ == $46CA
.move:
    pop hl
.moving:
    ld a, [hl+]
    ld e, scripted_object + obj_counter
    ld [de], a
    ld e, scripted_object + obj_sub_state
    ld a, 1
    ld [de], a
    jr func_15_4702.store
    .assert $ == $46D6
.angle:
    pop hl
    ld a, [hl+]
    ld e, scripted_object + obj_angle
    ld [de], a
    jr run_movement_program.next
    .assert $ == $46DD
.speed:
    pop hl
    ld a, [hl+]
    ld e, scripted_object + obj_speed
    ld [de], a
    jr run_movement_program.next
    .assert $ == $46E4
; The offset counts from the operand byte itself.
.jump:
    pop hl
    ld a, [hl]
    call func_01cd
    add hl, bc
    jr run_movement_program.next
    .assert $ == $46EC
; Goes on only with the character on board; else tried again next frame.
.rider:
    pop hl
    ld a, [player_attached_page]
    cp d
    jr nz, func_15_46f3.waiting
    .assert $ == $46F3
func_15_46f3:
    inc hl
    jr run_movement_program.next
.waiting:
    dec hl
    ld a, 1
    jr func_15_46bf.stand
.head:
    jp movement_command
    .ds 4, $00
    .assert $ == $4702
; 8-11: move up, right, down or left for n frames.
func_15_4702:
    ld a, $00
    jr .heading
.right:
    ld a, $08
    jr .heading
.down:
    ld a, $10
    jr .heading
.left:
    ld a, $18
.heading:
    ld e, scripted_object + obj_angle
    ld [de], a
    jr func_15_46bf.move
.store:
    ld e, scripted_object + obj_script_pointer
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ret
    .assert $ == $471D

; The programs' lists: a word per program number, with no count.
movement_list_outside:
    .dw movement_program_48d3, movement_program_48ed, movement_program_48f7
    .assert $ == $4723
; The list of each room section 0-8; none for 9 on.
movement_section_table:
    .dw movement_list_a, movement_list_a, movement_list_a, movement_list_b
    .dw movement_list_c, movement_list_a, movement_list_d, movement_list_e
    .dw movement_list_f


; Commands, two bytes each: 00/06/07 n stand n frames, 01 n move n frames,
; 02 a angle, 03 s speed, 04 d go on at the operand's address + d (signed),
; 05 x wait until the character is on board, 08-0B n move up, right, down or
; left for n frames. Every program ends by jumping back into itself.
    .assert $ == $4735
movement_list_a:
    .dw movement_program_4743, movement_program_4751, movement_program_475f, movement_program_476d, movement_program_477d, movement_program_4789, movement_program_4795
    .assert $ == $4743
movement_program_4743:
    .db $00, 16  ; stand
    .db $0B, 64  ; left
.loop:
    .db $00, 16  ; stand
    .db $09, 160  ; right
    .db $00, 16  ; stand
    .db $0B, 160  ; left
    .db $04, low(.loop - ($ + 1))
    .assert $ == $4751
movement_program_4751:
    .db $00, 16  ; stand
    .db $08, 64  ; up
.loop:
    .db $00, 16  ; stand
    .db $0A, 160  ; down
    .db $00, 16  ; stand
    .db $08, 160  ; up
    .db $04, low(.loop - ($ + 1))
    .assert $ == $475F
movement_program_475f:
    .db $00, 16  ; stand
    .db $09, 64  ; right
.loop:
    .db $00, 16  ; stand
    .db $0B, 160  ; left
    .db $00, 16  ; stand
    .db $09, 160  ; right
    .db $04, low(.loop - ($ + 1))
    .assert $ == $476D
movement_program_476d:
    .db $03, $28
    .db $00, 32  ; stand
    .db $0B, 64  ; left
.loop:
    .db $00, 32  ; stand
    .db $09, 80  ; right
    .db $00, 32  ; stand
    .db $0B, 80  ; left
    .db $04, low(.loop - ($ + 1))
    .assert $ == $477D
movement_program_477d:
    .db $09, 192  ; right
.loop:
    .db $00, 16  ; stand
    .db $0B, 224  ; left
    .db $00, 16  ; stand
    .db $09, 224  ; right
    .db $04, low(.loop - ($ + 1))
    .assert $ == $4789
movement_program_4789:
    .db $0B, 80  ; left
.loop:
    .db $00, 16  ; stand
    .db $09, 224  ; right
    .db $00, 16  ; stand
    .db $0B, 224  ; left
    .db $04, low(.loop - ($ + 1))
    .assert $ == $4795
movement_program_4795:
    .db $09, 80  ; right
.loop:
    .db $00, 16  ; stand
    .db $0B, 224  ; left
    .db $00, 16  ; stand
    .db $09, 224  ; right
    .db $04, low(.loop - ($ + 1))
    .assert $ == $47A1
movement_list_b:
    .dw movement_program_47a7, movement_program_47b3, movement_program_47bf
    .assert $ == $47A7
movement_program_47a7:
    .db $09, 64  ; right
.loop:
    .db $00, 32  ; stand
    .db $0B, 128  ; left
    .db $00, 32  ; stand
    .db $09, 128  ; right
    .db $04, low(.loop - ($ + 1))
    .assert $ == $47B3
movement_program_47b3:
    .db $0A, 96  ; down
.loop:
    .db $00, 8  ; stand
    .db $08, 192  ; up
    .db $00, 8  ; stand
    .db $0A, 192  ; down
    .db $04, low(.loop - ($ + 1))
    .assert $ == $47BF
movement_program_47bf:
    .db $0B, 96  ; left
    .db $00, 32  ; stand
    .db $09, 96  ; right
    .db $00, 32  ; stand
    .db $04, low(movement_program_47bf - ($ + 1))
    .assert $ == $47C9
movement_list_c:
    .dw movement_program_47cb
    .assert $ == $47CB
movement_program_47cb:
    .db $03, $50
.loop:
    .db $00, 60  ; stand
    .db $0B, 48  ; left
    .db $08, 56  ; up
    .db $0B, 40  ; left
    .db $0A, 56  ; down
    .db $09, 40  ; right
    .db $08, 56  ; up
    .db $09, 40  ; right
    .db $00, 60  ; stand
    .db $0A, 24  ; down
    .db $09, 8  ; right
    .db $0A, 32  ; down
    .db $04, low(.loop - ($ + 1))
    .assert $ == $47E7
movement_list_d:
    .dw movement_program_47fb, movement_program_4805, movement_program_480f, movement_program_480f, movement_program_4819, movement_program_4823, movement_program_482d, movement_program_482d, movement_program_4837, movement_program_4837.again
    .assert $ == $47FB
movement_program_47fb:
    .db $09, 96  ; right
    .db $00, 16  ; stand
    .db $0B, 96  ; left
    .db $00, 16  ; stand
    .db $04, low(movement_program_47fb - ($ + 1))
    .assert $ == $4805
movement_program_4805:
    .db $0A, 128  ; down
    .db $00, 16  ; stand
    .db $08, 128  ; up
    .db $00, 16  ; stand
    .db $04, low(movement_program_4805 - ($ + 1))
    .assert $ == $480F
movement_program_480f:
    .db $08, 32  ; up
    .db $00, 16  ; stand
    .db $0A, 32  ; down
    .db $00, 16  ; stand
    .db $04, low(movement_program_480f - ($ + 1))
    .assert $ == $4819
movement_program_4819:
    .db $08, 160  ; up
    .db $00, 16  ; stand
    .db $0A, 160  ; down
    .db $00, 16  ; stand
    .db $04, low(movement_program_4819 - ($ + 1))
    .assert $ == $4823
movement_program_4823:
    .db $08, 192  ; up
    .db $00, 16  ; stand
    .db $0A, 192  ; down
    .db $00, 16  ; stand
    .db $04, low(movement_program_4823 - ($ + 1))
    .assert $ == $482D
movement_program_482d:
    .db $0B, 96  ; left
    .db $00, 16  ; stand
    .db $09, 96  ; right
    .db $00, 16  ; stand
    .db $04, low(movement_program_482d - ($ + 1))
    .assert $ == $4837
movement_program_4837:
    .db $0A, 224  ; down
    .db $00, 16  ; stand
.again:  ; the start of the list's last program
    .db $08, 224  ; up
    .db $00, 16  ; stand
    .db $04, low(movement_program_4837 - ($ + 1))
    .assert $ == $4841
movement_list_e:
    .dw movement_program_484d, movement_program_4871, movement_program_487b, movement_program_488f, movement_program_489b, movement_program_48ad
    .assert $ == $484D
movement_program_484d:
    .db $03, $50
.loop:
    .db $00, 60  ; stand
    .db $0A, 32  ; down
    .db $0B, 72  ; left
    .db $08, 32  ; up
    .db $09, 24  ; right
    .db $0A, 8  ; down
    .db $09, 24  ; right
    .db $08, 24  ; up
    .db $00, 40  ; stand
    .db $0A, 24  ; down
    .db $0B, 24  ; left
    .db $08, 8  ; up
    .db $0B, 24  ; left
    .db $0A, 32  ; down
    .db $09, 72  ; right
    .db $08, 32  ; up
    .db $04, low(.loop - ($ + 1))
    .assert $ == $4871
movement_program_4871:
    .db $00, 8  ; stand
    .db $09, 128  ; right
    .db $00, 8  ; stand
    .db $0B, 128  ; left
    .db $04, low(movement_program_4871 - ($ + 1))
    .assert $ == $487B
movement_program_487b:
    .db $03, $50
.loop:
    .db $00, 8  ; stand
    .db $0B, 56  ; left
    .db $00, 8  ; stand
    .db $08, 48  ; up
    .db $00, 8  ; stand
    .db $09, 56  ; right
    .db $00, 8  ; stand
    .db $0A, 48  ; down
    .db $04, low(.loop - ($ + 1))
    .assert $ == $488F
movement_program_488f:
    .db $0A, 96  ; down
.loop:
    .db $00, 8  ; stand
    .db $08, 128  ; up
    .db $00, 8  ; stand
    .db $0A, 128  ; down
    .db $04, low(.loop - ($ + 1))
    .assert $ == $489B
movement_program_489b:
    .db $00, 8  ; stand
    .db $0B, 160  ; left
    .db $00, 8  ; stand
    .db $08, 160  ; up
    .db $00, 8  ; stand
    .db $09, 160  ; right
    .db $00, 8  ; stand
    .db $0A, 160  ; down
    .db $04, low(movement_program_489b - ($ + 1))
    .assert $ == $48AD
movement_program_48ad:
    .db $00, 8  ; stand
    .db $08, 128  ; up
    .db $00, 8  ; stand
    .db $0A, 128  ; down
    .db $04, low(movement_program_48ad - ($ + 1))
    .assert $ == $48B7
movement_list_f:
    .dw movement_program_48bf, movement_program_48c9, movement_program_48bf, movement_program_48c9
    .assert $ == $48BF
movement_program_48bf:
    .db $09, 224  ; right
    .db $00, 16  ; stand
    .db $0B, 224  ; left
    .db $00, 16  ; stand
    .db $04, low(movement_program_48bf - ($ + 1))
    .assert $ == $48C9
movement_program_48c9:
    .db $0B, 224  ; left
    .db $00, 16  ; stand
    .db $09, 224  ; right
    .db $00, 16  ; stand
    .db $04, low(movement_program_48c9 - ($ + 1))
    .assert $ == $48D3
movement_program_48d3:
    .db $03, $50
.loop:
    .db $00, 60  ; stand
    .db $0B, 28  ; left
    .db $00, 15  ; stand
    .db $08, 48  ; up
    .db $00, 15  ; stand
    .db $09, 56  ; right
    .db $00, 15  ; stand
    .db $0A, 48  ; down
    .db $00, 15  ; stand
    .db $0B, 28  ; left
    .db $00, 60  ; stand
    .db $04, low(.loop - ($ + 1))
    .assert $ == $48ED
movement_program_48ed:
    .db $00, 8  ; stand
    .db $09, 64  ; right
    .db $00, 8  ; stand
    .db $0B, 64  ; left
    .db $04, low(movement_program_48ed - ($ + 1))
    .assert $ == $48F7
movement_program_48f7:
    .db $00, 8  ; stand
    .db $0B, 64  ; left
    .db $00, 8  ; stand
    .db $09, 64  ; right
    .db $04
.last_offset:
    .db low(movement_program_48f7 - $)
    .assert $ == $4901

    .org $7F30
; The command byte at HL, counted without bit 7 as the RST 00 reads it: a
; byte past 0x0B is taken as command 0.
movement_command:
    ld a, [hl+]
    push hl
    and $7F
    cp $0C
    jr c, .known
    xor a
.known:
    jp run_movement_program.dispatch
    .assert $ <= $7F40
