; Id 0x01: the boss that fights alone and changes between two forms. Hits
; take its health; at 0 it is stunned, and only while stunned do the
; strong touches (types 0x1A-0x1E) count, five of them in all. Every 840
; frames, and after each stun, it walks to the middle of the room, takes
; the other form and has the room redrawn for it with the LCD off. Form 0
; roams and fires an aimed shot or a ring of four in turn; form 1 opens
; with a burst and then roams and throws from above itself.
    .include "shared_names.inc"
    .bank $0F

    .org $45A2
func_0f_45a2:
    jr z, func_0f_45ff
    cp 3
    ret c                   ; frozen
    jr nz, .hit
    ld h, d
    ld l, hittable_object + obj_local_34
    ld a, [hl]
    and a
    jp z, two_form_boss_defeat
    ; health gone: a stun, with its health back and a new collision type
    ld l, hittable_object + obj_local_3a
    ld [hl], $78
    ld l, hittable_object + obj_health
    ld [hl], $14
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    xor a
    ld l, hittable_object + obj_attributes_base
    ld [hl+], a
    ld [hl], a
    ld l, hittable_object + obj_collision_flags
    ld [hl], $87
    ld a, 9
    jp func_2772
.hit:
    ld h, d
    ld l, hittable_object + obj_local_3a
    ld a, [hl]
    and a
    jr z, func_0f_45ff      ; not stunned: nothing counts
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    and $7F
    sub $1A
    cp 5
    jr nc, func_0f_45ff
    ld a, $63
    call func_0c74
    ld h, d
    ld l, hittable_object + obj_invincible_counter
    ld [hl], $2D
    ld l, hittable_object + obj_local_34
    dec [hl]
    jr nz, func_0f_45ff
    xor a                   ; the last one: out of the fight
    ld l, hittable_object + obj_health
    ld [hl], a
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_sub_state
    ld [hl], a
    inc l
    ld [hl], $D8
    ld a, $F0
    jp func_0c74
    .assert $ == $45FF

; A normal frame: the stun takes it over while it lasts.
func_0f_45ff:
    call func_0f_49b6
    call func_0f_498c
    call sub_id_and_state
    cp 12
    jr nc, two_form_boss_forms
    .assert $ == $460C
two_form_boss_states:
    rst $00
    .dw two_form_boss_start, two_form_boss_idle, two_form_boss_idle, two_form_boss_idle
    .dw two_form_boss_idle, two_form_boss_idle, two_form_boss_idle, two_form_boss_idle
    .dw two_form_boss_release, two_form_boss_to_centre, two_form_boss_change, two_form_boss_pause
    .assert $ == $4625
two_form_boss_forms:
    ld a, b
    .assert $ == $4626
two_form_boss_form_table:
    rst $00
    .dw func_0f_4751, func_0f_487f
    .assert $ == $462B

; The first frame: the shadow first, retried until a record is free.
two_form_boss_start:
    ld a, $01
    ld [object_gfx_request_hittable_id], a
    ldh a, [active_object_page]
    ld d, a
    ld bc, $0012
    call boss_shadow_marker
    ret nz
    ld a, $3C
    call start_behaviour    ; HL on state
    inc l
    inc l
    ld [hl], 8
    ld l, hittable_object + obj_local_30
    ld [hl], $D2
    ld l, hittable_object + obj_local_34
    ld [hl], 5
    ld l, hittable_object + obj_z
    ld [hl], $FF
    call func_1e30          ; draw_flags 0x83
    ld bc, $2F0B
    jp func_184b

two_form_boss_idle:
    ret

; After the opening text: a form at random, touchable, and the music.
two_form_boss_release:
    call count_down
    ret nz
    ld l, e                 ; state
    ld [hl], 9
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    call func_042f
    and 1
    ld e, hittable_object + obj_sub_id
    ld [de], a
    call two_form_boss_look
    xor a
    ld [freeze_flags], a
    ld [interaction_disable], a
    ld a, $33
    ld [music_playing], a
    jp func_0c74

; The form's palette in both attribute bytes, and its standing animation.
two_form_boss_look:
    call two_form_boss_palette
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    inc a
    jp func_2772
two_form_boss_palette:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    xor 1
    inc a
    ld e, hittable_object + obj_attributes_base
    ld [de], a
    inc e
    ld [de], a
    ret

; To the middle of the room, at whatever speed the last form left.
two_form_boss_to_centre:
    ld bc, $4878
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl+]
    ldh [hram_temp + 5], a
    inc l
    ld a, [hl]
    ldh [hram_temp + 4], a
    call func_0f_49a8
    jp nc, move_toward_point
    ld l, e                 ; state
    ld [hl], 10
    inc l
    ld [hl], 0
    inc l
    ld [hl], $3C
    ld l, hittable_object + obj_collision_flags
    ld [hl], $96
    ld l, hittable_object + obj_local_39
    ld [hl], 1
    ld l, hittable_object + obj_local_3b
    ld [hl], 0
    ret

; The form change: a flash, the other form, a fade to white, the room
; redrawn for the new form and the fade back.
two_form_boss_change:
    inc e
    ld a, [de]
    rst $00
    .dw two_form_boss_change_flash, two_form_boss_change_more, two_form_boss_change_reload
    .dw two_form_boss_change_fade_in, two_form_boss_change_end
two_form_boss_change_flash:
    call count_down
    jr nz, two_form_boss_flash
    dec l
    ld [hl], 1
    inc l
    ld [hl], $1E
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    inc a
    and 1
    ld [hl], a
    jp two_form_boss_look
two_form_boss_flash:
    ld h, d
    ld l, hittable_object + obj_attributes_base
    ld a, [hl]
    xor 3
    ld [hl+], a
    ld [hl], a
    ret
two_form_boss_change_more:
    call count_down
    jr nz, two_form_boss_flash
    dec l
    ld [hl], 2
    call two_form_boss_palette
    ld a, 1
    ld [interaction_disable], a
    call func_313b
    ld a, $B9
    jp func_0c74
two_form_boss_change_reload:
    ld h, d
    ld l, hittable_object + obj_sub_state
    ld [hl], 3
    call func_02c1
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    inc a
    ld [room_gfx_variant], a
    call func_12dd
    ld a, 2
    call func_02ea
    ldh a, [active_object_page]
    ld d, a
    ret
two_form_boss_change_fade_in:
    ld h, d
    ld l, hittable_object + obj_sub_state
    ld [hl], 4
    ld a, 4
    jp func_315c
two_form_boss_change_end:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 11
    ld l, hittable_object + obj_collision_flags
    ld [hl], $81
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ld l, hittable_object + obj_local_30
    ld [hl], $D2
    ld l, hittable_object + obj_local_39
    ld [hl], a
    ld [interaction_disable], a
    ld a, $F1
    jp func_0c74

two_form_boss_pause:
    call count_down
    ret nz
    ld l, e                 ; state
    ld [hl], 12
    ret
    .assert $ <= $4751
    .org $4751

; ---- form 0 ----

func_0f_4751:
    ld a, [de]
    sub 12
    .assert $ == $4754
two_form_boss_form0_states:
    rst $00
    .dw func_0f_475b, func_0f_4793, func_0f_47d4
    .assert $ == $475B

func_0f_475b:
    call func_0f_4a5d
    ret nz
    ld l, hittable_object + obj_speed
    ld [hl], $32
    .assert $ == $4763
; The next destination: a random one of the eight, never the last again.
func_0f_4763:
    ld l, e
    inc [hl]
    .assert $ == $4765
func_0f_4765:
    call func_041a
    and $0E
    ld l, hittable_object + obj_local_36
    cp [hl]
    jr z, func_0f_4765
    ld [hl+], a
    ld bc, two_form_boss_destinations
    call func_006d
    ld a, [bc]
    ld [hl+], a
    inc bc
    ld a, [bc]
    ld [hl], a
    ld a, $C9
    jp func_0c74
    .assert $ <= $4783
    .org $4783

; (y, x) by an even index.
two_form_boss_destinations:
    .db $30, $40, $58, $30, $48, $40, $30, $78
    .db $58, $78, $30, $B0, $58, $C0, $78, $B0
    .assert $ == $4793

; Travel; once 150 frames of it have passed, the next point reached is an
; attack's.
func_0f_4793:
    ld h, d
    ld l, hittable_object + obj_local_33
    ld a, [hl]
    and a
    jr z, .counted
    dec [hl]
.counted:
    ld e, [hl]
    ld l, hittable_object + obj_local_37
    call point_and_own_position
    call func_0f_49a8
    jp nc, move_toward_point
    ld a, e
    and a
    ld l, hittable_object + obj_state
    jr z, .attack
    ld [hl], 12
    ld l, hittable_object + obj_local_3b
    ld [hl], $1E
    ret
.attack:
    ld [hl], 14
    inc l
    ld [hl], a
    ld l, hittable_object + obj_local_39
    ld [hl], 1
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    inc a
    and 7
    ld [hl], a
    ld hl, two_form_boss_attack_choice
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_param
    ld [de], a
    ret
    .assert $ == $47CC

; By local_32: 0 the aimed shot, 1 the ring of four.
two_form_boss_attack_choice:
    .db $00, $00, $01, $00, $01, $01, $00, $01
    .assert $ == $47D4

func_0f_47d4:
    ld h, d
    ld l, hittable_object + obj_param
    ld a, [hl]
    and a
    jr nz, two_form_boss_ring
    inc e
    ld a, [de]
    rst $00
    .dw two_form_boss_aim, two_form_boss_aim_hold, two_form_boss_attack_last
two_form_boss_aim:
    ld h, d
    ld l, e
    inc [hl]
    inc l
    ld [hl], $1E
    ld a, 3
    call func_2772
    call func_1e52
    ld b, a
    call func_3ea7
    ret nz
    ld [hl], $4C
    ld l, $C0 + obj_angle
    ld [hl], b
    ld bc, $1000
    jp func_2215            ; 16 pixels below us
two_form_boss_aim_hold:
    call count_down
    jp nz, func_275f
    ld [hl], $10
    dec l
    ld [hl], 2
    ld a, 4
    jp func_2772
two_form_boss_attack_last:
    call count_down
    ret nz
    .assert $ == $4816
; The end of an attack.
func_0f_4816:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 12
    ld l, hittable_object + obj_local_3b
    ld [hl], $1E
    ld l, hittable_object + obj_local_33
    ld [hl], $96
    ld l, hittable_object + obj_local_39
    ld [hl], 0
    ld a, 1
    jp func_2772
    .assert $ == $482C

two_form_boss_ring:
    inc e
    ld a, [de]
    rst $00
    .dw two_form_boss_ring_start, two_form_boss_ring_shots, two_form_boss_attack_last
two_form_boss_ring_start:
    ld h, d
    ld l, e
    inc [hl]
    inc l
    ld [hl], $0A
    inc l
    ld [hl], 5
    ld a, 7
    jp func_2772
two_form_boss_ring_shots:
    call count_down
    jp nz, func_275f
    ld [hl], $14
    inc l
    dec [hl]
    jr nz, .shot
    dec l
    ld [hl], $B4
    dec l
    inc [hl]
    ld a, 3
    jp func_2772
.shot:
    ld a, [hl]              ; the offsets of counter2 - 1
    add a, a
    ld hl, two_form_boss_ring_offsets - 2
    rst $10
    ld b, [hl]
    inc l
    ld c, [hl]
    call func_2e15
    ret nz
    ld [hl], $5E
    jp two_form_boss_shot_link
    .assert $ <= $4871
    .org $4871

; (dy, dx), taken from the last.
two_form_boss_ring_offsets:
    .db $00, $20, $E0, $00, $00, $E0, $20, $00
    .assert $ == $4879
    .org $487F

; ---- form 1 ----

func_0f_487f:
    ld a, [de]
    sub 12
    .assert $ == $4882
two_form_boss_form1_states:
    rst $00
    .dw func_0f_488d, func_0f_48b4, func_0f_4928, func_0f_4933, func_0f_495d
    .assert $ == $488D

; The burst's set-up: two shots, three when one counted hit is left.
func_0f_488d:
    call func_042f
    and 1
    ld h, d
    ld l, hittable_object + obj_local_35
    ld [hl], a
    ld l, hittable_object + obj_local_39
    ld [hl], 1
    ld l, e
    ld [hl], 13
    inc l
    ld [hl], 0
    inc l
    ld [hl], $0A
    ld l, hittable_object + obj_local_34
    ld a, [hl]
    cp 2
    ld a, 3
    adc a, 0
    ld l, hittable_object + obj_counter2
    ld [hl], a
    ld a, 5
    jp func_2772
    .assert $ == $48B4

func_0f_48b4:
    inc e
    ld a, [de]
    rst $00
    .dw two_form_boss_burst, two_form_boss_burst_hold
two_form_boss_burst:
    call count_down
    jp nz, func_275f
    ld [hl], $1E
    inc l
    dec [hl]
    jr nz, .shot
    dec l
    ld [hl], $78
    dec l
    inc [hl]
    ld l, hittable_object + obj_local_39
    ld [hl], 0
    ld a, 6
    jp func_2772
.shot:
    ld a, [hl]              ; four bytes an entry, from the last; the long
    add a, a                ; burst's table comes first
    add a, a
    ld c, a
    ld l, hittable_object + obj_local_34
    ld a, [hl]
    cp 2
    ld a, c
    jr c, .table
    add a, two_form_boss_burst_pair - two_form_boss_burst_three
.table:
    ld hl, two_form_boss_burst_three - 4
    rst $10
    ld b, [hl]
    inc hl
    ld c, [hl]
    inc hl
    ld e, hittable_object + obj_local_35
    ld a, [de]
    rst $10
    ld e, [hl]
    call func_2e15
    ret nz
    ld [hl], $5D
    ld l, hittable_object + obj_angle
    ld [hl], e
    jp two_form_boss_shot_link
two_form_boss_burst_hold:
    call count_down
    ret nz
    jr two_form_boss_form1_pause
    .assert $ <= $4906
    .org $4906

; (dy, dx, angle with local_35 0, with 1), taken from the last.
two_form_boss_burst_three:
    .db $10, $F0, $12, $15
    .db $10, $10, $0A, $0C
    .db $18, $00, $0E, $12
    .assert $ == $4912
two_form_boss_burst_pair:
    .db $10, $E8, $16, $0D
    .db $10, $18, $0B, $11
    .assert $ == $491A

; A shot made by the boss follows it; it takes our place moved by (B, C).
two_form_boss_shot_link:
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    jp func_2215
    .assert $ <= $4928
    .org $4928

func_0f_4928:
    call func_0f_4a5d
    ret nz
    ld l, hittable_object + obj_speed
    ld [hl], $3C
    jp func_0f_4763
    .assert $ == $4933

; Travel, and at the point a throw from 24 pixels above.
func_0f_4933:
    ld h, d
    ld l, hittable_object + obj_local_37
    call point_and_own_position
    call func_0f_49a8
    jp nc, move_toward_point
    ld l, e
    ld [hl], 16
    inc l
    ld [hl], 0
    inc l
    ld [hl], $1E
    ld l, hittable_object + obj_local_39
    ld [hl], 1
    ld a, 8
    call func_2772
    call func_3ea7
    ret nz
    ld [hl], $4E
    ld bc, $E800
    jp func_2215
    .assert $ == $495D

func_0f_495d:
    inc e
    ld a, [de]
    rst $00
    .dw two_form_boss_throw, two_form_boss_throw_hold
two_form_boss_throw:
    call count_down
    jp nz, func_275f
    ld [hl], $3C
    dec l
    inc [hl]
    ld a, 6
    jp func_2772
two_form_boss_throw_hold:
    call count_down
    ret nz
    ld l, hittable_object + obj_local_3b
    ld [hl], $1E
    ld l, hittable_object + obj_local_39
    ld [hl], 0
two_form_boss_form1_pause:
    ld l, hittable_object + obj_counter
    ld [hl], $5A
    ld l, hittable_object + obj_state
    ld [hl], 14
    ld a, 2
    jp func_2772
    .assert $ == $498C

; ---- shared ----

; The form-change timer, in ticks of 4 frames; it waits at 1 while busy.
func_0f_498c:
    ld a, [frame_tick]
    and 3
    ret nz
    ld h, d
    ld l, hittable_object + obj_local_30
    dec [hl]
    ret nz
    inc [hl]
    ld e, hittable_object + obj_local_39
    ld a, [de]
    and a
    ret nz
    ld [hl], $D2
    ld l, hittable_object + obj_counter
    ld [hl], $1E
    ld l, hittable_object + obj_state
    ld [hl], 9
    ret
    .assert $ == $49A8

; Carry when (B, C) is within 2 pixels of our y (hram_temp + 5) and x (A).
func_0f_49a8:
    sub c
    add a, 2
    cp 5
    ret nc
    ldh a, [hram_temp + 5]
    sub b
    add a, 2
    cp 5
    ret
    .assert $ == $49B6

; The stun countdown: while it runs, the frame ends here (the caller's
; return address is dropped); at its end, back to the middle.
func_0f_49b6:
    ld h, d
    ld l, hittable_object + obj_local_3a
    ld a, [hl]
    and a
    ret z
    dec [hl]
    jr z, .over
    pop hl
    ret
.over:
    ld l, hittable_object + obj_state
    ld [hl], 9
    jp two_form_boss_look

; The defeat: the character held, a flicker with six small bursts, the
; closing text and the scene.
two_form_boss_defeat:
    ld l, hittable_object + obj_sub_state
    ld a, [hl]
    rst $00
    .dw two_form_boss_defeat_bursts, two_form_boss_defeat_flicker
    .dw two_form_boss_defeat_scene, two_form_boss_idle
two_form_boss_defeat_bursts:
    ld a, [freeze_flags]
    and a
    jr nz, .held
    ld a, [player_defeated]
    and a
    ret nz
    inc a
    ld [interaction_disable], a
    ld [freeze_flags], a
    call func_2b57
.held:
    call flicker
    call count_down
    jr z, .next
    ld a, [hl]
    cp $61
    ret nc
    and $0F
    ret nz
    ld a, [hl]
    swap a
    dec a
    add a, a
    ld hl, two_form_boss_burst_offsets
    rst $10
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc hl
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld c, a
    call func_3ac6
    ret nz
    ld [hl], $56
    ld l, scripted_object + obj_y
    ld [hl], b
    ld l, scripted_object + obj_x
    ld [hl], c
    ret
.next:
    ld [hl], $19
    dec l
    ld [hl], 1
two_form_boss_defeat_flicker:
    call count_down
    jp nz, flicker
    dec l
    ld [hl], 2
    xor a
    ld l, hittable_object + obj_attributes_base
    ld [hl+], a
    ld [hl], a
    call func_2772
    ld bc, $2F0C
    jp func_184b
two_form_boss_defeat_scene:
    ld h, d
    ld l, hittable_object + obj_sub_state
    ld [hl], 3
    ld a, $19
    ld [cutscene_request], a
    ld a, $1D
    jp func_0c74
    .assert $ <= $4A51
    .org $4A51

; (dy, dx) of the six bursts, the last first.
two_form_boss_burst_offsets:
    .db $F8, $F6, $00, $06, $02, $FE, $06, $04, $FC, $05, $FA, $FC
    .assert $ == $4A5D

; The pause: Z when it is over or was.
func_0f_4a5d:
    ld h, d
    ld l, hittable_object + obj_local_3b
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret
    .assert $ == $4A65
