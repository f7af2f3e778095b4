; Id 0x7A: a boss that drops in from above the view and then flies in
; cycles: to a high point on a random side, a loop that speeds up from 1 to
; 3 pixels a frame while dropping an object every 80 frames, a flight to
; one of two points near the middle, a hover that bobs and flickers its
; palette by the attack to come, the attack, and a rest.
    .include "shared_names.inc"
    .bank $0E

    .org $6A73
func_0e_6a73:
    jr z, .run
    cp 3
    ret c                   ; frozen
    jr z, looping_boss_defeated
.run:                       ; hits and knock-back change nothing here
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6A7E
looping_boss_states:
    .dw func_0e_6aae, func_0e_6ac4, func_0e_6ac4, func_0e_6ac4
    .dw func_0e_6ac4, func_0e_6ac4, func_0e_6ac4, func_0e_6ac4
    .dw func_0e_6ac5, func_0e_6af0, func_0e_6afd, func_0e_6b12
    .dw func_0e_6b5e, func_0e_6b6f, func_0e_6b84, func_0e_6ba5
    .assert $ == $6A9E
; Every frame of the defeat marks this room and room 0x43 of the section's
; flag page again.
looping_boss_defeated:
    call func_1956          ; this room's flag byte
    set 7, [hl]
    ld a, [section_record]  ; byte 0: the page of the section's flags
    ld h, a
    ld l, $43
    set 7, [hl]
    jp func_0e_450f
    .assert $ == $6AAE

; The first frame: the fight starts and the shadow marker is made; without
; a free record for it all of this is tried again next frame, and a start
; made again holds nothing the shutters have let go.
func_0e_6aae:
    ld a, $7A
    ld b, $82
    call boss_late_start
    ld bc, $0108
    call boss_shadow_marker_tried
    ret nz
    call start_behaviour    ; A = 0: no speed until a point is chosen
    ld c, $10
    jp height_above_view
    .assert $ == $6AC4

func_0e_6ac4:
    ret
    .assert $ == $6AC5

; The descent: it hovers where the fall first brings it within 2 pixels of
; the ground, and the music starts.
func_0e_6ac5:
    call func_1e1e          ; draw_flags 0x81
    ld a, [frame_tick]
    and $1F
    ld a, $7C
    call z, func_0c74
    ld c, 4
    call func_1f04          ; A = z while in the air
    cp $FE
    jp c, func_275f
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 9
    ld l, hittable_object + obj_counter
    ld [hl], 60
    call func_0e_6c2e
    ld a, $2E
    ld [music_playing], a
    jp func_0c74
    .assert $ == $6AF0

; Hovering after the descent; the first helper comes out at its end.
func_0e_6af0:
    call count_down
    jr nz, func_0e_6b12.tick
    inc l
    ld [hl], 10             ; counter2: the first speed-up of the loop
    ld l, e
    inc [hl]
    call func_0e_6bd8
    .assert $ == $6AFD
; Flying to the high point; the loop starts from it in the same frame.
func_0e_6afd:
    call func_0e_6c1a
    jr nc, func_0e_6b5e.fly
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 11
    ld l, hittable_object + obj_counter
    ld [hl], 14
    ld l, hittable_object + obj_local_37
    ld [hl], 80
    call func_0e_6cc3
    .assert $ == $6B12
; The loop.
func_0e_6b12:
    call func_0e_6cb8
    jr z, .over
    ld l, hittable_object + obj_local_37
    dec [hl]
    call z, func_0e_6bb7
    call count_down2
    jr nz, .turn
    ld [hl], 10
    ld l, hittable_object + obj_speed
    ld a, [hl]
    add a, $0A
    cp $79
    jr nc, .turn
    ld [hl], a
.turn:
    call count_down
    jr nz, .move
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld l, hittable_object + obj_angle
    add a, [hl]
    and $1F
    ld [hl], a
    call func_0e_6c7e
.interval:
    call func_0e_6c8e
    jr nz, .move
    ld h, d
    ld l, hittable_object + obj_local_31
    ld [hl], 14             ; past the end the intervals go on from 14
    jr .interval
.move:
    call func_1fdb
.tick:
    jp func_275f
.over:
    ld l, hittable_object + obj_state
    ld [hl], 12
    ld l, hittable_object + obj_counter
    ld [hl], 0
    call func_0e_6c5a
    jr .tick
    .assert $ == $6B5E

; Flying to the middle point.
func_0e_6b5e:
    call func_0e_6c1a
    jr c, .arrived
.fly:
    call func_0e_6c70
    jp func_0e_6b12.move
.arrived:
    ld l, e
    inc [hl]
    xor a
    jp func_2772
    .assert $ == $6B6F

; The attack (local_36: 0 a projectile, 8 a helper) and how long the hover
; before it lasts, from one draw.
func_0e_6b6f:
    ld bc, $0840
    call random_masked
    ld h, d
    ld l, hittable_object + obj_local_36
    ld [hl], b
    ld l, hittable_object + obj_counter
    ld a, c
    add a, 120
    ld [hl-], a
    dec l
    inc [hl]
    jp func_275f
    .assert $ == $6B84

; Hovering; in its last 89 frames it bobs and flickers.
func_0e_6b84:
    call count_down
    jr z, .attack
    ld a, [hl]
    cp 90
    call c, func_0e_6be4
    jr func_0e_6b12.tick
.attack:
    inc l
    ld [hl], 30
    ld l, e
    inc [hl]
    call func_0e_6be4       ; counter 0: the palette is 6 again
    ld l, hittable_object + obj_z
    ld [hl], $FE
    call func_0e_6bbe
    ld a, 8
    jp func_2772
    .assert $ == $6BA5

; The rest after the attack, then a new high point.
func_0e_6ba5:
    call count_down2
    jp nz, func_275f
    ld [hl], 10
    dec l
    ld [hl], 0
    ld l, hittable_object + obj_state
    ld [hl], 10
    jp func_0e_6c2e
    .assert $ == $6BB7

; HL = local_37.
func_0e_6bb7:
    ld [hl], 80
    ld b, $31
    jp new_linked_secondary
    .assert $ == $6BBE

func_0e_6bbe:
    ld e, hittable_object + obj_local_36
    ld a, [de]
    and a
    jr nz, func_0e_6bd8
    ld b, $42
    call new_linked_secondary
    ret nz
    ld l, secondary_object + obj_sub_id
    .assert $ == $6BCC
; [HL] = the variant: 0x81 once health is below 16.
func_0e_6bcc:
    ld e, hittable_object + obj_health
    ld a, [de]
    cp 16
    ld a, $80
    jr nc, .store
    inc a
.store:
    ld [hl], a
    ret
    .assert $ == $6BD8

func_0e_6bd8:
    ld b, $47
    call new_hittable
    ret nz
    call func_0e_6bcc
    jp func_21fd
    .assert $ == $6BE4

; Height and palette by counter; HL ends on attributes.
func_0e_6be4:
    ld h, d
    ld l, hittable_object + obj_counter
    ld a, [hl]
    and $0E
    rrca
    ld bc, looping_boss_bob
    call func_006d
    ld a, [bc]
    ld l, hittable_object + obj_z
    ld [hl], a
    ld l, hittable_object + obj_counter
    ld a, [hl]
    and 1
    ld c, a
    ld l, hittable_object + obj_local_36
    ld a, [hl]
    rrca
    rrca
    add a, c
    ld bc, looping_boss_palettes
    call func_006d
    ld a, [bc]
    ld l, hittable_object + obj_attributes_base
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $6C0E

    .org $6C0E
looping_boss_bob:
    .db $FF, $FE, $FD, $FC, $FB, $FC, $FD, $FE
looping_boss_palettes:
    .db 6, 4, 6, 5
    .assert $ == $6C1A

; Carry within 4 pixels of the target (local_32, local_33) on both axes;
; B, C = the target and our position in hram_temp for the steering.
func_0e_6c1a:
    ld h, d
    ld l, hittable_object + obj_local_32
    call point_and_own_position
    sub c
    add a, 4
    cp 9
    ret nc
    ldh a, [hram_temp + 5]
    sub b
    add a, 4
    cp 9
    ret
    .assert $ == $6C2E

; A high point on a random side, and the loop's turns from the start.
func_0e_6c2e:
    call func_042f
    ld h, d
    ld bc, $01BA
    rrca
    jr c, .side
    ld bc, $FF36
.side:
    ld l, hittable_object + obj_local_30
    ld [hl], b
    ld l, hittable_object + obj_local_32
    ld [hl], 50
    inc l
    ld [hl], c
    ld l, hittable_object + obj_angle
    ld [hl], 0
    ld l, hittable_object + obj_speed
    ld [hl], $28
    ld l, hittable_object + obj_local_31
    ld [hl], 0
    ld l, hittable_object + obj_local_35
    ld [hl], 6
    jp func_0e_6c7e
    .assert $ <= $6C5A

    .org $6C5A
func_0e_6c5a:
    call func_042f
    ld h, d
    ld l, hittable_object + obj_local_32
    ld [hl], 80
    inc l
    ld b, 104
    rrca
    jr c, .x
    ld b, 136
.x:
    ld [hl], b
    ld l, hittable_object + obj_speed
    ld [hl], $28
    ret
    .assert $ == $6C70

; Every 6th call a step toward the target that the at-target test left in
; B, C and hram_temp.
func_0e_6c70:
    ld h, d
    ld l, hittable_object + obj_local_35
    dec [hl]
    ret nz
    ld a, 6
    ld [hl], a
    call func_1e6f
    call func_1f92
    .assert $ == $6C7E
; Facing 0-7, the eighth nearest to the angle; a change starts its flight.
func_0e_6c7e:
    ld h, d
    ld l, hittable_object + obj_angle
    ld a, [hl-]
    add a, 2
    and $1C
    rrca
    rrca
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ == $6C8E

; counter = the next turn interval; Z, counter kept, at the end of the table.
func_0e_6c8e:
    ld h, d
    ld l, hittable_object + obj_local_31
    ld a, [hl]
    inc [hl]
    ld e, a
    srl a
    ld hl, looping_boss_turns
    rst $10
    ld a, [hl]
    bit 0, e
    jr nz, .low
    swap a
.low:
    and $0F
    ret z
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $6CA8
; Four bits an interval, the first in the high half.
looping_boss_turns:
    .db $33, $48, $55, $66, $77, $7F, $55, $54
    .db $32, $36, $32, $34, $55, $8F, $76, $00
    .assert $ == $6CB8

; Every 4th frame the loop's time goes down: Z when it is over. H = D.
func_0e_6cb8:
    ld h, d
    ld a, [frame_tick]
    and 3
    ret nz
    ld l, hittable_object + obj_local_34
    dec [hl]
    ret
    .assert $ == $6CC3

; The loop's length and first angle: clockwise from the right-hand point.
; H = D on entry.
func_0e_6cc3:
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld l, hittable_object + obj_angle
    ld [hl], 12
    dec a
    jr z, .length
    ld [hl], 20
.length:
    call func_042f
    and 3
    ld hl, looping_boss_loop_times
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_local_34
    ld [de], a
    jp func_0e_6c7e
    .assert $ == $6CDF
looping_boss_loop_times:
    .db 53, 91, 91, 130
    .assert $ == $6CE3
