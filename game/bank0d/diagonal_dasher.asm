; Id 0x3A: a ground creature that dashes along a diagonal with a speed that
; rises and falls over 64 frames, pauses 8 and dashes again. It moves only
; over cells whose tile is 0xFA-0xFD, and walls turn it; with the aim
; frozen each dash leads straight away from the aim point.
    .include "shared_names.inc"
    .bank $0D

    .org $549C
func_0d_549c:
    jr z, .run
    cp 3
    jp z, func_27ce         ; defeated
    cp 5
    ret nz                  ; frozen or hit
; Knocked back: 2 pixels a frame over its own terrain, its speed kept.
    ld h, d
    ld l, hittable_object + obj_speed
    ld a, [hl]
    push af
    ld [hl], $50
    ld e, hittable_object + obj_knockback_angle
    call func_0d_5530
    ld e, hittable_object + obj_knockback_angle
    call move_by_angle_byte
    pop af
    ld e, hittable_object + obj_speed
    ld [de], a
    ret
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $54C0
.states:
    .dw .first, func_0d_5508, func_0d_5508, func_0d_5508
    .dw func_0d_5508, launched_state, func_0d_5508, func_0d_5508
    .dw diagonal_dasher_dash, diagonal_dasher_pause
    .assert $ == $54D4
.first:
    call func_1e27          ; draw_flags 0x82
    .assert $ == $54D7
func_0d_54d7:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_counter
    ld [hl], $40
    ld a, [aim_freeze]
    and a
    jr nz, .away
    call func_042f
    and $18
    add a, 4                ; a diagonal
.store:
    ld e, hittable_object + obj_angle
    ld [de], a
    jp func_275f
.away:
    ldh a, [aim_y]
    ldh [hram_temp + 5], a
    ldh a, [aim_x]
    ldh [hram_temp + 4], a
    ld h, d
    ld l, hittable_object + obj_y
    ld b, [hl]
    ld l, hittable_object + obj_x
    ld c, [hl]
    call func_1e6f          ; from the aim point to us
    jr .store
    .assert $ <= $5508
    .org $5508
func_0d_5508:
    ret

diagonal_dasher_dash:
    call count_down
    jr nz, .move
    ld [hl], 8
    dec l
    dec l
    inc [hl]                ; state 9
    jr diagonal_dasher_pause.tick
.move:
    call func_0d_5568
    call func_0d_552e
    ld e, hittable_object + obj_angle
    call move_by_angle_byte
    call bounce_set2
    jr diagonal_dasher_pause.tick
diagonal_dasher_pause:
    call count_down
    jp z, func_0d_54d7
.tick:
    jp func_275f
    .assert $ == $552E

; The probe points of the small box along the angle, each blocked unless
; its tile is 0xFA-0xFD: the result in hram_temp + 1, bit 3 point 1 ...
; bit 0 point 4, for move_by_angle_byte. Along angle, or the angle byte at
; D:E from the second entry.
func_0d_552e:
    ld e, hittable_object + obj_angle
    .assert $ == $5530
func_0d_5530:
    ld a, [de]
    call probe_row
    ld hl, wall_probe_table_small
    rst $10
    ld e, hittable_object + obj_y
    ld a, [de]
    ld b, a
    ld e, hittable_object + obj_x
    ld a, [de]
    ld c, a
    ld a, $10               ; the marker that ends the loop
    ldh [hram_temp + 1], a
.point:
    ld a, [hl+]
    add a, b
    ld b, a
    ld a, [hl+]
    add a, c
    ld c, a
    push hl
    call func_1435          ; the tile at (B, C)
    pop hl
    sub $FA
    cp 4                    ; carry: its own terrain
    ldh a, [hram_temp + 1]
    rla
    ldh [hram_temp + 1], a
    jr nc, .point
    cpl
    and $0F
    ldh [hram_temp + 1], a
    ldh a, [active_object_page]
    ld d, a
    ret
    .assert $ <= $5568
    .org $5568

; The dash speed for the count at HL.
func_0d_5568:
    ld a, [hl]
    rrca
    rrca
    and $0F
    ld hl, diagonal_dasher_speeds
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_speed
    ld [de], a
    ret
    .assert $ == $5576
diagonal_dasher_speeds:
    .db $05, $0A, $14, $1E, $28, $32, $32, $32, $28, $28, $1E, $1E, $14, $14, $0A, $0A
    .assert $ == $5586
