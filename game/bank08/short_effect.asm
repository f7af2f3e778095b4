; Id 0x4B, a short-lived effect made by other objects, in three variants:
; 0 plays its animation once with sound 0x6F, 1 is flung at random and goes
; on landing, 2 lives for the frames its creator put in counter. The entry
; has no translation: the interpreter runs it up to its RST 00.
    .include "shared_names.inc"
    .bank $08

    .org $71CB
func_08_71cb:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $71CF
    .dw object4b_setup, object4b_once_start, object4b_once, object4b_flung_start
    .dw object4b_flung, func_08_7251, func_08_7257
    .assert $ == $71DD

; State 1, 3 or 5 by the variant.
object4b_setup:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, a
    inc a
    ld e, scripted_object + obj_state
    ld [de], a
    jp func_15e9
    .assert $ == $71E8

object4b_once_start:
    call func_239b
    ld a, $6F
    call func_0c74
    jp func_1e1e
    .assert $ == $71F3

; The end marker is tested before the tick: gone a frame after taking it.
object4b_once:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    jp z, func_3ad9
    jp func_25b8
    .assert $ == $71FD

; Two random numbers give the launch, the ground speed, the gravity and
; the angle; drawn in front only for the angles near straight up.
object4b_flung_start:
    call func_239b
    call func_042f
    push af
    and $60
    swap a
    ld hl, object4b_launches
    rst $10
    ld a, [hl+]
    ld c, a
    ld b, [hl]
    call func_2358
    pop af
    and 3
    ld hl, object4b_speeds
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_speed
    ld [de], a
    call func_042f
    push af
    and $30
    swap a
    ld hl, object4b_gravities
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_local_30
    ld [de], a
    pop af
    and $0F
    ld hl, object4b_angles
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_angle
    ld [de], a
    inc a
    and 7
    cp 3
    jp c, func_1e27
    jp func_1e15
    .assert $ <= $7244

    .org $7244
object4b_flung:
    call func_1fdb
    ld e, scripted_object + obj_local_30
    ld a, [de]
    call func_1f03
    ret nz
    jp func_3ad9
    .assert $ == $7251

func_08_7251:
    call func_239b
    jp func_1e1e
    .assert $ == $7257

; Not ticked on the frame it goes.
func_08_7257:
    call func_2387
    jp z, func_3ad9
    jp func_25b8
    .assert $ == $7260

object4b_launches:
    .dw $FEC0, $FEA0, $FEA0, $FE80
object4b_speeds:
    .db $05, $0A, $0A, $14
object4b_gravities:
    .db $0D, $0E, $0F, $10
object4b_angles:
    .db 0, 1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 5, 6, 7, 2, 6
    .assert $ == $7280
