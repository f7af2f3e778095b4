; Short states of the controlled character: held still for a scene (8),
; kept in place and hidden off screen (0x0E), a scripted walk (0x0B), a pose
; held while a text box is open (4), and defeat (3). Each steps on
; sub_state through a jump table.
    .include "shared_names.inc"
    .bank 5

; State 8: held while the game is frozen; a request, or the end of the
; freeze, ends it.
    .org $4DB4
func_05_4db4:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .enter, .waiting
.enter:
    call func_23aa          ; sub_state + 1
    ld hl, player_state_request_args
    ld a, [hl]
    ld [hl], 0
    and a
    ret nz                  ; the pose and what is carried are kept
    call func_05_4ded
    ld a, $10
    jp func_2a51
.waiting:
    call func_05_5468
    ld hl, player_state_request_args
    ld a, [hl]
    and a
    jr z, .items
    ld [hl], 0
    call func_2a51          ; the animation a script asks for
.items:
    ld a, [forced_item_state]
    and a
    call nz, func_2b5f
    ld a, [freeze_flags]
    and a
    ret nz
    jp func_05_5ba7
    .assert $ == $4DED

; State 0x0E: hidden while off screen, shown again on screen in the room it
; started in; no end of its own.
    .org $4DF7
func_05_4df7:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .enter, .shown, .hidden
.enter:
    call func_23aa
    ld a, [room_index]
    ld [first_character_record + obj_local_37], a
.shown:
    call func_2142          ; carry while on screen
    ret c
    call func_23aa
    call func_1e39          ; hidden
.hidden:
    ld a, [room_index]
    ld hl, first_character_record + obj_local_37
    cp [hl]
    ret nz
    call func_2142
    ret nc
    ld hl, first_character_record + obj_sub_state
    dec [hl]
    jp func_1e03            ; draw_flags 0xC2
    .assert $ <= $4E28

; State 0x0B: a walk along the angle for the frames of the second argument.
    .org $4E28
func_05_4e28:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .enter, .walking
.enter:
    call func_23aa
    ld a, [player_state_request_args + 1]
    ld [first_character_record + obj_counter], a
    call func_29cc          ; the timed effect stops
    call func_05_4ded
    call func_05_5bdf
    ld a, $10
    call func_2a51
.walking:
    call func_2a36
    xor a
    ld [first_character_record + obj_local_33], a
    call func_2391          ; Z once the count is out
    jp z, func_05_5ba7
    jp func_05_5c88
    .assert $ == $4E57

; State 4: pose 0x0E + the first argument's low nibble while a text box is
; open and, unless its bit 7 is set, while the game is frozen.
func_05_4e57:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .enter, .posing
.enter:
    call func_23aa
    call func_05_4df1
    ld a, [first_character_record + obj_local_30]
    ld [player_saved_animation], a
    ld a, [player_state_request_args]
    and $0F
    add a, $0E
    jp func_2a51
.posing:
    call func_1832
    ld a, [player_state_request_args]
    rla
    jr c, .done
    ld a, [freeze_flags]
    and $81
    ret nz
.done:
    ld a, 1                 ; sub_state stays 1
    ld [first_character_record + obj_state], a
    ld a, [player_saved_animation]
    jp func_2a51
    .assert $ == $4E8F

; Defeat now: state 3, and its first frame.
func_05_4e8f:
    ld a, 3
    call func_05_5471
    .assert $ == $4E94
; State 3: no health; the knock-back runs out, then the defeat animation
; until it marks the end for the play loop.
func_05_4e94:
    xor a
    ld [player_health], a
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .dw .enter, .falling
.enter:
    call func_05_5d53
    ld a, [first_character_record + obj_knockback_counter]
    and a
    jp nz, func_05_5c4c
    call func_23aa          ; HL = sub_state
    inc l
    ld [hl], 4              ; counter
    call func_05_4df1
    ld a, 1
    call func_2a51
    ld a, $64
    jp func_0c74
.falling:
    call func_2af0
    call func_2a36
    ld a, [first_character_record + obj_anim_param]
    and a
    ret z
    cp $80
    jr nz, .done
    call func_2391
    ret nz
    ld a, 2
    jp func_2a51
.done:
    ld a, $FF
    ld [defeat_sequence_done], a
    ret
    .assert $ <= $4EDC
