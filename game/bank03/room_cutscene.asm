; The room cutscene: room 0x01:0x03 shaking while secondary objects 0x11
; fall from the top at random intervals, the view scrolled one screen right
; into room 0x01:0x04 with more of them, then three rooms of map group 0
; (0x15, 0x27, 0x17), each shown first as it is and then reloaded with game
; flag 0x15 set and a scripted object 0xDC added; it ends in a room change
; and leaves flag 0x15 set.
;
; The dispatcher and the dispatchers of phases 3-5 run in the interpreter:
; the manifest gives them no translation.
    .include "shared_names.inc"
    .bank 3

    .org $6B89
room_cutscene_sequence:
    ld a, [cutscene_state]
    rst $00
    .dw func_03_6b99, func_03_6bda, func_03_6c69
    .dw room_cutscene_phase3, room_cutscene_phase4, room_cutscene_phase5
    .assert $ == $6B99

; Phase 0: room 0x01:0x03, once the requesting object's fade is over.
func_03_6b99:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_02c1
    call func_3525          ; every object record, the transition block
    ld a, 3
    ld [area_variant], a
    ld bc, $0103
    call func_03_6de4
    ld a, $78
    ld [screen_substate], a
    ld a, 1
    ld [cutscene_state], a
    xor a
    ld [screen_state], a
    ld a, $21
    ld [music_playing], a
    call func_0c74
    ld a, $B0
    call func_0c74
    ld a, 1
    ld [screen_transition], a
    call func_3171          ; fade kind 2
    call func_1a5e          ; status bar set-up (A unused)
    ld a, 2
    jp func_02ea
    .assert $ == $6BDA

; Phase 1: shaking all along.
func_03_6bda:
    call func_03_6df8
    ld a, [screen_state]
    rst $00
    .dw func_03_6be9, func_03_6c03, func_03_6c19, func_03_6c41
    .assert $ == $6BE9

; 120 frames after the fade-in, then the spawns begin in the same frame.
func_03_6be9:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_03_6ddf
    ret nz
    ld a, $B0
    call func_0c74
    ld hl, screen_substate
    ld [hl], $96
    inc hl
    ld a, 1
    ld [hl], a              ; screen_vars byte 0: spawn at once
    ld [screen_state], a
    .assert $ == $6C03

; 150 frames of spawns, then a scroll to the right.
func_03_6c03:
    ld hl, screen_vars
    ld bc, $1478
    call func_03_6db1
    call func_03_6ddf
    ret nz
    ld a, $81
    ld [transition_direction], a
    ld hl, screen_state
    inc [hl]
    .assert $ == $6C19

; Once the transition has begun the scroll (bit 2), the next room's maps.
func_03_6c19:
    ld a, [screen_transition]
    bit 2, a
    ret z
    ld a, $04
    ld [room_index], a
    ld e, $01
    ld hl, $4964            ; func_01_4964: the live objects belong to the old room
    call func_008a
    call func_32dc
    call func_381a
    call func_3836
    call func_3a06
    ld a, 8
    ld [screen_transition], a   ; the scroll goes on
    ld hl, screen_state
    inc [hl]
    .assert $ == $6C41

; Once the scroll is over (bit 0), the old room's objects go.
func_03_6c41:
    ld a, [screen_transition]
    bit 0, a
    ret z
    ld e, $01
    ld hl, $49A4            ; func_01_49a4: delete the marked objects
    call func_008a
    ld hl, screen_substate
    ld [hl], $96
    inc hl
    ld [hl], 1
    inc hl
    ld [hl], 1
    ld a, $B0
    call func_0c74
    .assert $ == $6C5F

; The next phase from its step 0.
func_03_6c5f:
    ld hl, cutscene_state
    inc [hl]
    xor a
    ld [screen_state], a
    ret
    .assert $ <= $6C69

; Phase 2: two spawn points for 150 frames, then a fade toward white.
    .org $6C69
func_03_6c69:
    call func_03_6df8
    ld hl, screen_vars
    ld bc, $1430
    call func_03_6db1
    ld hl, screen_vars + 1
    ld bc, $1488
    call func_03_6db1
    ld hl, screen_substate
    dec [hl]
    ret nz
    call func_03_6c5f
    jp func_313b            ; fade kind 1, step 3
    .assert $ == $6C89

room_cutscene_phase3:
    ld a, [screen_state]
    rst $00
    .dw func_03_6c97, func_03_6cb7, func_03_6cca, func_03_6ce0, func_03_6cfe
    .assert $ == $6C97

; Step 0 of phase 3: room 0x00:0x15 as it is.
func_03_6c97:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_24a7          ; with A = 0: the shake stops
    call func_02c1
    call func_3525
    ld bc, $0015
    call func_03_6de4
    ld a, $1E
    ld [screen_substate], a
    ld hl, screen_state
    inc [hl]
    jp func_03_6d9f
    .assert $ == $6CB7

; Steps 1-3 of phases 3-5. Step 1: 30 frames from the set-up, whether or
; not its fade is over; then the shake and spawns.
func_03_6cb7:
    call func_03_6ddf
    ret nz
    call func_03_6df8
    ld hl, screen_substate
    ld [hl], $78
    inc hl
    ld [hl], 1
    ld hl, screen_state
    inc [hl]
    .assert $ == $6CCA

; Step 2: 120 frames of spawns, then a slow fade toward white.
func_03_6cca:
    ld hl, screen_vars
    call func_03_6dcb
    call func_03_6ddf
    ret nz
    call func_03_6df8
    ld hl, screen_state
    inc [hl]
    ld a, 2
    call func_312f          ; fade kind 9
    .assert $ == $6CE0

; Step 3: the room again with flag 0x15 and an object 0xDC. It runs on into
; step 4 of phases 3 and 4; in phase 5 that first pass does what its own
; step 4 would.
func_03_6ce0:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_03_6d8b
    call func_3ac6          ; a scripted record
    jr nz, .count
    ld [hl], $DC
    inc hl
    ld [hl], $0E
.count:
    ld hl, screen_state
    inc [hl]
    ld a, $78
    ld [screen_substate], a
    call func_03_6df8
    .assert $ == $6CFE

; Step 4 of phases 3 and 4: 120 frames of spawns, then the next phase.
func_03_6cfe:
    ld hl, screen_vars
    call func_03_6dcb
    call func_03_6ddf
    ret nz
    call func_03_6c5f
    ld a, 2
    jp func_312f
    .assert $ == $6D10

room_cutscene_phase4:
    ld a, [screen_state]
    rst $00
    .dw func_03_6d1e, func_03_6cb7, func_03_6cca, func_03_6ce0, func_03_6cfe
    .assert $ == $6D1E

; Step 0 of phase 4: room 0x00:0x27 without flag 0x15.
func_03_6d1e:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_24a7
    call func_02c1
    call func_3525
    ld a, $15
    call func_30d3
    ld bc, $0027
    call func_03_6de4
    ld a, $1E
    ld [screen_substate], a
    ld hl, screen_state
    inc [hl]
    jp func_03_6d9f
    .assert $ == $6D43

room_cutscene_phase5:
    ld a, [screen_state]
    rst $00
    .dw func_03_6d51, func_03_6cb7, func_03_6cca, func_03_6ce0, func_03_6d76
    .assert $ == $6D51

; Step 0 of phase 5: room 0x00:0x17 without flag 0x15.
func_03_6d51:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_24a7
    call func_02c1
    call func_3525
    ld a, $15
    call func_30d3
    ld bc, $0017
    call func_03_6de4
    ld a, $1E
    ld [screen_substate], a
    ld hl, screen_state
    inc [hl]
    jp func_03_6d9f
    .assert $ == $6D76

; Step 4 of phase 5: 120 frames of spawns, then the room change.
func_03_6d76:
    ld hl, screen_vars
    call func_03_6dcb
    call func_03_6ddf
    ret nz
    ld hl, room_cutscene_exit
    jp func_1970
    .assert $ == $6D86

room_cutscene_exit:                 ; a room_change_record
    .db $84, $EF, $00, $69, $03
    .assert $ == $6D8B

; The current room again, now with game flag 0x15 set.
func_03_6d8b:
    call func_02c1
    call func_3525
    ld a, $15
    call func_30cd
    call func_381a
    call func_3737
    call func_12dd
    .assert $ == $6D9F

; After a room load: the screen comes back from white.
func_03_6d9f:
    ld a, 1
    ld [screen_transition], a
    ld a, 2
    call func_315c          ; fade kind 0x0A
    call func_1a5e
    ld a, 2
    jp func_02ea
    .assert $ == $6DB1

; Countdown at HL; at 0 it is reloaded with 8-23 frames and an object 0x11/01
; appears at y B, x C, when a secondary record is free.
func_03_6db1:
    dec [hl]
    ret nz
    call func_041a
    and $0F
    add a, 8
    ld [hl], a
    call func_3ea7          ; a secondary record
    ret nz
    ld [hl], $11
    inc hl
    ld [hl], $01
    ld l, secondary_object + obj_y
    ld [hl], b
    inc hl
    inc hl
    ld [hl], c
    ret
    .assert $ == $6DCB

; The same for an object 0x11/02 at no position of its own.
func_03_6dcb:
    dec [hl]
    ret nz
    call func_041a
    and $0F
    add a, 8
    ld [hl], a
    call func_3ea7
    ret nz
    ld [hl], $11
    inc hl
    ld [hl], $02
    ret
    .assert $ == $6DDF

; screen_substate - 1: Z at 0. HL = screen_substate.
func_03_6ddf:
    ld hl, screen_substate
    dec [hl]
    ret
    .assert $ == $6DE4

; Room C of map group B; the caller has turned the LCD off.
func_03_6de4:
    ld a, b
    ld [map_group], a
    ld a, c
    ld [room_index], a
    call func_32dc
    call func_381a
    call func_3737
    jp func_12dd
    .assert $ == $6DF8

; Both shake timers 255 frames.
func_03_6df8:
    ld a, $FF
    jp func_24a7
    .assert $ == $6DFD
