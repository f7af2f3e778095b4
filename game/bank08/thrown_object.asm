; Id 0x54, an object of random appearance thrown to the right in a jump
; arc; it lands as a ground effect on a listed tile, or stays still.
    .include "shared_names.inc"
    .bank $08

    .org $7BDC
func_08_7bdc:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7be6, func_08_7c1a, func_1e27
    .assert $ == $7BE6

; The sub_id it was made with gives way to a random one before the
; graphics set-up; no motion in this frame.
func_08_7be6:
    call func_239b
    call func_041a
    ld l, scripted_object + obj_angle
    ld [hl], 8
    ld l, scripted_object + obj_speed
    ld [hl], $28
    and $0F
    ld hl, thrown_object_sub_id_table
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_sub_id
    ld [de], a
    ld bc, $FE40
    call func_2358
    call func_15e9
    jp func_1dfa
    .assert $ <= $7C0A

    .org $7C0A
thrown_object_sub_id_table:
    .db $0D, $0E, $10, $3A, $40, $54, $76, $57, $1B, $5D, $43, $03, $31, $13, $2E, $23
    .assert $ == $7C1A

; The landing frame moves too; speed_z is left as it landed.
func_08_7c1a:
    call func_1fdb
    ld c, $20
    call func_1f04
    ret nz
    .inside $7C24
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    jp func_21e0
    .assert $ == $7C2B
