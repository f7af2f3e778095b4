; Object motion once a frame: height with gravity, a fall along y that
; stops at the floor of the collision map, velocity motion, and motion by
; angle and speed through the velocity step of the kernel. Positions are
; 8.8, fraction byte first, and every addition wraps. The current record is
; D:active_object_class.
    .include "shared_names.inc"
    .bank 0

; Height motion with gravity A.
    .org $1F03
func_1f03:
    ld c, a
    .assert $ == $1F04
; z += speed_z; on or below the ground the record lands (z 0, A = 0, Z, E =
; class + 0x0E) with speed_z kept; above it speed_z gains the gravity C (NZ,
; E = class + 0x0F). HL = the high byte of speed_z either way; BC, D kept.
func_1f04:
    ldh a, [active_object_class]
    add a, obj_speed_z
    ld l, a
    ld h, d
    sub obj_speed_z - obj_z_fraction
    ld e, a
    call func_2362
    bit 7, a
    jr z, .landed
    dec l
    ld a, c
    add a, [hl]
    ld [hl+], a
    jr nc, .gained
    inc [hl]
.gained:
    ld a, [de]              ; z, above the ground: never 0
    or a
    ret
.landed:
    xor a
    ld [de], a
    dec de                  ; keeps the flags of the XOR
    ld [de], a
    ret
    .assert $ <= $1F24

; Fall with gravity A, probing 6 pixels below y.
    .org $1F24
func_1f24:
    ld b, $06
    .assert $ == $1F26
; Fall with gravity A, probing B pixels below y from x - 4 and x + 3:
; while not rising, a solid probe stops it (carry; nothing moves, B and C
; the probe that hit). Otherwise y += speed_z, then speed_z += the gravity:
; NZ, no carry, HL = the high byte of speed_z, E = class + 0x0B. The
; gravity stays in 0xFF8B.
func_1f26:
    ldh [hram_temp + 1], a
    ldh a, [active_object_class]
    add a, obj_y
    ld l, a
    ld h, d
    add a, obj_speed_z + 1 - obj_y
    ld e, a
    ld a, [de]
    rla
    jr c, .move             ; rising: no floor test
    ld a, [hl+]
    add a, b
    ld b, a
    inc l
    ld a, [hl]
    sub $04
    ld c, a
    call func_14bf
    ret c
    ld a, c
    add a, $07
    ld c, a
    call func_14bf
    ret c
.move:
    ldh a, [active_object_class]
    add a, obj_y_fraction
    ld e, a
    add a, obj_speed_z - obj_y_fraction
    ld l, a
    ld h, d
    call func_2362
    dec l
    ldh a, [hram_temp + 1]
    add a, [hl]
    ld [hl+], a
    jr nc, .fallen
    inc [hl]
.fallen:
    or $FF
    ret
    .assert $ == $1F60

; Velocity motion: the 8.8 y += the word at +0x10, then the 8.8 x +=
; velocity_x. HL = class + 0x0E, E = class + 0x13, A = the new x; BC kept.
    .org $1FC6
func_1fc6:
    ldh a, [active_object_class]
    add a, obj_y_fraction
    ld l, a
    ld h, d
    add a, obj_speed - obj_y_fraction
    ld e, a
    call func_1fd3
    inc e
    .assert $ == $1FD3
; The word at HL += the word at DE (E alone advances): HL + 2, E + 1, A =
; the new high byte, carry out of it.
func_1fd3:
    ld a, [de]
    add a, [hl]
    ld [hl+], a
    inc e
    ld a, [de]
    adc a, [hl]
    ld [hl+], a
    ret
    .assert $ == $1FDB

; One frame along the current record's angle at its speed.
func_1fdb:
    ldh a, [active_object_class]
    add a, obj_speed
    ld l, a
    ld h, d
    ld b, [hl]
    sub obj_speed - obj_angle
    ld e, a
    ld a, [de]
    ld c, a
    .assert $ == $1FE7
; One frame along angle C at speed B for the fraction y, y, fraction x, x
; after DE. No movement (bit 7 of C, or B = 0): Z, nothing moved. Else the
; step is added, y and x separately: E + 4, HL = 0xCEC3, A = the new x.
func_1fe7:
    call func_1fff          ; the step in loader_scratch
    ret z
    inc e
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc e
    inc l
    ld a, [de]
    adc a, [hl]
    ld [de], a
    inc e
    inc l
    ld a, [de]
    add a, [hl]             ; the y carry stops here
    ld [de], a
    inc e
    inc l
    ld a, [de]
    adc a, [hl]
    ld [de], a
    ret
    .assert $ == $1FFF, "the motion runs into the velocity step"

; The word at DE += the word at HL (E alone advances): A = the high byte of
; the sum, carry out of it; DE and HL left on the high bytes. BC kept.
    .org $2362
func_2362:
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc e
    inc hl
    ld a, [de]
    adc a, [hl]
    ld [de], a
    ret
    .assert $ == $236B
