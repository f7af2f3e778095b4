; Objects whose scripts do the work: id 0xAA, a scene figure that waits
; for the scene's cue and passes it on; id 0xAB, a room event that first
; checks whether it happens at all. And the fixed scene set-up that one of
; those scripts calls through 0x3E52: the controlled character placed, one
; object of id 0x95 and two of id 0x96 made.
    .include "shared_names.inc"
    .bank $0A

; ---------------------------------------------------------------------------
; Id 0xAA: the scene figure
; ---------------------------------------------------------------------------
    .org $6943
func_0a_6943:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .running
.first:
    call func_239b          ; state 1
    call func_15e9
    call id_aa_sub_id       ; A = sub_id
    ld hl, id_aa_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    jp func_1e27            ; draw_flags 0x82
; It stays, animating, after its script has ended.
.running:
    call func_25b8
    jp func_250c
    .assert $ == $6967

id_aa_script_table:
    .dw $769F, $76AD, $76B7, $76DC
    .assert $ == $696F

; ---------------------------------------------------------------------------
; Id 0xAB: the room event, gone when its script ends
; ---------------------------------------------------------------------------
func_0a_696f:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .step
.first:
    call func_239b          ; state 1
    ld a, $3F               ; the events' text group
    call func_24f5
    call id_ab_sub_id
    ld hl, id_ab_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw .guard_0, .step, .guard_2
; Not once game flag 0x16 is set, nor with the character left of 0x3D.
.guard_0:
    ld a, $16
    call func_30c7
    jp nz, func_3ad9
    ld a, [controlled_object_page]
    cp high(first_character_record)
    ld hl, first_character_record + obj_x
    jr z, .x
    ld h, high(second_character_record)
.x:
    ld a, [hl]
    cp $3D
    jp c, func_3ad9
    xor a
    call func_0a_69e7
    jr .step
; Only once game flag 0x16 is set, and not in a room marked with bit 6.
.guard_2:
    ld a, $16
    call func_30c7
    jp z, func_3ad9
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    call func_10ce          ; the respawn point
.step:
    call func_250c          ; carry at the script's end
    ret nc
    jp func_3ad9
    .assert $ <= $69D4

; ---------------------------------------------------------------------------
; The scene set-up that 0x3E52 runs
; ---------------------------------------------------------------------------
    .org $69D4
; The controlled character at the top of the room facing down, asked to
; stand (state 8).
func_0a_69d4:
    ld a, 8
    ld [player_state_request], a
    ld hl, first_character_record + obj_direction
    ld [hl], 2
    ld l, player_object + obj_y
    ld [hl], $18
    ld l, player_object + obj_x
    ld [hl], $48
    ret
    .assert $ == $69E7

; An object of id 0x95 by entry A of its table, when a record is free.
func_0a_69e7:
    add a, a
    ld bc, id_95_spawn_table
    call func_007e          ; BC += 2 x A
    call func_3ac6
    ret nz
    ld [hl], $95
    inc l
    ld a, [bc]
    ld [hl], a
    inc bc
    ld l, scripted_object + obj_y
    ld a, [bc]
    ld [hl], a
    inc bc
    ld l, scripted_object + obj_x
    ld a, [bc]
    ld [hl], a
    ret
    .assert $ == $6A02

; sub_id, y, x and a byte not read.
id_95_spawn_table:
    .db $03, $60, $24, $00
    .db $04, $50, $48, $00
    .assert $ == $6A0A

; Two objects of id 0x96, sub_id 4, up to the first record not free.
func_0a_6a0a:
    ld bc, id_96_spawn_table
    ld e, 2
.next:
    call func_3ac6
    ret nz
    ld [hl], $96
    inc l
    ld [hl], 4
    inc l
    ld a, [bc]
    ld [hl], a              ; param
    inc bc
    ld l, scripted_object + obj_y
    ld a, [bc]
    ld [hl], a
    inc bc
    ld l, scripted_object + obj_x
    ld a, [bc]
    ld [hl], a
    inc bc
    inc bc
    dec e
    jr nz, .next
    ret
    .assert $ <= $6A2B

    .org $6A2B
; param, y, x and a byte not read.
id_96_spawn_table:
    .db $00, $56, $28, $00
    .db $01, $56, $68, $00
    .assert $ == $6A33

id_ab_script_table:
    .dw $7705, $7733, room_event_scene_script
    .assert $ == $6A39

; Sub_id 2's script: its first five bytes, the steps of its first frame (up
; to the scene set-up); the 20 bytes after them are not given here.
    .bank $0B
    .org $7790
room_event_scene_script:
    .db $CE                 ; end if the room's bit 6 is set
    .db $BD                 ; freeze
    .db $E0
    .dw func_3e52           ; the scene set-up
    .assert $ == $7795

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .bank $0A
    .org $7C60
; A = sub_id for the script's look-up; a sub_id past the id's scripts (no
; creator makes one) deletes the record instead of starting a script from
; the bytes after the table, or jumping past the guards of id 0xAB.
id_aa_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 4
    ret c
    pop hl                  ; not back to the set-up
    jp func_3ad9
id_ab_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 3
    ret c
    pop hl
    jp func_3ad9
    .assert $ <= $7C80
