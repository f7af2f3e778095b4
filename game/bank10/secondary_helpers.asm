; The helper block of the secondary-object behaviours and the status code
; the dispatch computes before each behaviour runs. Every routine expects
; D = the page of the current secondary record, with bank 0x10 mapped.
    .include "shared_names.inc"

    .bank $10

; ---- probes through the room's collision map ----

    .org $4000
; The collision byte a few pixels ahead along the record's angle, rounded
; to eight directions: B, C = the probed point, A = its byte (flags of
; OR A), HL = its address; E = 0xCD.
func_10_4000:
    ld e, secondary_object + obj_angle
    ld a, [de]
    .assert $ == $4003
; The same along angle A.
func_10_4003:
    add a, 2
    and $1C
    rrca
    ld hl, probe_offset_table
    rst $10
    ld e, secondary_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc hl
    ld e, secondary_object + obj_x
    ld a, [de]
    add a, [hl]
    ld c, a
    jp func_14a5
    .assert $ == $401A

; dy, dx per direction, clockwise from up.
probe_offset_table:
    .db -5, 0
    .db -5, 4
    .db 0, 4
    .db 4, 4
    .db 4, 0
    .db 4, -5
    .db 0, -5
    .db -5, -5
    .assert $ == $402A

; Wall tests ahead, along angle A or the record's own: C = blocked. A
; border cell (0xFF) is blocked outright; other non-zero bytes go to the
; room's collision test at the probed point.
func_10_402a:
    call func_10_4003
    jp func_10_4030.test
    .assert $ == $4030
func_10_4030:
    call func_10_4000
.test:
    ret z
    inc a
    scf
    ret z
    dec a
    jp func_14cd
    .assert $ == $403B

; ---- the status code ----

; C = 0 run, 1 hit, 2 health 0. While state is 0 the first frame has not
; been completed, so the set-up from the appearance table is done again and
; nothing else is looked at.
func_10_403b:
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    or a
    jr nz, .running
    ld e, $3F
    ld hl, $43C9            ; func_3f_43c9: the id's appearance
    call func_008a
    ld e, secondary_object + obj_local_3e
    ld a, 8
    ld [de], a
    ld c, 0
    ret
.running:
    ; The invincibility count steps toward 0 from either side.
    ld l, secondary_object + obj_invincible_counter
    ld a, [hl]
    or a
    jr z, .hit_test
    bit 7, a
    jr z, .count_down
    inc [hl]
    jr .hit_test
.count_down:
    dec [hl]
.hit_test:
    ld l, secondary_object + obj_collision_result
    ld c, 1
    bit 7, [hl]
    ret nz
    ld l, secondary_object + obj_health
    ld a, [hl]
    inc c
    or a
    ret z
    ld c, 0
    ret
    .assert $ <= $4072

    .org $4072
; The cell under the record: C and Z outside the room (0xFF), C and NZ
; solid, NC and NZ free.
func_10_4072:
    call func_149b
    inc a
    scf
    ret z
    call func_14ca
    ret c
    or d
    ret
    .assert $ == $407E

; The cell ahead along the angle rounded to a cardinal or a diagonal:
; A = its byte + 1, Z for the border. Solidity is not tested.
func_10_407e:
    call func_149b
    ld h, d
    call func_10_4099
    ld a, e
    rrca
    ld hl, probe_offset_table
    rst $10
    ld a, b
    add a, [hl]
    ld b, a
    inc hl
    ld a, c
    add a, [hl]
    ld c, a
    call func_14a5
    inc a
    ret
    .assert $ <= $4099

    .org $4099
; E = the angle when cardinal (Z), else the diagonal of its quarter (NZ).
func_10_4099:
    ld l, secondary_object + obj_angle
    ld a, [hl]
    ld e, a
    and 7
    ret z
    ld a, e
    and $18
    add a, 4
    ld e, a
    ret
    .assert $ == $40A7

; ---- counter and the bounce-off ending ----

; counter down by one unless 0: Z when it is 0 now; A = its old value.
func_10_40a7:
    ld h, d
    ld l, secondary_object + obj_counter
    ld a, [hl]
    or a
    ret z
    dec [hl]
    ret
    .assert $ == $40AF

; Leave the collision pass with a hop back the way it came, animation A;
; a record already out of it is left alone.
func_10_40af:
    ld h, d
    ld l, secondary_object + obj_collision_flags
    bit 7, [hl]
    ret z
    res 7, [hl]
    call func_28cf
    ld bc, $FF20
    call func_2358          ; leaves H = D
    ld l, secondary_object + obj_counter
    ld [hl], $20
    ld l, secondary_object + obj_speed
    ld [hl], $0A
    ld l, secondary_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    ret
    .assert $ == $40CF

; The fall-away state after the bounce-off: deleted when counter runs out.
func_10_40cf:
    call func_10_40a7
    jp z, func_3eba
    ld c, $0E
    call func_1f04
    call func_28bf
    jp func_1fdb
    .assert $ == $40E0

; ---- placement by facing ----

; y, x = B, C moved by the facing's offset, with the facing's radii;
; E = 0xE7.
func_10_40e0:
    ld e, secondary_object + obj_angle
    ld a, [de]
    add a, 4
    and $18
    rrca
    ld hl, facing_offset_table
    rst $10
    ld e, secondary_object + obj_y
    ld a, [hl+]
    add a, b
    ld [de], a
    ld e, secondary_object + obj_x
    ld a, [hl+]
    add a, c
    ld [de], a
    ld e, secondary_object + obj_radius_y
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    ld [de], a
    ret
    .assert $ == $40FE

; dy, dx, radius_y, radius_x per facing: up, right, down, left.
facing_offset_table:
    .db -8, -5, 6, 3
    .db 2, 8, 3, 6
    .db 8, 5, 6, 3
    .db 2, -8, 3, 6
    .assert $ == $410E
