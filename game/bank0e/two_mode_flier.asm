; Id 0x77: a boss that hovers over its shadow and attacks in two modes,
; kept in sub_id and shown by its palette: mode 0 (palette 2) flies to the
; controlled character and fires, mode 1 (palette 1) flies between eight
; fixed points and drops an object. Four attacks bring a rest and a daze;
; every daze ends in the other mode.
    .include "shared_names.inc"
    .bank $0E

    .org $6084
func_0e_6084:
    jr z, .run
    cp 3
    ret c                   ; frozen
    jp z, func_0e_450f
    cp 5
    jp z, knockback_step_set2
    ld h, d
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    and a
    jr nz, .run             ; no hit counts while dazed
    ld l, hittable_object + obj_collision_result
    ld a, [hl]
    sub $9A
    jr z, .daze
    dec a                   ; 0x9B
    jr nz, .run
    ld l, hittable_object + obj_sub_id
    or [hl]
    jr z, .run              ; mode 0 takes its damage from a thrown 0x3E
    ld l, hittable_object + obj_invincible_counter
    ld [hl], 60
    ld l, hittable_object + obj_health
    dec [hl]
    jr nz, .sound
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
.sound:
    ld a, $63
    call func_0c74
    ld h, d
.daze:
    ld l, hittable_object + obj_local_32
    ld [hl], 30
    ld a, $83
    call func_0c74
.run:
    call func_0e_6257
    call func_0e_6273
    call sub_id_and_state
    ld c, a                 ; the mode tables index by state - 10
    cp 10
    jr nc, two_mode_flier_mode
    rst $00
    .assert $ == $60D2
two_mode_flier_states:
    .dw func_0e_60ef, func_0e_6104, func_0e_6104, func_0e_6104
    .dw func_0e_6104, func_0e_6104, func_0e_6104, func_0e_6104
    .dw func_0e_6105, func_0e_61ca
    .assert $ == $60E6
two_mode_flier_mode:
    call func_0e_62b1       ; B and C kept
    ld a, b
    rst $00
    .assert $ == $60EB
two_mode_flier_modes:
    .dw func_0e_61d3, func_0e_621f
    .assert $ == $60EF

; The shadow first: without it the set-up waits for a free record, and
; the fight's start after such a wait holds nothing the shutters have let go.
func_0e_60ef:
    ld bc, $010C
    call boss_shadow_marker_tried
    ret nz
    call start_behaviour    ; speed 0, state 8
    ld l, hittable_object + obj_local_3f
    set 5, [hl]
    ld b, 0
    ld a, $77
    jp boss_late_start
    .assert $ == $6104

func_0e_6104:
    ret
    .assert $ == $6105

; The introduction; E = state from the dispatch.
func_0e_6105:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $6108
two_mode_flier_intro_steps:
    .dw func_0e_6110, func_0e_611b, func_0e_6189, func_0e_619f
    .assert $ == $6110

func_0e_6110:
    ld a, [object_hold_counter]
    and a
    ret nz
    inc a
    ld [de], a              ; sub_state 1
    ld [freeze_flags], a
    ret
    .assert $ == $611B

; A pair every 15 frames, the second mirrored through (0x58, 0x78) and tied
; to this record.
func_0e_611b:
    call count_down2
    ret nz
    ld b, 2
    call func_20b0
    ret nz
    ld e, hittable_object + obj_counter
    ld a, [de]
    ld hl, two_mode_flier_intro_points
    rst $18
    ld a, [hl+]
    ld c, [hl]
    ld b, a
    call func_3ea7
    ld [hl], $3D
    inc l
    ld [hl], 3
    inc l
    ld [hl], 1
    ld l, secondary_object + obj_y
    ld [hl], b
    ld l, secondary_object + obj_x
    ld [hl], c
    call func_3ea7
    ld [hl], $3E
    inc l
    inc l
    ld [hl], 1
    ld l, secondary_object + obj_y
    ld a, $B0
    sub b
    ld [hl], a
    ld l, secondary_object + obj_x
    ld a, $F0
    sub c
    ld [hl], a
    ld l, secondary_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    ld h, d
    ld l, hittable_object + obj_counter2
    ld [hl], 15
    dec l
    inc [hl]
    ld a, [hl]
    cp 16
    ret nz
    dec l
    inc [hl]
    ret
    .assert $ == $6169
two_mode_flier_intro_points:
    .db $20, $78, $28, $50, $3C, $30, $58, $20, $70, $34, $7C, $58, $80, $78, $70, $A0
    .db $58, $B8, $40, $A0, $38, $78, $40, $60, $58, $48, $64, $5C, $68, $70, $5C, $84
    .assert $ == $6189

; A failed effect leaves counter at 0: the next try is 256 frames on.
func_0e_6189:
    call count_down
    ret nz
    ld bc, $0502
    call func_24b1
    ret nz
    ld a, h
    ld h, d
    ld l, hittable_object + obj_related_object2
    ld [hl], scripted_object
    inc l
    ld [hl], a
    jp step_sub_state
    .assert $ == $619F

; Shown once the effect's animation has ended.
func_0e_619f:
    ld a, obj_anim_param
    call func_2122
    bit 7, [hl]
    ret z
    ld h, d
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], 60
    ld l, hittable_object + obj_y
    ld [hl], $56
    ld l, hittable_object + obj_z
    ld [hl], $FE
    call func_1e30
    xor a
    ld [freeze_flags], a
    ld a, $2D
    ld [music_playing], a
    jp func_0c74
    .assert $ == $61CA

func_0e_61ca:
    call count_down
    jp nz, func_275f
    jp step_state
    .assert $ == $61D3

; C = state, from the handler.
func_0e_61d3:
    ld a, c
    sub 10
    rst $00
    .assert $ == $61D7
two_mode_flier_attacks0:
    .dw func_0e_61df, func_0e_61f0, func_0e_6203, func_0e_6215
    .assert $ == $61DF

func_0e_61df:
    ld a, $55
    call start_behaviour
    ld [hl], 11
    ld l, hittable_object + obj_local_34
    ldh a, [player_y_copy]
    ld [hl+], a
    ldh a, [player_x_copy]
    ld [hl], a
    jr func_0e_61f0.tick
    .assert $ == $61F0

func_0e_61f0:
    ld a, [frame_tick]
    and $0F
    ld a, $AE
    call z, func_0c74
    call func_0e_62cc
    call nc, move_toward_point
.tick:
    jp func_275f
    .assert $ == $6203

func_0e_6203:
    call count_down
    jr z, .fire
    call func_0e_62f3
    jr func_0e_61f0.tick
.fire:
    call func_0e_62e8
    call func_0e_6304
    jr func_0e_61f0.tick
    .assert $ == $6215

func_0e_6215:
    call count_down
    call z, func_0e_6273.attack
    jr func_0e_61f0.tick
    .assert $ <= $621F
    .org $621F

func_0e_621f:
    ld a, c
    sub 10
    rst $00
    .assert $ == $6223
two_mode_flier_attacks1:
    .dw func_0e_622b, func_0e_61f0, func_0e_6235, func_0e_624a
    .assert $ == $622B

func_0e_622b:
    ld a, $6E
    call start_behaviour
.next_point:                ; HL = state
    ld [hl], 11
    jp func_0e_6326
    .assert $ == $6235

func_0e_6235:
    call count_down
    jr z, .drop
    call func_0e_62f3
    jr func_0e_61f0.tick
.drop:
    call func_0e_62e8
    ld b, $3E
    call new_linked_secondary
    jr func_0e_61f0.tick
    .assert $ <= $624A
    .org $624A

func_0e_624a:
    call count_down
    jr nz, func_0e_61f0.tick
    dec l
    dec l                   ; state
    call func_0e_622b.next_point
    jr func_0e_61f0.tick
    .assert $ <= $6257
    .org $6257

; After the fourth attack the wait runs alone; its end starts the daze.
func_0e_6257:
    ld h, d
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    cp 4
    ret c
    ld l, hittable_object + obj_counter
    dec [hl]
    jr z, .over
    pop af                  ; the frame ends here
    jp func_275f
.over:
    ld l, hittable_object + obj_local_30
    xor a
    ld [hl+], a
    inc l
    ld [hl], 90
    ld a, $83
    jp func_0c74
    .assert $ == $6273

; The daze stands still while invincible, flashes, and ends in the other
; mode at the start of its attacks.
func_0e_6273:
    ld h, d
    ld l, hittable_object + obj_local_32
    ld a, [hl]
    and a
    ret z
    ld e, hittable_object + obj_invincible_counter
    ld a, [de]
    and a
    jr nz, .stand
    dec [hl]
    jr z, .change
    ld a, [hl]
    and 3
    jr nz, .tick
    ld l, hittable_object + obj_attributes_base
    ld a, [hl]
    and 1
    inc a
    ld [hl+], a
    ld [hl], a
.tick:
    pop af                  ; the frame ends here
    jp func_275f
.stand:
    pop af
    ret
.change:
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    inc a
    and 1
    ld [hl], a
    cpl
    add a, 3                ; 2 - sub_id
    ld l, hittable_object + obj_attributes_base
    ld [hl+], a
    ld [hl], a
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_local_30
    ld [hl], 0
.attack:                    ; H = our page
    ld l, hittable_object + obj_state
    ld [hl], 10
    ret
    .assert $ <= $62B1
    .org $62B1

; z steps through -2, -3, -2, -1, 16 frames each.
func_0e_62b1:
    ld h, d
    ld l, hittable_object + obj_local_31
    dec [hl]
    ld a, [hl]
    and $0F
    ret nz
    ld a, [hl]
    and $30
    swap a
    ld hl, two_mode_flier_heights
    add a, l
    ld l, a
    ld a, [hl]
    ld e, hittable_object + obj_z
    ld [de], a
    ret
    .assert $ == $62C8
two_mode_flier_heights:
    .db $FF, $FE, $FD, $FE
    .assert $ == $62CC

; Within 2 pixels of (local_34, local_35) on both axes: carry, state 12 and
; 40 frames of jitter. Otherwise no carry, and B, C and the position are
; left for the move toward the point.
func_0e_62cc:
    ld h, d
    ld l, hittable_object + obj_local_34
    call point_and_own_position ; A = x
    sub c
    add a, 2
    cp 5
    ret nc
    ldh a, [hram_temp + 5]
    sub b
    add a, 2
    cp 5
    ret nc
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], 40
    ret
    .assert $ == $62E8

; HL = counter, as count_down leaves it.
func_0e_62e8:
    ld [hl], 120
    ld l, hittable_object + obj_state
    ld [hl], 13
    ld l, hittable_object + obj_local_30
    inc [hl]
    ret
    .assert $ <= $62F3
    .org $62F3

; HL = counter, as count_down leaves it.
func_0e_62f3:
    ld a, [hl]
    and 3
    ld hl, two_mode_flier_jitter
    rst $10
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld [de], a
    ret
    .assert $ == $6300
two_mode_flier_jitter:
    .db $FF, $01, $01, $FF
    .assert $ == $6304

; One shot at the character, or two spread around it. The second shot's
; angle is not masked: near angle 0 it is 0x20-0x23.
func_0e_6304:
    call func_1e52
    ld c, a
    call func_041a
    cp $55
    ld a, c
    jr c, func_0e_631a
    sub 2
    and $1F
    call func_0e_631a
    ld a, b
    add a, 4
    .assert $ == $631A
; A shot at angle A; B = A after it.
func_0e_631a:
    push af
    ld b, $3D
    call new_linked_secondary
    pop bc
    ret nz
    dec l                   ; angle
    ld [hl], b
    ret
    .assert $ <= $6326
    .org $6326

; Never the same point twice in a row.
func_0e_6326:
    call func_042f
    and $0E
    ld h, d
    ld l, hittable_object + obj_local_33
    cp [hl]
    jr z, func_0e_6326
    ld [hl], a
    ld hl, two_mode_flier_points
    rst $10
    ld e, hittable_object + obj_local_34
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ == $633E
two_mode_flier_points:
    .db $20, $78, $40, $38, $78, $58, $58, $78, $78, $98, $40, $B8, $68, $38, $68, $B8
    .assert $ == $634E
