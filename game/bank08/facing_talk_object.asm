; Id 0x32, a talk object that stands solid and turns toward the controlled
; character within 40 pixels; its script, picked by sub_id, makes it open
; one fixed text on each talk. In map group 1 it keeps its cell clear.
    .include "shared_names.inc"
    .bank $08

    .org $6316
func_08_6316:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_631e, func_08_6345
    .assert $ == $631E

; The second script run registers the talk byte; an end there deletes.
func_08_631e:
    call func_239b
    call func_15e9
    ld e, scripted_object + obj_invincible_counter
    xor a
    ld [de], a
    ld e, scripted_object + obj_angle
    dec a
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, facing_talk_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_250c
    call func_250c
    jp c, func_3ad9
    jp func_2686
    .assert $ == $6345

; Far away it faces down; a new facing restarts the animation.
func_08_6345:
    ld a, [map_group]
    dec a
    jr nz, .script
    call func_1432
    xor a
    ld [hl], a
.script:
    call func_250c
    ld c, $28
    call func_1f60
    jr c, .near
    ld a, 4
.near:
    ld l, scripted_object + obj_angle
    cp [hl]
    jr z, .same
    ld [hl], a
    rrca
    call func_25cb
.same:
    jp func_2686
    .assert $ == $6369

; The script of each sub_id, bank 0x0B.
facing_talk_scripts:
    .dw $5861, $5864, $586B, $5871, $5874, $5877, $5861, $5861
    .assert $ == $6379
