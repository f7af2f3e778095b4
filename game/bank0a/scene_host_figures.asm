; Id 0x95, six figures of scripted room scenes by sub_id: 0 the host of
; room 0xAA's scene (it builds the scene, paces its props and leaves when
; the way out opens), 1 and 2 figures of the impact scene (1 flies off,
; 2 stands until the collapse), 3 a standing figure, 4 and 5 figures of two
; short scenes driven by their scripts and by room_vars byte 0.
    .include "shared_names.inc"
    .bank $0A

scene_state equ room_vars + 16
scene_departures equ room_vars + 17

    .org $5421
func_0a_5421:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, scene_figure_run
    .assert $ == $5429
.setup:
    call func_239b          ; state 1
    call setup_sub_id_row_below_6 ; A = sub_id
    rst $00
    .assert $ == $5430
    .dw .host, .common, .common, scene_figure_standing, scene_figure_walker, scene_figure_mover
.host:
    ld a, $16
    call func_30c7          ; game flag 0x16
    jp z, func_3ad9
    ld a, $2D
    call func_30cd          ; game flag 0x2D
    .assert $ == $5449
.common:
    call func_15e9
    ld e, scripted_object + obj_tile_base
    ld a, $80
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jp nz, func_1e15        ; sub_ids 1 and 2, draw_flags 0x80
    call func_1956
    and $C0
    call func_0176          ; bits 7 and 6 set
    ld hl, scene_host_talk
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_3ac6          ; the partner
    jr nz, .no_partner
    ld [hl], $96
    inc l
    ld [hl], 1
    ld a, h
    ld e, scripted_object + obj_related_object + 1
    ld [de], a
.no_partner:
    call func_0a_5517
    ld hl, $7EA0            ; 11:7EA0, the rest of the scene
    call func_3048
    call func_1e30          ; draw_flags 0x83
    xor a
    ld [scene_state], a
    ld [scene_departures], a
    jr scene_figure_run
    .assert $ <= $5492

    .org $5492
scene_figure_walker:
    ld hl, $73CD            ; 0B:73CD
    call func_24fe
    .assert $ == $5498
scene_figure_standing:
    call func_15e9
    jp func_2686
    .assert $ == $549E

scene_figure_mover:
    ld hl, $73D8            ; 0B:73D8
    call func_24fe
    ld hl, object_gfx_load_request
    ld [hl], 1
    ld hl, object_gfx_request
    ld [hl], $95
    inc l
    ld [hl], $05
    call func_15e9
    call func_1e1e          ; draw_flags 0x81
    jr scene_figure_run
    .assert $ <= $54BB

    .org $54BB
scene_figure_run:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $54BF
    .dw .host, func_0a_556d, scene_figure_standing_by, scene_figure_still, scene_figure_walking, scene_figure_moving
.host:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $54CF
    .db low(.in_place)
.in_place_high:
    .db high(.in_place)
    .dw scene_host_leaving
    .assert .in_place_high == $54D0
; Each pass of the animation's 0xFF entry: room_vars byte 0 = 1 when it
; begins, a new prop when it ends.
.in_place:
    ld a, [scene_state]
    cp 2
    jr nz, .not_open
    call func_23a0          ; leaving
    ld l, scripted_object + obj_local_36
    ld [hl], 0
    ld a, $39
    call func_0c74
    jp func_2686
.not_open:
    inc a
    jp z, func_3ad9         ; the collapse
    call func_250c
    call func_25b8
    call func_261d
    ld e, scripted_object + obj_local_36
    ld a, [de]
    and a
    jr nz, .in_entry
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    ret nz
    ld a, 1
    ld [room_vars], a
    ld e, scripted_object + obj_local_36
    ld [de], a
    ret
.in_entry:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    ret z
    ld e, scripted_object + obj_local_36
    xor a
    ld [de], a
    jp func_0a_5517
    .assert $ <= $5517

    .org $5517
; A prop (id 0x97) at the host + (0x0C, 0x02), with its partner's page.
func_0a_5517:
    call func_3ac6
    ret nz
    ld [hl], $97
    ld bc, $0C02
    call func_2215
    ld l, scripted_object + obj_related_object + 1
    ld e, l
    ld a, [de]
    ld [hl], a
    ret
    .assert $ == $5529

; The host's way out: its script, and its animation while local_37 is 0.
scene_host_leaving:
    ld e, scripted_object + obj_local_36
    ld a, [de]
    and a
    jr z, scene_host_leaving_first
    call func_250c
    jp c, func_3ad9
    call func_229b
    ld e, scripted_object + obj_local_37
    ld a, [de]
    and a
    ret nz
    call func_25b8
    call func_25b8
    jp func_0a_557c
    .assert $ <= $5547

    .org $5547
; An effect (id 0x9F) living A frames at this record + (B, C).
func_0a_5547:
    ldh [hram_temp + 1], a
    call func_3ac6
    ret nz
    ld [hl], $9F
    ld l, scripted_object + obj_counter
    ldh a, [hram_temp + 1]
    ld [hl], a
    jp func_2215

; The leaving script, and the effect at y + (y - 0x20), x + x.
scene_host_leaving_first:
    inc a
    ld [de], a
    ld hl, host_leaving_script
    call func_24fe
    ld h, d
    ld l, scripted_object + obj_y
    ld a, [hl]
    sub $20
    ld b, a
    ld l, scripted_object + obj_x
    ld c, [hl]
    ld a, $50
    .inside $556C
    jr func_0a_5547
    .assert $ == $556D

func_0a_556d:
    jp func_0a_5730
    .assert $ == $5570

; Sub_id 2 stands until the collapse.
scene_figure_standing_by:
    call func_25b8
    ld a, [scene_state]
    cp $FF
    ret nz
    jp func_3ad9
    .assert $ == $557C

; Animation cue 0x70: its sound, once.
func_0a_557c:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    sub $70
    ret nz
    ld [de], a
    ld a, $70
    jp func_0c74
    .assert $ == $5588

; Sub_id 4: its sound every 16th frame once bit 0 of room_vars is set.
scene_figure_walking:
    call func_250c
    jp c, func_3ad9
    ld a, [room_vars]
    rra
    jr nc, .service
    ld a, [frame_tick]
    and $0F
    ld a, $70
    call z, func_0c74
.service:
    jp func_2686
    .assert $ == $55A1
scene_figure_still:
    jp func_2686            ; sub_id 3
    .assert $ == $55A4

; Sub_id 5: its sound every 16th frame while the script moves it.
scene_figure_moving:
    call func_250c
    jp c, func_3ad9
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    jr z, .tick
    ld a, [frame_tick]
    and $0F
    ld a, $70
    call z, func_0c74
.tick:
    jp func_25b8
    .assert $ <= $55BF

    .org $55BF
; The host's talk by the room byte's bits 7 and 6 set.
scene_host_talk:
    .dw $73AB, $73B5, $73BF
    .assert $ == $55C5

    .org $5730
; Counter frames standing, then off at two pixels a frame along angle.
func_0a_5730:
    call func_25b8
    call func_23be
    jr nz, .flying
    call func_2387          ; HL at counter
    ret nz
    dec l
    inc [hl]                ; sub_state 1
    ld l, scripted_object + obj_speed
    ld [hl], $50
    ret
.flying:
    call func_25b8
    call func_0a_557c
    call func_1fdb
    call func_2142          ; on screen?
    ret c
    jp func_3ad9
    .assert $ <= $5753

; The way out goes on in a copy of the script from bank 0x14.
    .bank $0B
    .org $73C9
host_leaving_script:
    .db $83, $14, $90, $51  ; 14:5190
    .assert $ == $73CD
