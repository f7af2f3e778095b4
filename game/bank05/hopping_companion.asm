; The hopping companion (id 0x0B, record D100): its handler and state
; table, the set-up, waiting to be ridden, being mounted, sinking into a
; hazard, the rider getting off, and the points its jumps come back to:
; the hazard check, the landing, the standing animation and the screen
; edge. Several routines address the record D100 itself.
    .include "shared_names.inc"
    .bank 5

    .org $6C6A
func_05_6c6a:
    call func_05_483a
    call func_05_47b3
    call func_05_6c76
    jp func_05_48bb
    .assert $ == $6C76

func_05_6c76:
    ld a, [second_character_record + obj_state]
    rst $00
    .assert $ == $6C7A
hopping_state_table:
    .dw func_05_6c94        ; 0 set-up
    .dw func_05_6cc2        ; 1 waiting
    .dw func_05_6ced        ; 2 leap over a half-height wall
    .dw func_05_6d18        ; 3 being mounted
    .dw func_05_6d2e        ; 4 sinking
    .dw func_05_6d65        ; 5 ridden
    .dw func_05_6f9b        ; 6 the rider gets off
    .dw func_05_6fd1        ; 7 down a ledge
    .dw func_05_6edd        ; 8 attack
    .dw func_05_6cec        ; 9 inert
    .dw func_05_701e        ; 0x0A scripted
    .dw func_05_6c94        ; 0x0B set-up again
    .dw func_05_71b9        ; 0x0C arrival
    .assert $ == $6C94

; Until the first meeting has been played, every set-up leads into the
; scripted sequence, listed for the A button.
func_05_6c94:
    call func_05_47fd
    ld a, 6
    call func_248d          ; H = D
    ld l, obj_direction
    ld a, 2
    ld [hl+], a
    ld [hl], a              ; angle
    ld l, obj_local_39
    ld [hl], $10
    ld a, [character_event_flags + 2]
    rla
    jr nc, .first_meeting
    ld a, $17
.animation:
    call func_2a51
    jp func_1dfa
.first_meeting:
    ld l, obj_state
    ld [hl], $0A
    ld e, obj_local_3d
    call func_1af2
    xor a
    jr .animation
    .assert $ <= $6CC2

; Bouncing in place; a character within 9 pixels tries to mount.
    .org $6CC2
func_05_6cc2:
    call func_2a36
    call func_05_48ef
    ld c, 9
    call func_1f60
    jr nc, .cues
    call func_05_4552
    ret z
.cues:
    ld e, obj_anim_param
    ld a, [de]
    add a, a
    jr c, func_05_6d18.hop  ; bit 7: a hop starts
    add a, a
    jr nc, func_05_6ce6
    ld c, $40               ; bit 6: in the air
    jp func_1f04
    .assert $ <= $6CE6

    .org $6CE6
func_05_6ce6:
    call func_05_459f
    jp c, func_05_700d
    .assert $ == $6CEC
func_05_6cec:
    ret
    .assert $ == $6CED

; The hop's speed (the waiting state has no room for it).
    .org $6D10
func_05_6d18.hop:
    ld bc, $FF00
    call func_2358
    jr func_05_6ce6
    .assert $ == $6D18

; The rider comes down onto the companion.
func_05_6d18:
    ld c, $40
    call func_1f04
    call func_05_4878
    ret nz
    call func_05_4779
    ld a, $C3
    call func_0c74
    ld c, $20
    jp func_05_4547
    .assert $ == $6D2E

; Sliding to the cell's centre first (not for value 1), then the sinking
; animation to its end; then back at a safe place.
func_05_6d2e:
    ld h, d
    ld l, obj_local_37
    ld a, [hl]
    cp $0E
    jr z, .sinks
    ld [hl], $0D
    call func_05_4665       ; H = D
    ret nz
.sinks:
    ld l, obj_counter
    ld a, [hl]
    and a
    jr nz, .falls
    inc [hl]
    ld l, obj_local_37
    ld a, [hl]
    call func_2a51
    ld e, obj_local_37
    ld a, [de]
    cp $0D
    jr nz, .falls
    ld a, $65
    jp func_0c74
.falls:
    call func_05_491f
    ret nc
    ld a, [controlled_object_page]
    and 1
    add a, a
    add a, a
    inc a                   ; base 1, or 5 with a rider
    ld c, a
    jp func_05_453d
    .assert $ <= $6D65

; The rider gets off: down to the ground, control back, then waiting for
; the character to land and walk 9 pixels away.
    .org $6F9B
func_05_6f9b:
    ld a, [second_character_record + obj_sub_state]
    rst $00
    .assert $ == $6F9F
    .dw func_05_6fa5
    .dw func_05_6fb6
    .dw func_05_6fbe
func_05_6fa5:
    ld c, $40
    call func_1f04
    ret nz
    call func_23aa
    call func_05_45bf
    ld a, $17
    jp func_2a51
    .assert $ <= $6FB6
    .org $6FB6
func_05_6fb6:
    ld a, [player_airborne]
    and a
    ret nz
    jp func_23aa
    .assert $ == $6FBE

func_05_6fbe:
    call func_05_48ef
    ld c, 9
    call func_1f60
    jp c, func_05_6ce6
    ld e, obj_sub_state
    xor a
    ld [de], a
    dec e
    inc a
    ld [de], a              ; state 1
    ret
    .assert $ <= $6FD1

; A jump is over: landing (state 5, sub-state 3); past the screen's edge
; limits the companion walks again before hopping.
    .org $6FE4
func_05_6fe4:
    ld a, [controlled_object_page]
    bit 0, a
    jr z, .landed
    xor a
    ld [player_airborne], a
    ld [screen_exit_lock], a
.landed:
    ld h, d
    ld l, obj_state
    ld [hl], 5
    inc l
    ld [hl], 3
    call func_05_72a5
    jp z, func_05_7005
    ld h, d
    ld l, obj_local_39
    ld [hl], $10
    .assert $ == $7005
func_05_7005:
    call func_05_459f
    ld c, $20
    jp nc, func_05_4547     ; standing
    .assert $ == $700D
; Into the hazard: animation 0x0E for value 1, else 0x0D.
func_05_700d:
    ld h, d
    ld l, obj_local_37
    dec a
    ld a, $0E
    jr z, .kind
    dec a
.kind:
    ld [hl], a
    ld l, obj_counter
    ld [hl], 0
    ret
    .assert $ <= $701E
