; Id 0x53, a character run by its script: standing it blocks and faces
; the controlled character, in a scene it walks, and sub_id 1 has a pose
; sequence that its script drives through the bits of room_vars. Sub_id 0
; is only in rooms without bit 7 of their flag byte, sub_id 1 only with
; game flag 0x0D.
    .include "shared_names.inc"
    .bank $08

    .org $7B2A
func_08_7b2a:
    call sub_id_below_2
    rst $00
    .assert $ == $7B2E
    .dw object53_first, object53_second

object53_first:
    call state_below_3
    rst $00
    .assert $ == $7B36
    .dw .setup, object53_standing, object53_scene
.setup:
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    call func_239b
    call func_15e9
    ld hl, $6264
    call func_24fe
    jp func_1e27
    .assert $ <= $7B55

; Solid twice a frame: here and in the facing.
    .org $7B55
object53_standing:
    call func_250c
    call func_261d
    jp func_2646
    .assert $ == $7B5E

; Neither blocking nor facing; gone when the script ends.
object53_scene:
    call func_25b8
    call func_250c
    ret nc
    jp func_3ad9
    .assert $ == $7B68

object53_second:
    call state_below_4
    rst $00
    .assert $ == $7B6C
    .dw .setup, object53_standing, object53_scene, object53_poses
.setup:
    ld a, $0D
    call func_30c7
    jp z, func_3ad9
    call func_239b
    call func_15e9
    ld hl, $628B
    call func_24fe
    jp func_1e27
    .assert $ <= $7B8D

; room_vars is cleared before the script, so a bit its script sets lasts
; for this frame only.
    .org $7B8D
object53_poses:
    xor a
    ld [room_vars], a
    call func_250c
    call sub_state_below_4
    rst $00
    .assert $ == $7B98
    .dw object53_choose, object53_choose, object53_hold, object53_hold
    .assert $ == $7BA0

; The highest bit set wins: bits 0-2 a pose, bit 3 back to standing.
object53_choose:
    call func_25b8
    ld a, [room_vars]
    and a
    ret z
    call func_01ea
    cp 3
    jr nz, .pose
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    ret
.pose:
    ld h, d
    ld l, scripted_object + obj_sub_state
func_08_7bb8:
    inc a
    ld [hl], a
    ld l, scripted_object + obj_param
    ld [hl], 8
    add a, 3
    jp func_25cb
    .assert $ == $7BC3

; Eight frames; each non-zero animation parameter moves it once.
object53_hold:
    call func_25b8
    ld h, d
    ld l, scripted_object + obj_anim_param
    ld a, [hl]
    and a
    jr z, .count
    ld [hl], 0
    ld l, scripted_object + obj_x
    add a, [hl]
    ld [hl], a
.count:
    ld l, scripted_object + obj_param
    dec [hl]
    ret nz
    ld l, scripted_object + obj_sub_state
    ld [hl], 1
    ret
    .assert $ == $7BDC
