; The throwable bomb (id 0x3F). sub_id 0 is held and thrown by its maker
; (the linked hittable record), then rests with its fuse burning; the
; controlled character may lift, carry and throw it. sub_id 1 comes from a
; stationary launcher: it bounces to rest, burns a shorter fuse and has no
; maker. The fuse counts ticks of its animation (bit 0 of anim_param); the
; explosion's animation gives the blast radius frame by frame, and the
; blast hurts the controlled character once and the maker whenever its
; invincibility has run out.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A. A registered hit by a record of
; collision type 0x15 explodes a sub_id 0 bomb in whatever state it is in;
; the explosion then runs in this same frame.
    .org $6E7E
func_10_6e7e:
    jr z, .run
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $95
    jr nz, .run
    ld h, d
    call bomb_explode
.run:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld e, secondary_object + obj_state
    .assert $ == $6E96
    rst $00
    .dw bomb_held_variant, bomb_dropped_variant
    .assert $ == $6E9B

; E = state from here on, in both variants.
bomb_held_variant:
    ld a, [de]
    rst $00
    .dw bomb_setup, func_10_6ec4, bomb_carried, bomb_bouncing, bomb_resting
    .dw bomb_exploding, bomb_released, bomb_pause, bomb_last_bounces
    .assert $ == $6EAF

bomb_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_angle
    ld [hl], $10
    ld l, secondary_object + obj_speed
    ld [hl], $32
    ld l, secondary_object + obj_speed_z
    ld [hl], $00
    inc l
    ld [hl], $FE
    jp func_1e03
    .assert $ == $6EC4

; Held by the maker, which moves it and changes its state.
func_10_6ec4:
    ret

; Carried by the controlled character: E = state, sub_state follows it.
bomb_carried:
    inc e
    ld a, [de]
    .assert $ == $6EC7
    rst $00
    .dw bomb_lifted, bomb_held, bomb_thrown, bomb_landed
    .assert $ == $6ED0

bomb_lifted:
    ld h, d
    ld l, e
    inc [hl]
    xor a
    ld [carried_object], a
    jp func_1dfa
    .assert $ == $6EDA

; Held: an explosion in the character's hands lets go of it.
bomb_held:
    call bomb_fuse_step
    ret nz
    jp func_2b8a

; In flight: low over the top of the room and on the ground, the flight
; record is slowed, its vertical speed halved in every such frame.
bomb_thrown:
    ld h, d
    ld l, secondary_object + obj_y
    ld a, [hl]
    cp $30
    jr nc, bomb_held
    ld l, secondary_object + obj_sub_id
    ld a, [hl]
    ld l, secondary_object + obj_z
    or [hl]
    jr nz, bomb_held
    jp bomb_carrier
.slowed:
    sra [hl]
    dec l
    rr [hl]
    ld l, obj_speed
    ld [hl], $0A
    jp bomb_fuse_step

; Landed or let go: E = sub_state.
bomb_landed:
    dec e
    ld a, 4
    ld [de], a
    call func_1e03
    jr bomb_resting

; Thrown by the maker: the fuse waits while it bounces.
bomb_bouncing:
    ld c, $20
    call func_232b
    jr c, .at_rest
    call z, bomb_bounce_sound
    jp func_1fdb
.at_rest:
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 4
    call bomb_bounce_sound
; Offered for lifting in every frame its fuse has not run out.
bomb_resting:
    call bomb_fuse_step
    ret z
    .assert $ == $6F22
    jp func_2b75

; anim_param: 0xFF ends the record, 0 is a frame without blast, anything
; else the radius of the blast.
bomb_exploding:
    ld h, d
    ld l, secondary_object + obj_anim_param
    ld a, [hl]
    inc a
    jp z, func_3eba
    dec a
    jr z, bomb_animate
    ld l, secondary_object + obj_radius_y
    ld [hl+], a
    ld [hl], a
    call func_10_6fed
    call func_10_7015
bomb_animate:
    jp func_28bf
    .assert $ == $6F3D

; Let go by a defeated maker: a short hop away from the side of the room
; the maker stands on after a pause. Runs in the interpreter up to the
; call, which returns into translated code.
bomb_released:
    ld bc, $FDC0
    .assert $ == $6F40
bomb_release_call:
    call func_2358
    ld a, obj_x
    call func_211e
    ld a, [hl]
    ld h, d
    ld l, secondary_object + obj_angle
    ld [hl], $07
    cp $50
    jr c, .left_half
    ld [hl], $19
.left_half:
    ld l, secondary_object + obj_speed
    ld [hl], $1E
    ; state and counter both 7; sub_state, between them, is left as it is.
    ld a, 7
    ld l, secondary_object + obj_state
    ld [hl+], a
    inc l
    ld [hl], a
    ret
    .assert $ == $6F60

; Neither moving nor animating; HL = counter after the count.
bomb_pause:
    call func_10_40a7
    ret nz
    dec l
    dec l
    inc [hl]
; No bounce sound here; the explosion comes when the bounce dies out.
bomb_last_bounces:
    ld c, $20
    call func_232b
    jr c, bomb_explode
    jp func_1fdb
    .assert $ == $6F71

bomb_dropped_variant:
    ld a, [de]
    rst $00
    .dw bomb_dropped_setup, bomb_dropped_bouncing, bomb_dropped_resting
    .assert $ == $6F79

; The angle is the launcher's.
bomb_dropped_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $28
    ld l, secondary_object + obj_speed_z
    ld [hl], $20
    inc l
    ld [hl], $FE
    jp func_1e03
    .assert $ == $6F8A

; As the maker's throw, but it comes to rest without a fuse tick.
bomb_dropped_bouncing:
    ld c, $20
    call func_232b
    jr c, .at_rest
    call z, bomb_bounce_sound
    jp func_1fdb
.at_rest:
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    .assert $ == $6F9B

; Entered one byte on, the operand is LD D,D and A is the caller's sound.
bomb_bounce_sound:
    .db $3E                 ; ld a, $52
func_10_6f9c:
    ld d, d
    jp func_0c74
    .assert $ == $6FA0

; Four ticks, and the explosion is the held variant's from then on.
bomb_dropped_resting:
    ld h, d
    ld l, secondary_object + obj_anim_param
    bit 0, [hl]
    jr z, bomb_fuse_animate
    ld [hl], 0
    ld l, secondary_object + obj_counter2
    inc [hl]
    ld a, [hl]
    cp 4
    jr c, bomb_fuse_animate
    ld l, secondary_object + obj_sub_id
    ld [hl], 0
    jr bomb_explode
    .assert $ <= $6FB8

; One tick per entry of the fuse animation that carries it; the eighth
; explodes the bomb (Z), otherwise NZ from the animation step.
    .org $6FB8
bomb_fuse_step:
    ld h, d
    ld l, secondary_object + obj_anim_param
    bit 0, [hl]
    jr z, bomb_fuse_animate
    ld [hl], 0
    ld l, secondary_object + obj_counter2
    inc [hl]
    ld a, [hl]
    cp 8
    jr nc, bomb_explode
bomb_fuse_animate:
    jp func_28bf
    .assert $ <= $6FCE

; H = D. The explosion's own palette, bank and tiles; no collisions from
; now on. A = 0 and Z.
    .org $6FCE
bomb_explode:
    ld l, secondary_object + obj_state
    ld [hl], 5
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ld l, secondary_object + obj_attributes_base
    ld a, $0A
    ld [hl+], a
    ld [hl+], a
    ld [hl], $0C
    ld a, 1
    call func_28cf
    call func_1e27
    ld a, $6F
    call func_0c74
    xor a
    ret
    .assert $ == $6FED

; The controlled character, once per bomb, with the bomb's damage and a
; push away from it.
func_10_6fed:
    ld h, d
    ld l, secondary_object + obj_local_30
    ld a, [hl]
    and a
    ret nz
    call func_1ce6
    ret nc
    call func_1c35
    ret nc
    call func_1e52
    ld hl, first_character_record + obj_knockback_counter
    ld [hl], $10
    dec l
    ld [hl-], a
    ld [hl], $14
    dec l
    ld [hl], $01
    .assert $ == $700A
func_10_700a:
    ld e, secondary_object + obj_damage
    ld a, [de]
    ld l, obj_damage_taken
    ld [hl], a
    ld h, d
    ld l, secondary_object + obj_local_30
    inc [hl]
    ret
    .assert $ == $7015

; The maker, taken to be a hittable record, whenever it takes hits again.
func_10_7015:
    ld h, d
    ld l, secondary_object + obj_related_object + 1
    ld a, [hl]
    and a
    ret z
    ld h, a
    ld l, hittable_object + obj_collision_flags
    bit 7, [hl]
    ret z
    ld l, hittable_object + obj_invincible_counter
    ld a, [hl]
    and a
    ret nz
    call bomb_blast_meets_maker
    ret nc
    ld l, hittable_object + obj_collision_result
    ld [hl], $97
    inc l
    ld [hl], $1E
    ld l, hittable_object + obj_health
    dec [hl]
    ret
    .assert $ <= $7037

; Carry when the blast overlaps the maker, HL on its page; a record that
; took the maker's page is not hurt. In free room past the bank's last
; routine.
    .org $7BF4
bomb_blast_meets_maker:
    call func_1d18
    ret nc
    ld l, hittable_object + obj_id
    ld a, [hl]
    xor $07
    sub 1
    ret
    .assert $ <= $7C00

; The flight record is slowed only while DC00 still carries this bomb: a
; clear of the player-side records empties DC00 and leaves the bomb in
; flight, and a later throw makes DC00 the carrier of another record. In
; free room past the bank's last routine.
    .org $7D40
bomb_carrier:
    ld hl, carry_record
    ld a, [hl+]
    rrca
    jp nc, bomb_fuse_step
    ld a, [hl]
    cp $16
    jp nz, bomb_fuse_step
    ld l, player_object + obj_related_object2
    ld a, [hl+]
    cp secondary_object
    jp nz, bomb_fuse_step
    ld a, [hl]
    cp d
    jp nz, bomb_fuse_step
    ld l, player_object + obj_speed_z + 1
    jp bomb_thrown.slowed
    .assert $ <= $7D60
