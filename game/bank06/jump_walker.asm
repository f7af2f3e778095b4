; The second character as a walker (id 0x10) that comes down in three
; jumps, pauses through a few poses, walks out at the right edge and there
; becomes the hopping companion.
    .include "shared_names.inc"
    .bank 6

    .org $6C0A
func_06_6c0a:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_6c12, func_06_6c26
    .assert $ == $6C12

; State 0: just off the ground.
func_06_6c12:
    call func_06_6a07
    ld h, d
    ld l, player_object + obj_speed
    ld [hl], $28
    ld l, player_object + obj_z_fraction
    ld [hl], $E0
    inc l
    ld [hl], $FF
    ld a, $19
    jp func_2a51
    .assert $ == $6C26

func_06_6c26:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .jump, func_06_6c64, func_06_6c87, .hold, func_06_6ca3, func_06_6cba, func_06_6cc6
    .assert $ == $6C38
; The next jump by the count of jumps made.
.jump:
    ld a, 1
    ld [de], a              ; sub_state
    ld e, player_object + obj_counter2
    ld a, [de]
    cp 2
    jr nz, .row
    ld a, $1A
    call func_2a51
.row:
    ld e, player_object + obj_counter2
    ld a, [de]
    ld c, a
    add a
    add c
    ld hl, walker_jump_table
    rst $10
    ld a, [hl+]
    ld e, player_object + obj_angle
    ld [de], a
    ld a, [hl+]
    ld c, a
    ld b, [hl]
    jp func_2358            ; speed_z
    .assert $ == $6C5B

; By jump: [angle][speed_z].
walker_jump_table:
    .db $0C, $40, $FD
    .db $0C, $A0, $FD
    .db $13, $80, $FE
    .assert $ == $6C64

; In the air until it lands; three landings end the jumps.
func_06_6c64:
    call func_2a36
    call func_1fdb
    ld c, $18
    call func_1f04          ; HL at speed_z, H = D
    ret nz
    ld l, player_object + obj_counter2
    inc [hl]
    ld a, [hl]
    cp 3
    jr nc, .third
    ld l, player_object + obj_sub_state
    ld [hl], 0
    ret
.third:
    ld l, player_object + obj_sub_state
    ld [hl], 2
    ld l, player_object + obj_counter
.pause:
    ld [hl], 6
    ret
    .assert $ <= $6C87

    .org $6C87
func_06_6c87:
    call func_2391
    ret nz
    ld [hl], $14
    dec l
    inc [hl]                ; sub_state 3
    ld a, $27
    jp func_2a51
    .assert $ <= $6C97

    .org $6C97
; The pose's first frame held.
func_06_6c26.hold:
    call func_2391
    ret nz
    .inside $6C9C
    ld [hl], $78
    dec l
    inc [hl]                ; sub_state 4
    ret
    .assert $ <= $6CA3

    .org $6CA3
func_06_6ca3:
    call func_2a36
    call func_2391
    ret nz
    ld [hl], $3C
    dec l
    inc [hl]                ; sub_state 5
    ld l, player_object + obj_angle
    ld [hl], $0B
    ld l, player_object + obj_speed
    ld [hl], $14
    ret
    .assert $ <= $6CBA

    .org $6CBA
func_06_6cba:
    call func_2391
    ret nz
    dec l
    inc [hl]                ; sub_state 6
    ld a, $26
    jp func_2a51
    .assert $ <= $6CC6

    .org $6CC6
; The walk out: a pose at x 0x78 (again each frame there), the hand-over
; from x 0xB0 on.
func_06_6cc6:
    call func_2a36
    call func_1fdb
    ld e, player_object + obj_x
    ld a, [de]
    cp $78
    jr nz, .right
    ld a, 5
    jp func_2a51
.right:
    cp $B0
    ret c
    .assert $ == $6CDB
    ld h, d
    ld l, player_object + obj_id
    ld b, $3F
    call func_044b          ; enabled stays
    ld l, player_object + obj_id
    ld [hl], $0F
    inc l
    ld [hl], 1              ; sub_id
.place:
    ld l, player_object + obj_y
    ld [hl], $48
    ld l, player_object + obj_x
    ld [hl], $D8
    ret
    .assert $ <= $6CF4
