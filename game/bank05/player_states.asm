; The controlled character (id 0 of the record D000): its state dispatch,
; the state-request intake, the set-up of a fresh record and the common way
; back to normal control with the standing animation. A request written to
; player_state_request is taken where the states ask for it; taking it ends
; the asking routine's frame.
    .include "shared_names.inc"
    .bank 5

    .org $496F
func_05_496f:
    call player_state_of_record
    rst $00
    .assert $ == $4973
; The routine of each state, 0-0x14.
player_state_table:
    .dw func_05_499d        ; 0 set-up
    .dw func_05_5485        ; 1 normal control
    .dw func_05_4edc        ; 2 lost footing
    .dw func_05_4e94        ; 3 defeat
    .dw func_05_4e57        ; 4 held pose
    .dw func_05_51ff        ; 5 healing jump
    .dw func_05_527b        ; 6 thrown upward
    .dw func_2bf4           ; 7 held by another object
    .dw func_05_4db4        ; 8 held for a scene
    .dw func_05_4fc4        ; 9 launched up
    .dw func_05_49df        ; 0x0A room change
    .dw func_05_4e28        ; 0x0B scripted walk
    .dw func_05_50e8        ; 0x0C caught
    .dw func_05_519a        ; 0x0D swallowed
    .dw func_05_4df7        ; 0x0E kept in place
    .dw func_05_52ee        ; 0x0F walk-in
    .dw func_05_53a9        ; 0x10 slowing walk
    .dw func_05_540f        ; 0x11 struck
    .dw func_05_600a        ; 0x12 ledge jump
    .dw func_05_5123        ; 0x13 encased
    .dw func_05_517b        ; 0x14 stunned
    .assert $ == $499D

; State 0: a fresh record (made, or given id 0 again) is set up in one frame
; and goes to normal control, or straight into a pending request.
func_05_499d:
    call func_2b57
    call func_05_41b5
    ld a, $10
    call func_2a51
    ld h, d
    ld l, obj_collision_flags
    ld [hl], $80
    ld l, obj_radius_y
    ld a, 6
    ld [hl+], a
    ld [hl], a
    ld l, obj_health
    ld [hl], 1
    ; A character that starts inside a solid cell goes to the saved place,
    ; unless a room change or a held pose puts it where it belongs.
    ld a, [player_state_request]
    cp $0A
    jr z, .shown
    ld a, [player_pose_hold_timer]
    and a
    jr nz, .shown
    call func_149b
    cp $0F
    jr nz, .shown
    ld hl, saved_position
    ld a, [hl+]
    ld [first_character_record + obj_y], a
    ld a, [hl]
    ld [first_character_record + obj_x], a
.shown:
    call func_1dfa
    call func_05_5468
    jp func_05_5ba7
    .assert $ == $49DF

; local_33 = 0, then as func_05_4df1.
    .org $4DED
func_05_4ded:
    xor a
    ld [first_character_record + obj_local_33], a
    .assert $ == $4DF1
; Lets go of what the character carries and ends the item-use objects.
func_05_4df1:
    call func_2b8a
    jp func_2b57
    .assert $ == $4DF7

; Takes a pending request: none, Z and back to the caller; one, and the
; caller's return is dropped, so its routine ends here and the state is
; entered for its caller.
    .org $5468
func_05_5468:
    ld hl, player_state_request
    ld a, [hl]
    and a
    ret z
    ld [hl], 0
    pop hl
    .assert $ == $5471
; Enters state A: the room change, caught and swallowed states run their
; first step now, the others (NZ) in the next frame.
func_05_5471:
    ld h, d
    ld l, obj_state
    ld [hl+], a
    ld [hl], 0
    cp $0A
    jr z, .now
    cp $0C
    jr z, .now
    cp $0D
    ret nz
.now:
    jp func_05_496f
    .assert $ == $5485

; Back to state 1, nothing else changed.
    .org $5B9A
func_05_5b9a:
    ld h, d
    ld l, obj_state
    ld [hl], 1
    inc l
    ld [hl], 0
    ld l, obj_local_35      ; the swimming stroke starts over
    ld [hl], 0
    ret
    .assert $ == $5BA7
; The common end of a state that returns to normal control.
func_05_5ba7:
    call func_05_5b9a
    ld l, obj_draw_flags
    set 7, [hl]
    .assert $ == $5BAE
; The standing animation: animation 0x10 starts again, unless the timed
; effect runs, when a running animation is kept (a local_30 other than
; 0x10 starts 0x10 below all the same).
func_05_5bae:
    call func_2b2f
    jr nz, func_05_5bbc
    ld [first_character_record + obj_local_30], a   ; A = 0: no countdown
    jr func_05_5bbc
    .assert $ <= $5BBC
; The timed effect's tick re-arms its effect record at DF00 on every pulse;
; then animation 0x10 is started or advanced.
    .org $5BBC
func_05_5bbc:
    call func_2b2f
    rla                     ; the pulse: the countdown is running as well
    jr nc, .animation
    ld hl, $DF00
    ld [hl], 3
    inc l
    ld [hl], $1A
    inc l
    inc [hl]
    ld a, $A3
    call func_0c74
.animation:
    ld a, [first_character_record + obj_local_30]
    cp $10
    ld a, $10
    jp nz, func_2a51
    jp func_2a36
    .assert $ <= $5BDF

; The state of the record D000 when it has a routine (free room), counted
; without bit 7 as the RST 00 reads it; a state past the table runs nothing
; in this frame: back to the dispatch's caller.
    .org $7F62
player_state_of_record:
    ld a, [first_character_record + obj_state]
    and $7F
    cp $15
    ret c
    pop hl
    ret
    .assert $ == $7F6C
