; The game-play state machine, the top of every frame of play: its state
; dispatcher, play state 2 with the defeat path and the sub-state table, the
; room-entered steps, the normal play frame with the screen-edge room change,
; the subscreen return, and the three exits by which play takes a cutscene
; request, a pending warp or an area-variant reload. The room loads, the
; cutscene runners and the scenes have listings of their own.
    .include "shared_names.inc"
    .bank 1

    .org $57B1
; Called every frame by the game-play loop thread with this bank mapped.
func_01_57b1:
    ld a, [gameplay_state]
    rst $00
    .dw func_01_57bd        ; 0 start of a game
    .dw func_01_5892        ; 1 load the room of a warp
    .dw func_01_58f9        ; 2 play
    .dw func_01_7d14        ; 3 the arrival wave sequence
    .assert $ == $57BD

; ---------------------------------------------------------------------------
    .org $58F9
; Play: the defeat sound once, the end of play once the defeat sequence is
; over, else the sub-state.
func_01_58f9:
    ld a, [player_defeated]
    cp $FF
    jr nz, .alive
    ld a, $FC
    call func_0c74          ; the defeat sound
    ld a, $E7
    ld [player_defeated], a
.alive:
    ld a, [defeat_sequence_done]
    and a
    jr z, .play
    ; The main thread runs the screens after play; this thread ends here.
    ld a, $E0
    ld bc, $1AD6
    call func_087f          ; start the main thread there
    jp func_08be            ; stop this one
.play:
    ld a, [gameplay_substate]
    .assert $ == $591E
    rst $00
gameplay_substate_table:
    .dw func_01_5953        ; 0x00 the room is being entered
    .dw func_01_5980        ; 0x01 normal play
    .dw func_01_59e6        ; 0x02 idle
    .dw func_01_59e7        ; 0x03 full reload after the fade-out
    .dw func_01_5a79        ; 0x04 reload keeping the characters
    .dw func_01_5a9d        ; 0x05 area-variant reload
    .dw func_01_5bd2        ; 0x06 cutscene sequence 0
    .dw func_01_5bd7        ; 0x07 sequence 1
    .dw func_01_5be2        ; 0x08 sequence 2
    .dw func_01_5bea        ; 0x09 bank-0x03 cutscene 0
    .dw func_01_5c02        ; 0x0A cutscene 1
    .dw func_01_5c07        ; 0x0B the room cutscene
    .dw func_01_5c11        ; 0x0C
    .dw func_01_5c1b        ; 0x0D the opening cutscene
    .dw func_01_5c23        ; 0x0E sequence 4
    .dw func_01_5bfa        ; 0x0F cutscene 2
    .dw func_01_5c31        ; 0x10 cutscene A
    .dw func_01_5c37        ; 0x11 cutscene B
    .dw func_01_5c3d        ; 0x12 cutscene C
    .dw func_01_5b4e        ; 0x13 the special screen mode
    .dw func_01_613a        ; 0x14 wave scene with the item branch
    .dw func_01_4b8b        ; 0x15 wave scene with a reload
    .dw func_01_5c43        ; 0x16 back from a subscreen
    .dw func_01_4a93        ; 0x17 flicker and warp scene
    .dw func_01_4cb1        ; 0x18 bank-0x03 scene, variant 0
    .dw func_01_4cb5        ; 0x19 variant 1

; ---------------------------------------------------------------------------
; Sub-state 0: frames until the transition machine has the room entered,
; then the room-entered steps. A frame in which the camera moved (bit 7)
; waits too.
func_01_5953:
    call func_1a62          ; status-bar refresh
    call func_3382          ; one game-play frame
    call func_1601          ; object graphics when requested
    ld a, [screen_transition]
    cp 1
    ret nz
    call func_197b
    xor a
    ld [interaction_disable], a
    .assert $ == $5969
    call func_01_49a4       ; delete the old room's objects
    call func_1606          ; object graphics upkeep
    call func_2d24          ; the room is visited
    call func_01_578d       ; remember the place
    ld a, 1
    ld [gameplay_substate], a
    .assert $ == $597A
    call func_01_49e5       ; the room-entry chime
    jp func_01_5cec         ; ground overlay variant

; ---------------------------------------------------------------------------
; Sub-state 1, the normal play frame. A shown subscreen pauses the world.
func_01_5980:
    call func_1601
    .assert $ == $5983
    call func_01_4a1c       ; hit flash step
    call func_1a17          ; subscreen step, NZ while one is shown
    ret nz
    call func_3382
    call func_1a62
    ld a, [cutscene_request]
    and a
    jp nz, func_01_5cb4
    .assert $ == $5997
    call func_01_5f84       ; warp check
    ld a, [warp_pending]
    and a
    jp nz, func_01_5c85
    ld a, [area_variant_reload]
    and a
    jp nz, func_01_5c7d
    .assert $ == $59A8
    call func_01_5d8b       ; destination of a screen-edge exit
    jp nc, func_1da5        ; none; the collision pass
    ; The screen-edge room change.
    .assert $ == $59AE
    call func_01_5ece       ; the tracked rooms
    ld a, 5
    call func_17fa          ; reward points
    call func_01_4956       ; room-play state reset
    call func_01_4964       ; mark the old room's objects
    call func_328a          ; room look-up
    call func_381a          ; area record and room property
    .assert $ == $59C2
    call func_01_7dec       ; area change check
    jp nz, func_01_5c7d     ; another variant: a reload instead of a scroll
    call func_01_5cc4       ; room music
    ld a, [room_index]
    ld [room_layout_index], a
    ld a, 8
    ld [screen_transition], a
    xor a
    ld [gameplay_substate], a
    call func_3836          ; the room maps
    call func_1569          ; the collision map
    call func_3a06          ; the bank-0x04 map steps
    jp func_3017            ; the room's objects
    .assert $ == $59E6

; Sub-state 2: nothing, until other code writes the state.
func_01_59e6:
    ret
    .assert $ == $59E7

; ---------------------------------------------------------------------------
    .org $5C43
; Sub-state 0x16: wait for the subscreen to close, then stay in the room
; (warp_pending 0xFF) or reload it.
func_01_5c43:
    call func_1a17
    ret nz
    ld hl, warp_pending
    ld a, [hl]
    ld [hl], 0
    inc a
    ld a, 3
    jr nz, .substate
    call func_3382
    ld a, 1
.substate:
    ld [gameplay_substate], a
    xor a
    ld [cutscene_active], a
    ld [solid_contact_disable], a
    ld [screen_exit_lock], a
    ret
    .assert $ == $5C65

; ---------------------------------------------------------------------------
    .org $5C7D
; Take area_variant_reload: sub-state 5 after a fade toward white.
func_01_5c7d:
    ld a, 5
    ld [gameplay_substate], a
    jp func_3144            ; fade kind 1
    .assert $ == $5C85

; Take warp_pending: low nibble below 2 loads at once (state 1); else that
; sub-state, one further with the second character controlled, after a fade
; chosen by bit 7.
func_01_5c85:
    ld hl, warp_pending
    ld b, [hl]
    ld [hl], 0
    ld a, b
    and $0F
    cp 2
    jr nc, .fade
    ld a, 1
    ld [gameplay_state], a
    xor a
    ld [gameplay_substate], a
    ret
.fade:
    ld a, [controlled_object_page]
    cp high(second_character_record)
    jr nz, .substate
    inc b
.substate:
    ld a, b
    and $0F
    ld [gameplay_substate], a
    bit 7, b
    jp z, func_3144         ; fade kind 1
    ld a, 4
    jp func_312f            ; fade kind 9, parameter 4
    .assert $ == $5CB4

; Take cutscene_request as the next sub-state.
func_01_5cb4:
    ld a, [cutscene_request]
    and $7F
    ld [gameplay_substate], a
    xor a
    ld [cutscene_request], a
    ld [cutscene_state], a
    ret
    .assert $ == $5CC4
