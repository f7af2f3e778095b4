; Id 0x58, a solid standing character that turns between left and right
; every 120 frames while idle, and faces the character without animating
; while its script holds it in a conversation (local_3b = 0).
    .include "shared_names.inc"
    .bank $08

    .org $7D9F
func_08_7d9f:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7da7, func_08_7dd4
    .assert $ == $7DA7

; The script and the turning start in the next frame.
func_08_7da7:
    call func_15e9
    call func_239b
    ld l, scripted_object + obj_local_37
    ld [hl], $78
    ld l, scripted_object + obj_local_39
    ld [hl], 1
    ld l, scripted_object + obj_local_3b
    ld a, 1
    ld [hl+], a
    ld [hl], a              ; local_3c
    ld l, scripted_object + obj_speed
    ld [hl], $0F
    call func_08_7e20
    ld a, $0B
    call func_24f5
    ld hl, $63AD            ; the talk and exchange
    call func_24fe
    jr func_08_7ddc
    .assert $ <= $7DD4

    .org $7DD4
func_08_7dd4:
    call func_250c
    call func_08_7deb
    jr func_08_7ddc
    .assert $ == $7DDC

; local_39 clear holds the animation on its frame.
func_08_7ddc:
    ld e, scripted_object + obj_local_39
    ld a, [de]
    and a
    jr z, .still
    call func_25b8
.still:
    call func_261d
    jp func_229b
    .assert $ == $7DEB

func_08_7deb:
    ld e, scripted_object + obj_local_38
    ld a, [de]
    rst $00
    .dw func_08_7df3, func_08_7e38
    .assert $ == $7DF3

func_08_7df3:
    ld h, d
    ld l, scripted_object + obj_local_3b
    ld a, [hl]
    and a
    jr z, func_08_7e0f
    ld l, scripted_object + obj_local_37
    dec [hl]
    ret nz
    ld [hl], $78
    ld l, scripted_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    ld l, scripted_object + obj_local_3a
    ld a, [hl]
    xor 2
    ld [hl], a
    jp func_25cb
    .assert $ == $7E0F

; A character at the same x counts as on the right.
func_08_7e0f:
    ld l, scripted_object + obj_local_38
    ld [hl], 1
    inc l
    ld [hl], 0              ; local_39
    ld e, scripted_object + obj_x
    ld a, [de]
    ld b, a
    ld a, [first_character_record + obj_x]
    cp b
    jr nc, func_08_7e2c
    .assert $ == $7E20

; The facings, H on the record's page.
func_08_7e20:
    ld l, scripted_object + obj_angle
    ld [hl], $18
    ld a, 3
    jr func_08_7e2c.animation
    .assert $ <= $7E2C

    .org $7E2C
func_08_7e2c:
    ld l, scripted_object + obj_angle
    ld [hl], 8
    ld a, 1
.animation:
    ld l, scripted_object + obj_local_3a
    ld [hl], a
    jp func_25cb
    .assert $ == $7E38

; Released: idle again with a fresh period.
func_08_7e38:
    ld h, d
    ld l, scripted_object + obj_local_3b
    ld a, [hl]
    and a
    ret z
    ld l, scripted_object + obj_local_37
    ld [hl], $78
    inc l
    ld [hl], 0              ; local_38
    inc l
    ld [hl], 1              ; local_39
    ret
    .assert $ <= $7E4B
