; The second character as a flier (id 0x11) that waits above the top edge,
; flies down, loops once counter-clockwise, flies on down and below the
; bottom edge becomes the three-jump walker; a scripted record it makes
; flies along with it.
    .include "shared_names.inc"
    .bank 6

    .org $6B64
func_06_6b64:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_6b6c, func_06_6b96
    .assert $ == $6B6C

; State 0: 32 pixels up, facing animations from 5, the companion part.
func_06_6b6c:
    call func_06_6a07
    ld h, d
    ld l, player_object + obj_counter
    ld [hl], $5A
    ld l, player_object + obj_speed
    ld [hl], $37
    ld l, player_object + obj_local_36
    ld [hl], 5
    ld l, player_object + obj_angle
    ld [hl], $10            ; down
    ld l, player_object + obj_z_fraction
    ld [hl], $FF
    inc l
    ld [hl], $E0
    call func_3ac6
    jr nz, .animation       ; none free: on without it
    ld [hl], $C0
    ld l, scripted_object + obj_related_object + 1
    ld [hl], d              ; 0xD100
.animation:
    ld a, 7
    jp func_2a51
    .assert $ == $6B96

; State 1: past the wait the animation and the motion run every frame.
func_06_6b96:
    ld e, player_object + obj_sub_state
    ld a, [de]
    and a
    jr z, .step
    call func_2a36
    call func_1fdb
.step:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_06_6bb0, func_06_6bba, func_06_6bc6, func_06_6bde, func_06_6bee
    .assert $ == $6BB0
; The wait.
func_06_6bb0:
    call func_2391
    ret nz
    ld [hl], $48
    dec l
    inc [hl]                ; sub_state 1
    ret
    .assert $ <= $6BBA

    .org $6BBA
; Down; the facing step it ends through changes nothing (A = 0xBA, left by
; the jump table).
func_06_6bba:
    call func_2391
    ret nz
    ld [hl], 6
    dec l
    inc [hl]                ; sub_state 2
    jp func_06_6d89
    .assert $ <= $6BC6

    .org $6BC6
; The first turn step, from down.
func_06_6bc6:
    ld e, player_object + obj_angle
    ld a, [de]
    cp $10
    jr z, .count
    ld h, d
    ld l, player_object + obj_sub_state
    inc [hl]                ; sub_state 3
    ret
    .assert $ == $6BD2
; A turn step every 6 frames, facing at the diagonals.
.count:
    call func_2391
    ret nz
    call func_06_6da0
    ld [hl], 6
    jp func_06_6d89
    .assert $ == $6BDE

; The loop until down again.
func_06_6bde:
    ld e, player_object + obj_angle
    ld a, [de]
    cp $10
    jr nz, func_06_6bc6.count
    ld h, d
    ld l, player_object + obj_sub_state
    inc [hl]                ; sub_state 4
    ld a, 7
    jp func_2a51
    .assert $ == $6BEE

; Down and out: below y 0xB0 the record becomes the three-jump walker.
func_06_6bee:
    ld e, player_object + obj_y
    ld a, [de]
    cp $B0
    ret c
    ld h, d
    ld l, player_object + obj_id
    ld b, $3F
    call func_044b          ; enabled stays
    ld l, player_object + obj_id
    ld [hl], $10
    ld l, player_object + obj_y
    ld [hl], $E8
    ld l, player_object + obj_x
    ld [hl], $28
    ret
    .assert $ <= $6C0A
