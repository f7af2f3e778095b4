; Id 0x0B: hidden for a random time, it surfaces on a free cell, is
; hittable once its surfacing animation marks it, charges along the main
; direction toward the character and goes under again. Variant 0 surfaces
; ahead of the character, variant 1 anywhere free and turns now and then,
; variant 2 where it went under, homing by small turns; a defeated variant
; 2 leaves a new one at its first place.
    .include "shared_names.inc"
    .bank $0C

    .org $47AB
func_0c_47ab:
    call hazard_check_animated
    jr z, .run
    sub 3
    ret c                   ; frozen
    jr z, .defeated
    dec a
    ret z                   ; hit
    jp knockback_then_check_animated

; Variant 2 is replaced at its first place; without a free record the
; defeat waits for the next frame.
.defeated:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 2
    jp nz, func_27ce        ; the defeat path
    ld b, $0B
    call new_enemy
    ret nz
    inc [hl]                ; sub_id 2
    ld e, hittable_object + obj_local_30
    ld a, [de]
    ld l, hittable_object + obj_y
    ld [hl], a
    inc e
    ld a, [de]
    ld l, hittable_object + obj_x
    ld [hl], a
    jp func_27ce

.run:
    call sub_id_and_state
    jr nc, .variant
    rst $00
    .dw .first, .idle, .idle, .held, .idle, launched_state, .idle, .idle
.variant:
    ld a, b
    rst $00
    .dw charger0b_chooser, charger0b_chooser, func_0c_4896

.first:
    call func_0c_4961
    jp start_behaviour      ; speed = the first hidden time too
.idle:
    ret

.held:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, .idle, .idle, charger0b_land
    .assert $ <= $4810

    .org $4810
object80_0b_landing_state_table:
    .db $0A, $0A, $0A
    .assert $ == $4813

charger0b_land:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld hl, object80_0b_landing_state_table
    rst $10
    ld b, [hl]
    jp land

; Variants 0 and 1 from state 8 on; DE addresses state.
charger0b_chooser:
    ld a, [de]
    sub 8
    rst $00
    .dw .hidden, .surfacing, charger0b_charging, .under

; A failed try is repeated on the next frame.
.hidden:
    call count_down
    ret nz
    ld [hl], 1
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld b, a
    call func_0c_4912
    ret nz
    call func_2081          ; at the cell's centre, H = D
    ld l, hittable_object + obj_state
    ld [hl], 9
    xor a
    call func_2772          ; animation 0
    jp func_1e03            ; draw_flags 0xC2

.surfacing:
    ld bc, $0A14
    jp charger0b_surfaced

.under:
    ld b, 8
    jp charger0b_went_under
    .assert $ <= $4856

    .org $4856
; Going under: the next state, out of the collision pass, slow, animation 2.
func_0c_4856:
    call step_state
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], 5
    ld a, 2
    jp func_2772

; When the surfacing animation marks 1: state B, hittable, speed C, the way
; to the character and the charge time. Ticked either way.
charger0b_surfaced:
    ld h, d
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    dec a
    jp nz, func_275f
    ld l, hittable_object + obj_state
    ld [hl], b
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], c
    call angle_toward_straight
    call func_0c_4973
    jp func_275f

; When the going-under animation marks 1: state B, a hidden time, hidden;
; no tick then.
charger0b_went_under:
    ld h, d
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    dec a
    jp nz, func_275f
    ld l, hittable_object + obj_state
    ld [hl], b
    call func_0c_4961
    jp func_1e39            ; hidden
    .assert $ <= $4896

    .org $4896
; Variant 2 from state 8 on; DE addresses state.
func_0c_4896:
    ld a, [de]
    .assert $ == $4897
    sub 8
    .assert $ == $4899
    rst $00
    .dw .start, .hidden, .surfacing, .charging, .under

; Its first place is home; the first hidden time becomes 0x70 or 0x90.
.start:
    ld a, 9
    ld [de], a
    ld h, d
    ld l, hittable_object + obj_counter
    ld a, [hl]
    and $30
    add a, $60
    ld [hl], a
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld l, hittable_object + obj_local_30
    ld [hl+], a
    ld l, hittable_object + obj_x
    ld a, [hl]
    ld l, hittable_object + obj_local_31
    ld [hl], a
    ret

; It surfaces where it is.
.hidden:
    call count_down
    ret nz
    ld l, hittable_object + obj_counter2
    ld [hl], 6
    ld l, hittable_object + obj_state
    ld [hl], $0A
    xor a
    call func_2772          ; animation 0
    jp func_1e03            ; draw_flags 0xC2

.surfacing:
    ld bc, $0B19
    jp charger0b_surfaced

; Walls only make it slide; the charge lasts its time.
.charging:
    call count_down
    jp z, func_0c_4856
    call func_0c_497e
    call walk_move
    jp func_275f

.under:
    ld b, 9
    jp charger0b_went_under

; The charge of variants 0 and 1; variant 1 turns toward the character on
; about one frame in thirteen.
charger0b_charging:
    call count_down
    jp z, func_0c_4856
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    jr z, .step
    call func_042f
    cp $14
    call c, angle_toward_straight
.step:
    jp func_0c_4904
    .assert $ <= $4904

    .org $4904
; A wall ahead (large box, set 1) ends the charge; else a free move.
func_0c_4904:
    ld a, 1
    call probe_large
    jp nz, func_0c_4856
    call func_1fdb          ; move by angle and speed
    jp func_275f
    .assert $ == $4912

; The cell to surface on for variant B: C = the cell, Z when it may be used.
; Variant 0: three to five cells ahead of the character's facing, inside
; rows 0-7 and columns 0-9.
func_0c_4912:
    ld a, b
    and a
    jr nz, func_0c_4956
    push de
    ld de, first_character_record + obj_y
    call func_2059          ; A = the character's cell
    ld c, a
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    ld e, a
    ld a, [frame_tick]
    and 3
    add a, e
    ld hl, object80_0b_ahead_offset_table
    rst $10
    ld a, [hl]
    add a, c
    ld c, a
    pop de
    cp $80
    jr nc, .refused
    and $0F
    cp $0A
    jr nc, .refused
.free:
    ld l, c
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    ret
.refused:
    or a                    ; A is not 0
    ret
    .assert $ <= $4946

    .org $4946

object80_0b_ahead_offset_table:
    .db $D0, $C0, $B0, $B0  ; up
    .db $03, $04, $05, $05  ; right
    .db $30, $40, $50, $50  ; down
    .db $FD, $FC, $FB, $FB  ; left
    .assert $ == $4956

; Any other variant: a random cell of rows 0-7 and columns 0-7.
func_0c_4956:
    call func_042f
    and $77
    ld c, a
    jr func_0c_4912.free
    .assert $ <= $4961

    .org $4961
; counter = a random hidden time, also in A.
func_0c_4961:
    call func_042f
    and 3
    ld hl, object80_0b_hidden_time_table
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $496F

object80_0b_hidden_time_table:
    .db $10, $30, $50, $70
    .assert $ == $4973

; counter = the charge time, 0x70-0xA8 in steps of 8.
func_0c_4973:
    call func_042f
    and $38
    add a, $70
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $497E

; Every sixth frame one step of turn toward the character.
func_0c_497e:
    call count_down2
    ret nz
    ld [hl], 6
    call func_1e52
    jp func_1f92
    .assert $ == $498A
