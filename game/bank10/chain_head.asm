; The chain head (id 0x47) of the maker of id 0x02 and its three links. A
; spawner (sub_id 0) waits for four free records and replaces itself by
; the head (sub_id 1) and the links (sub_ids 2-4). The head drops in with
; a hop, shakes the screen, rises out of sight and then follows the
; maker's attack cycle: circle an anchor above the maker, circle faster,
; swing down to strike, travel back to the rest point and hide. Each link
; sits at 3/4, 1/2 or 1/4 of the way from the anchor to the head. The
; status code is not looked at.
    .include "shared_names.inc"

    .bank $10

; E is left at the state: the links rely on it.
    .org $7532
func_10_7532:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld e, secondary_object + obj_state
    .assert $ == $7537
    rst $00
    .dw chain_spawner, chain_head, chain_link_outer, chain_link_middle, chain_link_inner

; The allocations below are not tested: four free records were counted.
chain_spawner:
    ld b, 4
    call func_20b0
    ret nz
    ld h, d
    ld l, secondary_object + obj_related_object + 1
    ld c, [hl]
    ld b, 4
    call chain_make
    ld [hl], hittable_object
    ; The maker's related_object2 (low byte already 0xC0) names the head.
    ld a, h
    ld h, c
    call chain_maker_link
    ld c, a
.links:
    dec b
    jp z, func_3eba
    call chain_make
    ld [hl], secondary_object
    jr .links
    .assert $ == $7564

; B = records still to make (sub_id 5 - B), C = the page the new record's
; related_object names. HL = its related_object low byte; B, C kept.
    .org $7566
chain_make:
    call func_3ea7
    ld [hl], $47
    inc l
    ld a, 5
    sub b
    ld [hl], a
    call func_21fd
    ld l, secondary_object + obj_related_object + 1
    ld [hl], c
    dec l
    ret
    .assert $ == $7578

chain_head:
    ld b, $02
    call chain_check
    ld l, hittable_object + obj_health
    ld a, [hl]
    and a
    ld e, secondary_object + obj_state
    ld a, [de]
    jr z, .maker_down
    .assert $ == $7586
    rst $00
    .dw func_10_75a9, chain_head_attack, chain_head_circle, chain_head_orbit
    .dw chain_head_fast_orbit, chain_head_swing, chain_head_struck, chain_head_return
    .dw chain_head_rest
; A = the state. The head stays where it is and blinks, unless hidden at
; rest.
.maker_down:
    cp 8
    ret z
    ld h, d
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ld l, secondary_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
    ret
    .assert $ == $75A8

; E = the state.
    .org $75A9
func_10_75a9:
    inc e
    ld a, [de]
    .assert $ == $75AB
    rst $00
    .inside $75B1
    .dw chain_head_start, chain_head_drop, chain_head_settle, chain_head_rise, func_10_761c

; E = the sub_state.
chain_head_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_speed_z
    ld [hl], $20
    inc l
    ld [hl], $FF
    ld bc, $1878
    ld l, secondary_object + obj_angle
    ld [hl], $10
    ld l, secondary_object + obj_y
    ld [hl], b
    ld l, secondary_object + obj_x
    ld [hl], c
    ld l, secondary_object + obj_speed
    .assert $ == $75CF
func_10_75cf:
    ld [hl], c
    ld l, secondary_object + obj_local_30
    ld [hl], b
    inc l
    ld [hl], c
    jp func_1e27
    .assert $ == $75D8

chain_head_drop:
    ld c, $0E
    call func_1f04
    jp nz, func_1fdb
    ld h, d
    ld l, secondary_object + obj_sub_state
    inc [hl]
; H = the page. The landing and the strike: a pause of 60 frames, the
; screen shaken as long, a thud and a burst of debris.
chain_head_quake:
    ld l, secondary_object + obj_counter
    ld a, $3C
    ld [hl], a
    call func_24a7
    ld a, $6F
    call func_0c74
    jp chain_burst
    .assert $ <= $75FD

    .org $75FD
chain_head_settle:
    call func_10_40a7
    ret nz
    dec l
    inc [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $80
    inc l
    ld [hl], $FF
    ret
    .assert $ == $760B

chain_head_rise:
    call func_1fc6
    ld h, d
    ld l, secondary_object + obj_y
    ld a, [hl]
    cp $18
    ret nc
    ld l, secondary_object + obj_sub_state
    inc [hl]
    jp func_1e39
    .assert $ == $761B

; Waits for the maker to start the first attack.
    .org $761C
func_10_761c:
    ret
    .assert $ == $761D

; E = the state. Circling starts in the same frame.
chain_head_attack:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_angle
    ld [hl], $12
    ld l, secondary_object + obj_speed_z
    ld [hl], 0
    inc l
    ld [hl], $FE
    call func_1e27
    .assert $ == $7632
chain_head_circle:
    ld h, d
    ld l, secondary_object + obj_angle
    ld a, [hl]
    cp $1E
    jr nz, chain_head_orbit
    jp chain_head_circle_tail
    .assert $ == $763D

; One turn in 32 frames on an oval around a point 26 pixels above the
; maker.
    .org $763F
chain_head_orbit:
    ld a, [frame_tick]
    and $0F
    ld a, $A4
    call z, func_0c74
    call chain_head_turn
    and $0F
    ld hl, orbit_radius_table
    rst $10
    ld a, [hl]
    ld e, secondary_object + obj_local_33
    ld [de], a
    ld bc, $E605
; B, C = the anchor's offsets from the maker's y and x. The head goes
; local_33 pixels out from the anchor along its angle.
chain_head_place:
    ld a, obj_y
    call func_211e
    ld a, [hl+]
    add a, b
    ld b, a
    inc l
    ld a, [hl]
    add a, c
    ld c, a
    ld h, d
    ld l, secondary_object + obj_local_30
    ld [hl], b
    inc l
    ld [hl], c
    inc l
    inc l
    ld a, [hl]
    ld e, secondary_object + obj_angle
    jp func_20cc
    .assert $ <= $7676

; The radius of the last slow turn is kept.
    .org $7676
chain_head_fast_orbit:
    ld a, [frame_tick]
    and $07
    ld a, $A4
    call z, func_0c74
    call chain_head_turn
    ld bc, $E009
    jr chain_head_place
    .assert $ <= $768C

; The maker has set the angle, the counter to 0, the start and the rest
; point. Two frames at each angle, then the strike.
    .org $768C
chain_head_swing:
    call func_10_40a7
    jp nz, func_1fc6
    ld [hl], 2
    ld l, secondary_object + obj_angle
    inc [hl]
    ld a, [hl]
    cp $15
    jr z, .strike
    ld c, a
    ld b, $5A
    ld a, 3
    call func_210a
    jp func_1fc6
.strike:
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_damage
    ld [hl], $FC
    jp chain_head_quake
    .assert $ <= $76BC

; E = the state.
    .org $76BC
chain_head_struck:
    call func_10_40a7
    ret nz
    ld l, secondary_object + obj_speed
    ld [hl], $1E
    ld l, e
    inc [hl]
    ret
    .assert $ == $76C7

; Only the exact rest point ends the way back.
chain_head_return:
    ld h, d
    ld l, secondary_object + obj_local_30
    ld b, [hl]
    inc l
    ld c, [hl]
    ld l, secondary_object + obj_y
    ld a, [hl+]
    ldh [hram_temp + 5], a
    sub b
    ld e, a
    inc l
    ld a, [hl]
    ldh [hram_temp + 4], a
    sub c
    or e
    jr nz, .on
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    jp func_1e39
.on:
    call func_1e6f
    ld e, secondary_object + obj_angle
    ld [de], a
    jp func_1fdb
    .assert $ == $76EF

; The next attack starts when the maker enters its state 0x0A.
    .org $76F0
chain_head_rest:
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp $0A
    ret nz
    ld h, d
    ld l, secondary_object + obj_state
    ld [hl], 1
    ret
    .assert $ == $76FF

; The links: k quarters of the head's offset from the anchor, k = 3, 2, 1.
chain_link_outer:
    call chain_link_start
    call chain_link_geometry
    ld a, b
    add a, e
    ld b, a
    ld a, c
    add a, l
    ld c, a
    jr chain_link_middle.step

; E = the state. The first frame starts the picture and only follows the
; head's visibility; later ones end the link once the head has gone.
chain_link_start:
    ld a, [de]
    and a
    jr z, .first
    ld b, $47
    jp chain_check
.first:
    pop hl
    inc a
    ld [de], a
    call func_28cf
chain_link_show:
    ld a, obj_draw_flags
    call func_211e
    bit 7, [hl]
    jp nz, func_1e27
    jp func_1e39
    .assert $ <= $772D

    .org $772D
chain_link_middle:
    call chain_link_start
    call chain_link_geometry
.step:
    ld a, b
    add a, e
    ld b, a
    ld a, c
    add a, l
    ld c, a
    jr chain_link_inner.step
    .assert $ <= $7747

    .org $7747
chain_link_inner:
    call chain_link_start
    call chain_link_geometry
.step:
    ld a, b
    add a, e
    ld b, a
    ld a, c
    add a, l
    ld c, a
    ld h, d
    ld l, secondary_object + obj_y
    ld [hl], b
    ld l, secondary_object + obj_x
    ld [hl], c
    jr chain_link_show
    .assert $ <= $775F

; Pixels from the anchor by angle AND 0x0F: an oval wider than high.
    .org $775F
orbit_radius_table:
    .db $10, $11, $12, $14, $16, $1A, $1E, $22, $28, $22, $1E, $1A, $16, $14, $12, $11

; A debris burst at the head; none when no record is free.
chain_burst:
    call func_3ea7
    ret nz
    ld [hl], $48
    inc l
    ld [hl], 2
    ld l, secondary_object + obj_related_object
    ld [hl], secondary_object
    inc l
    ld [hl], d
    ret
    .assert $ == $777F

; B = the id the related record must still have; else the record goes and
; the handler ends here.
chain_check:
    ld a, obj_id
    call func_211e
    ld a, [hl]
    cp b
    ret z
    pop hl
    jp func_3eba
    .assert $ == $778B

; B, C = the anchor; E, L = the head's offsets from it, quartered (signed,
; rounded down).
chain_link_geometry:
    ld a, obj_local_30
    call func_211e
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ld l, secondary_object + obj_y
    ld a, [hl+]
    sub b
    sra a
    sra a
    ld e, a
    inc l
    ld a, [hl]
    sub c
    .assert $ == $779F
    .inside $77A0
    sra a
    sra a
    ld l, a
    ret
    .assert $ == $77A5

; Tails of the circling head.
    .org $7E00
; The first full bearing in circling switches to the lower draw priority.
chain_head_circle_tail:
    ld l, secondary_object + obj_state
    inc [hl]
    call func_1e1e
    jp chain_head_orbit
; A = the head's angle, one step clockwise; HL at it.
chain_head_turn:
    ld h, d
    ld l, secondary_object + obj_angle
    ld a, [hl]
    inc a
    and $1F
    ld [hl], a
    ret
; A = the head's page, H = the maker's: the maker is linked to the head
; only while its page still holds it (id 0x02); A kept. A head without its
; maker goes in its first run.
chain_maker_link:
    ld e, a
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $02
    ld a, e
    ret nz
    ld l, hittable_object + obj_related_object2 + 1
    ld [hl], a
    ret
    .assert $ <= $7E20
