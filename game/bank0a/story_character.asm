; Id 0x9D, a character of the story in several rooms, its sub_id the
; appearance: 0 walks up to the controlled character in an introduction
; and marks the room, 1 talks by the bits of item 0x40, 2, 3 and 5 stand
; in one phase of the story each, 4 plays a scene behind recorded input
; with a companion of id 0x2A. An appearance that is not due deletes
; itself in its first frame.
    .include "shared_names.inc"
    .bank $0A

rider equ first_character_record

    .org $5D2E
func_0a_5d2e:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, story_running
    .assert $ == $5D36
.setup:
    call func_239b          ; state 1
    ld a, $28
    call func_30c7
    jp nz, func_3ad9        ; the story is over
    call func_15e9
    call func_1e27          ; draw_flags 0x82
    call story_sub_id       ; A = sub_id
    rst $00
    .assert $ == $5D4B
    .dw story_setup_0, story_setup_1, story_setup_2, story_setup_3, story_setup_4, story_setup_5
    .assert $ == $5D57

; The introduction, or in a room that has had it, a sub_id-1 record in
; the corner.
story_setup_0:
    ld a, $40
    call func_1717
    jp c, func_3ad9
    call func_1956
    bit 6, a
    jr nz, .marked
    ld a, $1F
    call func_0c74
    ld a, [room_music]
    ld [music_playing], a
    jr .script
.marked:
    ld h, d
    ld l, scripted_object + obj_y
    ld [hl], $28
    ld l, scripted_object + obj_x
    ld [hl], $18
    ld l, scripted_object + obj_sub_id
    inc [hl]
.script:
    ld hl, $74A9            ; 0B:74A9
    jp func_24fe
    .assert $ == $5D85

; The script by the highest bit of what the item query leaves in A: with
; item 0x40 not owned that is 0x92, so index 7.
story_setup_1:
    call func_0a_7a68
    jp nz, func_3ad9
    call func_0a_7a7b
    jp nz, func_3ad9
    ld a, $22
    call func_30c7
    jr z, .phase
    ld a, $23
    call func_30c7
    jp z, func_3ad9         ; sub_id 5's phase
.phase:
    call func_196b
    jr z, .bits
    ld a, $1F
    call func_30c7
    jr z, .bits
    ld a, 12
    jr story_script
.bits:
    ld a, $40
    call func_1717
    call func_01ea
    jp story_script
    .assert $ == $5DBB

story_setup_2:
    call func_0a_7a68
    jp z, func_3ad9
    ld a, 3
    ld e, scripted_object + obj_local_3b
    ld [de], a              ; restarted by the script after each talk
    call func_25cb
    ld a, 8
    jr story_script
    .assert $ == $5DCD

story_setup_3:
    call func_0a_7a7b
    jp z, func_3ad9
    ld a, 9
story_script:
    ld hl, story_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp func_24fe
    .assert $ == $5DDF

; The scene: the character walks in by recorded input while this record
; waits hidden.
story_setup_4:
    call func_196b
    jp z, func_3ad9
    ld a, $40
    call func_1717
    jp nc, func_3ad9
    bit 1, a
    jp z, func_3ad9
    ld a, $22
    call func_30c7
    jp nz, func_3ad9        ; played already
    ld bc, $FF00
    call func_2358          ; the hop's start speed
    push de
    ld a, $0A
    ld hl, story_walk_in
    call func_2964
    pop de
    ld hl, rider + obj_y
    ld [hl], $76
    ld l, obj_x
    ld [hl], $56
    call func_3ac6
    jr nz, .alone
    ld [hl], $2A            ; the companion
    inc l
    ld [hl], $0A
    ld l, scripted_object + obj_related_object
    ld [hl], scripted_object
    inc l
    ld [hl], d
    call func_21fd
.alone:
    call func_1e39
    call func_26ac
    ld a, 10                ; also the script's index
    ld [cutscene_active], a
    jr story_script
    .assert $ == $5E33

story_setup_5:
    ld a, $22
    call func_30c7
    jp z, func_3ad9
    ld a, $23
    call func_30c7
    jp nz, func_3ad9
    ld a, 11
    jr story_script
    .assert $ == $5E47

story_running:
    call func_250c
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $5E4E
    .dw story_running_0, func_0a_5e8b, story_running_2, story_running_3, story_running_4, func_0a_5e8b
    .assert $ == $5E5A

; The first running frame puts the controlled character, in its scripted
; form, where the introduction expects it.
story_running_0:
    call func_23be
    jr nz, .placed
    call func_23a0
    ld a, 8
    call func_2a16          ; A = 0, H = 0xD0
    ld l, obj_sub_id
    ld [hl], 2
    ld l, obj_y
    ld [hl], $48
    ld l, obj_x
    ld [hl], $58
    ld l, obj_direction
    ld [hl], a              ; up
.placed:
    call func_1956
    bit 6, a
    jr z, .tick
    ld e, scripted_object + obj_sub_id
    ld a, 1
    ld [de], a
.tick:
    call func_25b8
    call func_261d
    jp func_229b
    .assert $ == $5E8B

func_0a_5e8b:
    jp func_2646
    .assert $ == $5E8E

story_running_3:
    ld a, $26
    call func_30c7
    jp nz, func_2646
    .assert $ == $5E96
story_running_2:
    jp func_2686
    .assert $ == $5E99

; Hidden until the recorded input has ended; then hopping while a text
; box is open, and walking at twice the rate while the script moves it.
story_running_4:
    call func_23be
    jr nz, .shown
    ld a, [input_playback_mode]
    rla
    ret nc                  ; still playing
    xor a
    ld [input_playback_mode], a
    inc a
    ld [freeze_flags], a
    call func_23a0
    jp func_1e42
.shown:
    ld a, [text_box_open]
    and a
    call nz, func_0a_6710   ; one hop step
    call func_2686
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    ret z
    jp func_25b8
    .assert $ == $5EC3

; Up for 32 frames, then the end.
story_walk_in:
    .db $20, $00, $40, $FF, $FF
    .assert $ == $5EC8

; Scripts of bank 0x0B by index: 0-7 sub_id 1 by the highest bit of item
; 0x40's bits, 8 sub_id 2, 9 sub_id 3, 10 sub_id 4, 11 sub_id 5, 12 sub_id
; 1 late in the save variant.
story_scripts:
    .dw $74F9, $7503, $7506, $7510, $7513, $7520, $7523, $7526
    .dw $7529, $7537, story_scene_script, $7550, $7553
    .assert $ == $5EE2

; Sub_id 4's scene goes on in a copy of its script from bank 0x14.
    .bank $0B
    .org $754C
story_scene_script:
    .db $83, $14, $C5, $51  ; 14:51C5
    .assert $ == $7550

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .bank $0A
    .org $7C00
; A = sub_id without bit 7, which the set-up's jump drops; a sub_id past the
; six appearances (no creator makes one) deletes the record instead of
; jumping, so the jump of later frames never sees it.
story_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 6
    ret c
    pop hl                  ; not back to the jump
    jp func_3ad9
    .assert $ <= $7C10
