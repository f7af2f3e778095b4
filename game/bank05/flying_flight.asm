; The flying companion's flight (state 8): the take-off, flying with wing
; beats on A that add hover time, the held A that charges a dive, the dive
; and its landing with a shake and a shock record, and the hover over a
; kind-1 tile.
    .include "shared_names.inc"
    .bank 5

    .org $7860
func_05_7860:
    ld a, [second_character_record + obj_sub_state]
    rst $00
    .assert $ == $7864
    .dw func_05_7870
    .dw func_05_788a
    .dw func_05_791e
    .dw func_05_7962
    .dw func_05_799b
    .dw func_05_79ae
    .assert $ == $7870

func_05_7870:
    call func_23aa
    ld bc, $FEC0
    call func_2358          ; H = D
    ld l, obj_speed
    ld [hl], $28
    ld l, obj_local_39
    ld a, 4
    ld [hl+], a
    xor a
    ld [hl+], a             ; local_3a
    ld [hl], a              ; local_3b
    ld c, 9
    jp func_05_4547
    .assert $ == $788A

; A kind-1 tile below at any height stops the flight over it; rising, it
; only steers; then A held 10 frames charges, a new A adds a wing beat, the
; hover frames hold the height, and at last it sinks and lands.
func_05_788a:
    call func_21d4          ; A = 0 when not listed
    dec a
    jr nz, .flies
    ld bc, 0
    call func_2358          ; H = D
    ld l, obj_sub_state
    ld [hl], 5
    ld b, $9F
    call func_24af          ; HL = its block + 0x10
    jr nz, .hovers
    dec l
    ld a, [hl]
    sub $20
    ld [hl], a              ; 0x20 pixels up
    ld a, l
    sub obj_z - obj_counter
    ld l, a
    ld [hl], $3C
.hovers:
    ld h, d
    ld l, obj_counter
    ld [hl], $3C
    ret
.flies:
    ld a, [player_input_angle]
    bit 7, a
    jr nz, .rising
    ld e, obj_angle
    ld [de], a
    call func_05_441e
.rising:
    ld a, [second_character_record + obj_speed_z + 1]
    rla
    jr nc, .held
    ld c, 9
    call func_05_4525
.falls:
    ld c, $10
    call func_1f04
    ret nz
    call func_05_442a
    jp func_05_79ae.lands
.held:
    ld h, d
    ld l, obj_local_3b
    ld a, [player_input_held]
    rra
    ld a, [hl]
    inc a
    jr c, .count
    xor a
.count:
    ld [hl], a
    cp $0A
    jr c, .beat
    ld l, obj_sub_state
    ld [hl], 2
    ret
.beat:
    ld a, [player_input_pressed]
    rra
    jr nc, .hover
    ld l, obj_local_3a
    ld a, [hl]
    cp $10
    jr z, .hover
    inc [hl]
    dec l
    ld a, [hl]
    add a, 8
    ld [hl], a              ; local_39
    ld l, obj_anim_counter
    ld [hl], 1
    call func_2a36
    ld a, $53
    call func_0c74
.hover:
    ld h, d
    ld l, obj_local_39
    ld a, [hl]
    and a
    jr z, .falls
    dec [hl]
    ld l, obj_anim_counter
    ld [hl], $0F
    ld c, 9
    jp func_05_4525
    .assert $ <= $791E

; Held A charges the dive: the rider flashes from 0x28 on, sound 0x4F at
; 0x28, no contacts above it; released (or at 0x78) the dive starts.
    .org $791E
func_05_791e:
    call func_2a36
    ld a, [player_input_held]
    rra
    jr nc, .released
    ld h, d
    ld l, obj_local_3b
    ld a, [hl]
    cp $28
    jr c, .counts
    push hl
    ld c, 2
    call func_05_4865
    pop hl
.counts:
    inc [hl]
    ld a, [hl]
    cp $28
    ret c
    jr nz, .over
    ld a, $4F
    jp func_0c74
.over:
    ld hl, first_character_record + obj_collision_flags
    res 7, [hl]
    ld h, d
    res 7, [hl]
    cp $78
    ret nz
.released:
    ld hl, first_character_record + obj_attributes_base
    ld a, [hl+]
    ld [hl], a
    ld h, d
    ld l, obj_sub_state
    ld [hl], 3
    ld l, obj_local_3b
    ld a, [hl]
    cp $28
    ret c
    ld c, $17
    jp func_05_4547
    .assert $ == $7962

; The dive lands; a charged one shakes the screen and makes the shock
; record, unless it lands in a hazard.
func_05_7962:
    ld c, $80
    call func_1f04
    ret nz
    ld e, obj_local_3b
    ld a, [de]
    cp $28
    jr nc, .charged
    call func_05_7849
    jp func_05_77f3
.charged:
    call func_05_459f
    jp c, func_05_77fe
    call func_23aa
    ld a, $0F
    ld [screen_shake_timers], a
    ld a, $F1
    call func_0c74
    ld a, $85
    call func_0c74
    ld a, 5
    ld hl, second_character_trigger_bits ; companion_hint_bits
    call func_020e
    ld bc, $2800
    jp func_05_4514
    .assert $ == $799B

func_05_799b:
    call func_2a36
    ld e, obj_anim_param
    ld a, [de]
    rla
    ret nc
    ld hl, first_character_record + obj_collision_flags
    set 7, [hl]
    ld h, d
    set 7, [hl]
    jp func_05_7849
    .assert $ == $79AE

; Over a kind-1 tile: 60 frames in place, then down onto it.
func_05_79ae:
    call func_05_4917
    jp nz, func_2a36
    ld c, $10
    call func_1f04
    ret nz
.lands:
    call func_05_7849
    jp func_05_77f3
    .assert $ <= $79C2
