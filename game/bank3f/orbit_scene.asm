; The orbit scene (scripted id 0x11). The controller (sub_id low nibble 0)
; brings eight satellites (low nibble 1, index in the high nibble) to the
; centre of map cell 0x75; they fly out to a circle, circle it while the
; controller shrinks it from 48 to 8 pixels, then fly off and vanish at the
; screen edge, when the controller changes the cell, makes two records,
; flashes the palettes and ends the scene. Entered through the far call
; from the bank-0x08 handler of the id. A record of another low nibble has
; no role and runs nothing.
    .include "shared_names.inc"
    .bank $3F

orbit_scene_centre_y    equ $78
orbit_scene_centre_x    equ $58

    .org $59B7
func_3f_59b7:
    call orbit_scene_role
    and $0F
    rst $00
    .assert $ == $59BD
    .dw .controller, func_3f_5a7a
.controller:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $59C5
    .dw func_3f_59db, func_3f_59f2, func_3f_5a01, func_3f_5a0a, func_3f_5a13
    .dw func_3f_5a26, func_3f_5a4a, func_3f_5a4a, func_3f_5a4a, func_3f_5a5b
    .dw func_3f_5a66

func_3f_59db:
    ld a, $30
    ld [orbit_scene_radius], a
    xor a
    ld [orbit_scene_release], a
    call func_12a3          ; the camera follows this record
    ld e, scripted_object + obj_counter
    ld a, $5A
    ld [de], a
    call func_31d0          ; fade toward 0xF7
    jp func_239b            ; next state
    .assert $ == $59F2

; The satellites come from the placement list at 11:4000.
func_3f_59f2:
    call func_2387          ; counter - 1
    ret nz
    ld [hl], $30
    ld hl, $4000
    call func_3048          ; run a bank-0x11 placement list
    jp func_239b
    .assert $ == $5A01

func_3f_5a01:
    call func_2387
    ret nz
    ld [hl], $1E
    jp func_239b
    .assert $ == $5A0A

func_3f_5a0a:
    call func_2387
    ret nz
    ld [hl], $50
    jp func_239b
    .assert $ == $5A13

; The circle shrinks every other frame, by frame_tick, on the last call
; of the state too.
func_3f_5a13:
    ld a, [frame_tick]
    rra
    jr c, .wait
    ld hl, orbit_scene_radius
    dec [hl]
.wait:
    call func_2387
    ret nz
    ld [hl], $28
.next:
    jp func_239b
    .assert $ == $5A26

; The release. The record of id 0x84 is linked to this one; without a free
; record neither is there a link, and the scene goes on.
func_3f_5a26:
    call func_2387
    ret nz
    ld [hl], $08
    ld hl, orbit_scene_release
    inc [hl]                ; 0 since the start
    ld bc, $8404
    call func_24b1          ; make record B, C here
    jr nz, .no_record
    ld l, scripted_object + obj_related_object
    ld [hl], scripted_object
    inc l
    ld [hl], d
.no_record:
    call func_24ad          ; make record 0x05, 0x00 here
    ld a, $F1
    ld c, $75
    call func_3a52          ; queue a tile change
    jr func_3f_5a13.next
    .assert $ == $5A4A

; One of the three flashes.
func_3f_5a4a:
    call func_2387
    ret nz
    ld [hl], $10
    call func_3171          ; fade kind 2
.sound:
    ld a, $B4
    call func_0c74          ; queue a sound
    jp func_239b
    .assert $ == $5A5B

; The last fade; the counter stays at 0.
func_3f_5a5b:
    call func_2387
    ret nz
    ld a, 4
    call func_315c          ; fade kind 0x0A
    jr func_3f_5a4a.sound
    .assert $ == $5A66

func_3f_5a66:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, 1
    ld [room_vars], a       ; the room's flag byte
    xor a
    ld [palette_fade_target], a
    call func_12ae          ; the camera back on the character
    jp func_3ad9            ; delete this record
    .assert $ == $5A7A

func_3f_5a7a:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5A7E
    .dw func_3f_5a86, func_3f_5ab0, func_3f_5abd, func_3f_5acd

func_3f_5a86:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    swap a
    and $0F
    ld hl, orbit_start_angle_table
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_angle
    ld [de], a
    ld e, scripted_object + obj_speed
    ld a, $28
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, $30
    ld [de], a
    call func_15e9          ; graphics and default animation
    call func_1e15          ; visible
    jp func_239b
    .assert $ == $5AA8

; Satellite k starts at angle 2 + 4k.
orbit_start_angle_table:
    .db $02, $06, $0A, $0E, $12, $16, $1A, $1E

; Out to the circle, one pixel a frame.
func_3f_5ab0:
    call func_1fdb          ; move by angle and speed
    call func_25b8          ; animation tick
    call func_2387
    ret nz
    jp func_239b
    .assert $ == $5ABD

func_3f_5abd:
    call func_3f_5ada
    ld a, [orbit_scene_release]
    and a
    ret z
    ld e, scripted_object + obj_speed
    ld a, $50
    ld [de], a
    jp func_239b
    .assert $ == $5ACD

; Away from the centre until off screen.
func_3f_5acd:
    call func_1fdb
    call func_25b8
    call func_2142          ; carry when on screen
    ret c
    jp func_3ad9
    .assert $ == $5ADA

; A turn takes 64 frames; each satellite sounds as its angle wraps to 0.
func_3f_5ada:
    ld e, scripted_object + obj_angle
    ld a, [frame_tick]
    rra
    jr c, .place
    ld a, [de]
    inc a
    and $1F
    ld [de], a
    ld a, $C9
    call z, func_0c74
.place:
    ld bc, (orbit_scene_centre_y << 8) | orbit_scene_centre_x
    ld a, [orbit_scene_radius]
    call func_20cc          ; place on the circle
    jp func_25b8
    .assert $ <= $5AF9

    .org $7FA0
; The record's role, the low nibble of sub_id (0 or 1); another leaves the
; handler at once.
orbit_scene_role:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $0F
    cp 2
    ret c
    add sp, 2
    ret
    .assert $ <= $7FB0
