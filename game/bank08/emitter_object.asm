; Id 0x45 in two variants: sub_id 0 emits a drifting id-0xA0 object every
; 64 frames while it runs its script and goes when the script ends, but
; only in a room without bit 6 of its flag byte; any other sub_id talks and
; switches between two animations by the character's distance.
    .include "shared_names.inc"
    .bank $08

    .org $6EB7
func_08_6eb7:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6EBB
    .dw func_08_6ec1, func_08_6f08, func_08_6f33

; The script waits for the next frame in both variants.
func_08_6ec1:
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .proximity
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    call func_239b
    ld e, scripted_object + obj_local_39
    ld a, 1
    ld [de], a
    ld a, $0B
    call func_24f5
    ld hl, $6075
    call func_24fe
    ld a, 3
    call func_25cb
    jp func_2686
.proximity:
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    ld e, scripted_object + obj_local_38
    ld a, $FF
    ld [de], a
    call func_08_6f3c
    ld a, $0B
    call func_24f5
    ld hl, $60A4
    call func_24fe
    jp func_2686
    .assert $ == $6F08

; The emission comes before the script, so its last frame can still emit.
func_08_6f08:
    ld h, d
    ld l, scripted_object + obj_local_39
    ld a, [hl]
    and a
    jr z, .script
    ld a, [frame_tick]
    and $3F
    jp nz, .script
    ld a, 1
    ld bc, $FA0A
    call func_273f
.script:
    call func_250c
    jp c, func_3ad9
    call func_25b8
    ld h, d
    ld l, scripted_object + obj_local_3a
    ld a, [hl]
    and a
    .assert $ == $6F2D
    call z, func_261d
    jp func_229b
    .assert $ == $6F33

func_08_6f33:
    call func_250c
    call func_08_6f3c
    jp func_2686
    .assert $ == $6F3C

; Animation 6 within 40 pixels, else 5, started only on a change.
func_08_6f3c:
    ld c, $28
    call func_1f60
    ld a, 5
    jr nc, .far
    inc a
.far:
    ld e, scripted_object + obj_local_38
    ld b, a
    ld a, [de]
    cp b
    ret z
    ld a, b
    ld [de], a
    jp func_25cb
    .assert $ <= $6F59
