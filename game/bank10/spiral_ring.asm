; The spiral shot ring (id 0x42) of a boss: the record the boss makes
; makes its companions on its first run (four diagonals from a healthy
; boss, six from a weakened one), and each flies out at 3 pixels a frame
; on a widening clockwise spiral. A record of sub_id 1 makes two fans of
; three slower straight shots across the boss's angle instead. A shot ends
; when hit by a low collision type, over a 0xFF collision byte, or at its
; animation's end marker.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A. Only collision types 0-3 end a
; shot that was hit; bit 7 of the result is dropped by the doubling.
    .org $70F7
func_10_70f7:
    jr z, .run
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    add a, a
    cp 8
    jr c, .delete
.run:
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    jr z, spiral_setup
    call func_10_4072
    jr z, .delete
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    cp 2
    jr z, .move
    ; The gaps between turns grow by one every second turn: 2, 3, 3, 4,
    ; 4, 5, ...
    call func_10_40a7
    jr nz, .move
    ld l, secondary_object + obj_local_30
    ld a, [hl]
    inc a
    and 1
    ld [hl], a
    ld l, secondary_object + obj_counter2
    add a, [hl]
    ld [hl-], a
    ld [hl], a
    ld l, secondary_object + obj_angle
    ld a, [hl]
    add a, 2
    and $1F
    ld [hl], a
.move:
    call func_1fdb
    call func_28bf
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    inc a
    ret nz
.delete:
    jp func_3eba
    .assert $ == $713A

; NZ from the companion maker: not enough free records, tried again next
; run. The height goes into y so the drawn place stays; a spiral shot
; then floats 6 pixels up.
spiral_setup:
    call spiral_companions
    ret nz
    call func_1e27
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_sub_id
    ld a, [hl]
    cp 2
    ld l, secondary_object + obj_z
    ld a, [hl]
    jr z, .fan
    ld [hl], $FA
    add a, 6
    ld l, secondary_object + obj_y
    add a, [hl]
    ld [hl], a
    ld l, secondary_object + obj_speed
    ld [hl], $78
    ld l, secondary_object + obj_counter
    ld [hl], 2
    inc l
    ld [hl], 2
    ld a, 1
    jp func_28cf
.fan:
    ld [hl], 0
    ld l, secondary_object + obj_y
    add a, [hl]
    ld [hl], a
    ld l, secondary_object + obj_speed
    ld [hl], $32
    ret
    .assert $ == $7172

; By sub_id: bit 7 = the boss's record makes the ring (bit 0 = the boss
; is weakened), 1 = the two fans; Z when the set-up may go on. The ring's
; record becomes a plain spiral shot at once, so a ring that finds too few
; free records is never made.
    .org $7174
spiral_companions:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    bit 7, a
    jr nz, .ring
    cp 1
    jr z, .fans
    xor a
    ret
.ring:
    ld h, d
    ld l, e
    ld [hl], 0
    and 1
    ld e, secondary_object + obj_angle
    jr nz, .weak
    ld a, 4
    ld [de], a
    ld b, 3
    ld hl, spiral_angle_table
    jr .make
.weak:
    ld a, 3
    ld [de], a
    ld b, 5
    ld hl, spiral_angle_table + 3
.make:
    push hl
    push bc
    call func_20b0
    pop bc
    pop hl
    ret nz
; Each companion starts where this record is before its own set-up moves
; it; free records are all zero, so sub_id is 0.
.companion:
    ld c, [hl]
    inc hl
    push hl
    call func_3ea7
    ld [hl], $42
    call func_21fd
    ld l, secondary_object + obj_angle
    ld [hl], c
    pop hl
    dec b
    jr nz, .companion
    ret
    .assert $ == $71B8
; The fans lie across the boss's angle and opposite it; this record is
; the first fan's leftmost shot.
.fans:
    ld b, 5
    call func_20b0
    ret nz
    ld a, obj_angle
    call func_211e
    ld a, [hl]
    add a, 8
    and $1F
    ld b, a
    sub 2
    and $1F
    ld h, d
    ld l, secondary_object + obj_angle
    ld [hl], a
    ld l, secondary_object + obj_sub_id
    ld [hl], 2
    ld c, 2
    .assert $ == $71D7
    call spiral_fan
    ld a, b
    add a, $0C
    and $1F
    ld b, a
    ld c, 3
    .assert $ == $71E2
; B = the first angle, C = the number of shots, two steps apart; B is left
; past the last. The caller has made sure enough records are free.
spiral_fan:
    call func_3ea7
    ld [hl], $42
    inc l
    ld [hl], 2
    call func_21fd
    ld l, secondary_object + obj_angle
    ld [hl], b
    ld a, b
    add a, 2
    and $1F
    ld b, a
    dec c
    jr nz, spiral_fan
    ret
    .assert $ <= $71FC

; The companions' angles: a healthy boss's ring from 0, a weakened boss's
; from 3.
    .org $71FC
spiral_angle_table:
    .db $0C, $14, $1C, $08, $0D, $13, $18, $1D
