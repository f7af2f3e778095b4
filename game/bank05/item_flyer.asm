; The item-stealing flyer (record D100, id 0x0E): its handler and states
; 0-5: the high crossing, the low flight along a random path, the catch
; with its knock-back and bounces, the wait, the rise and the text. The
; hunt for the drops and the departures are its later states. Several
; routines address the record D100 itself: the id works only there.
    .include "shared_names.inc"
    .bank 5

    .org $62E4
func_05_62e4:
    call func_05_4845       ; text boxes do not stop it here
    ld e, obj_state
    ld a, [de]
    rst $00
    .assert $ == $62EB
flyer_state_table:
    .dw func_05_6305        ; 0 set-up
    .dw func_05_637f        ; 1 start
    .dw func_05_639c        ; 2 path flight
    .dw func_05_64a2        ; 3 bouncing away
    .dw func_05_6392        ; 4 wait
    .dw func_05_650f        ; 5 rise and text
    .dw func_05_65f0        ; 6 chase
    .dw func_05_664c        ; 7 holding a drop
    .dw func_05_6752        ; 8 carrying a hooked record
    .dw func_05_67a8        ; 9 departure
    .dw func_05_673c        ; 0x0A pause
    .dw func_05_6847        ; 0x0B the item-0x41 case
    .dw func_05_688d        ; 0x0C flight to the left
    .assert $ == $6305

; Level and strength from the encounter count, the high crossing's path.
func_05_6305:
    xor a
    ld [second_character_state], a
    call func_05_41b5
    ld a, [character_event_flags]
    and $0F
    ld b, 0
    cp 8
    jr c, .level
    inc b
    cp $0F
    jr c, .level
    inc b
.level:
    ld h, d
    ld l, obj_local_3f
    ld [hl], b
    ld a, b
    and a
    jr z, .strength
    call func_196b
    ld a, 1
    jr z, .strength
    inc a
.strength:
    ld l, obj_damage        ; func_196b keeps HL
    ld [hl], a
    call func_23a5          ; state 1
    ld l, obj_y
    ld [hl], $10
    ld l, obj_x
    ld [hl], $B8
    ld l, obj_z
    ld [hl], $88
    inc l
    ld [hl], $32            ; speed
    ld a, 8
    call func_248d          ; H = D
    ld l, obj_knockback_counter
    ld [hl], 3
    call func_041a
    and 7
    jr z, .param            ; one in eight takes path 0
    ld a, 1
.param:
    ld l, obj_param
    ld [hl], a
    add a, a
    add a, low($6B9E)       ; the high crossings by param
    ld l, a
    ld h, high($6B9E)
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call .path
    call func_1df1
    ld a, $19
    jp func_2a51
; HL = a path at its turn period: the period, the first angle, the first
; pair read.
.path:
    ld a, [hl+]
    ld e, obj_local_3a
    ld [de], a
    inc e
    ld [de], a              ; local_3b
    ld a, [hl]
    ld e, obj_angle
    ld [de], a
    ld e, obj_related_object2
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    jp func_05_6425
    .assert $ <= $637F

; Three frames, then the flyer's music; made during a cutscene it leaves.
    .org $637F
func_05_637f:
    call func_05_6392
    ret nz
    ld a, [cutscene_active]
    and a
    jp nz, func_05_6836
    ld a, $2B
    ld [music_playing], a
    jp func_0c74
    .assert $ == $6392

; The flyer's own frame count; Z (A = 0) and the next state at its end.
func_05_6392:
    ld hl, second_character_record + obj_knockback_counter
    dec [hl]
    ret nz
    ld l, obj_state
    inc [hl]
    xor a
    ret
    .assert $ == $639C

; Along the path; the high crossing cannot be touched and does not
; animate; the low flight is caught by a free character touching it and
; leaves when its path ends untouched.
func_05_639c:
    ld a, [text_box_open]
    and a
    jr z, .no_text
.bobs:
    call func_05_659f
    jp func_2a36
.no_text:
    ld h, d
    ld l, obj_counter2
    ld a, [hl]
    and a
    jr z, .flies
    dec [hl]                ; hovering before the low flight
    ret
.flies:
    ld l, obj_angle
    ld a, [hl]
    ld l, obj_local_3d
    cp [hl]
    jr z, .segment
    call func_05_65be
    jr .moves
.segment:
    ld l, obj_counter
    dec [hl]
    jr nz, .moves
    call func_05_6425
    jr z, .path_end
.moves:
    call func_1fdb
    ld e, obj_local_3e
    ld a, [de]
    and a
    ret z
    call func_1cde
    jr nc, .bobs
    call func_1c35
    jr nc, .bobs
    jr func_05_6442
.path_end:
    ld e, obj_local_3e
    ld a, [de]
    and a
    jp nz, func_05_6836
    inc a
    ld [de], a
    call func_05_6ab7
    ld h, d
    ld l, obj_speed
    ld [hl], $50
    ld l, obj_counter2
    ld [hl], $3C
    ld l, obj_local_3f
    ld a, [hl]
    ld b, 3
    and a
    jr z, .mask
    ld b, 7
    dec a
    jr z, .mask
    ld b, $0F
.mask:
    call func_041a
    and b
    add a, low($6BB8)       ; the low-path pick table
    ld l, a
    ld h, high($6BB8)
    ld a, [hl]
    add a, a
    add a, low($6BC8)       ; the low paths
    ld l, a
    ld h, high($6BC8)
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ld e, obj_y
    ld [de], a
    ld a, [hl+]
    ld e, obj_x
    ld [de], a
    jp func_05_6305.path
    .assert $ <= $6425

; The next (angle, frames) pair; Z at the end pair.
    .org $6425
func_05_6425:
    ld h, d
    ld l, obj_related_object2
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ld e, obj_local_3d
    ld [de], a
    ld b, a
    ld a, [hl+]
    ld e, obj_counter
    ld [de], a
    ld e, obj_related_object2
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld a, b
    inc a
    ret z
    jp func_05_65d2         ; NZ
    .assert $ <= $6442

    .org $6442
; The catch: the drops, the character knocked back, the flyer bounces away.
func_05_6442:
    call func_2b8a
    call func_05_68df
    ld a, 1
    ld [screen_exit_lock], a
    ld [cutscene_active], a
    ld a, $3C
    ld [item_use_delay], a
    ld h, d
    ld l, obj_counter
    ld [hl], 0
    call func_05_6aca
    ld hl, first_character_record + obj_knockback_counter
    ld [hl], $18
    dec l
    ld [hl], a              ; knockback_angle
    xor $10
    ld e, obj_angle
    ld [de], a
    ld e, obj_damage
    ld a, [de]
    add a, low(.speeds)
    ld l, a
    ld h, high(.speeds)
    ld a, [hl]
    ld e, obj_speed
    ld [de], a
    ld e, obj_local_3a
    ld a, $FC
    ld [de], a
    ld a, $0F
    ld [screen_shake_timers + 1], a
    ld e, obj_state
    ld a, 3
    ld [de], a
    ld e, obj_damage
    ld a, [de]
    add a, a
    add a, $10
    call func_2a51
    ld a, $85
    jp func_0c74
    .assert $ <= $649F
    .org $649F
; The bounce-away speed by strength.
.speeds:
    .db $28, $32, $3C
    .assert $ == $64A2

; Bounces while local_3a counts up to 0 (the high byte of speed_z at
; each landing), pushed back from walls; then, once the character is free,
; the animation to its end mark and the wait.
func_05_64a2:
    ld a, [first_character_record + obj_knockback_counter]
    and a
    jr nz, .held
    ld a, 1
    ld [freeze_flags], a
.held:
    ld h, d
    ld l, obj_local_3a
    ld a, [hl]
    and a
    jr z, .over
    ld l, obj_z
    ld a, [hl]
    and a
    jr nz, .air
    ld l, obj_local_3a
    inc [hl]
    ld a, [hl]
    ld l, obj_speed_z + 1
    ld [hl], a
.air:
    ld c, $40
    call func_1f04
    call func_1fdb
    call func_05_68ae
    call func_149b
    ret z
    ld e, obj_angle
    call func_26a3
    add a, a
    add a, low(.pushes)
    ld l, a
    ld h, high(.pushes)
    ld a, [hl+]
    ld e, obj_y
    ld b, a
    ld a, [de]
    add a, b
    ld [de], a
    ld a, [hl]
    ld e, obj_x
    ld b, a
    ld a, [de]
    add a, b
    ld [de], a
    ret
.over:
    ld a, [freeze_flags]
    and a
    ret z
    ld l, obj_anim_param
    ld a, [hl]
    inc a
    jp nz, func_2a36
    ld l, obj_knockback_counter
    ld [hl], $78
    ld l, obj_state
    ld [hl], 4
    ret
    .assert $ <= $6507
    .org $6507
; The push back from a wall by direction, (dy, dx).
.pushes:
    .db 4, 0, 0, -4, -4, 0, 0, 4
    .assert $ == $650F

; Rising after the wait, then the text and the chase (or the item-0x41
; case).
func_05_650f:
    ld h, d
    ld l, obj_counter
    ld a, [hl]
    and a
    jr nz, .rises
    inc [hl]
    ld a, [hl]
    ld l, obj_local_3a
    ld [hl+], a
    ld [hl], a              ; local_3b
    ld l, obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    call func_05_65d2
    call func_05_6ab7
    ld h, d
    ld l, obj_z
    ld [hl], $FF
.rises:
    ld l, obj_z
    dec [hl]
    ld a, [hl]
    cp $F9
    ret nc
    ld b, a
    ld l, obj_damage
    ld a, [hl]
    and a
    jr z, .risen
    ld a, b
    cp $E9
    ret nc
.risen:
    ld hl, character_event_flags
    bit 4, [hl]
    jr nz, .scene
    ld a, [hl]
    and $0F
    ld c, a                 ; entry 0 at the first encounter
    jr z, .text
    ld c, 5
    cp c
    jr nc, .text
    call func_041a
    and 3
    add a, $95              ; the entries of encounters 1-4
    ld l, a
    ld h, $65
    ld c, [hl]
.text:
    ld b, $07
    call func_184b
    ld h, d
    ld l, obj_state
    ld [hl], 6
    ld l, obj_damage
    ld a, [hl]
    add a, a
    add a, $99              ; the radii by strength
    ld l, a
    ld h, $65
    ld a, [hl+]
    ld b, [hl]
    ld h, d
    ld l, obj_radius_y
    ld [hl+], a
    ld [hl], b
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    jp func_05_6ad0
; Direction 0x0B is none: state 0x0B starts its facing animation at once.
.scene:
    ld h, d
    ld l, obj_state
    ld a, $0B
    ld [hl], a
    ld l, obj_direction
    ld [hl+], a
    ld [hl], $FF            ; angle
    ld l, obj_speed
    ld [hl], $28
    ld bc, $0709
    jp func_184b
    .assert $ <= $6595
