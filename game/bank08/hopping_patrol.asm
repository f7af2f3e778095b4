; Id 0x49, only in rooms with bit 6 of their flag byte: it hops without
; pause and patrols x 0x68-0x87. A character that carries something past
; the line y 0x69 is put back on it and held, the patrol runs to it, talks
; (its script), runs back to x 0x78 and lets it go.
    .include "shared_names.inc"
    .bank $08

    .org $7075
func_08_7075:
    call object49_state
    jp object49_tail
    .assert $ == $707B

object49_state:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $707F
    .dw object49_setup, object49_patrol, func_08_710b, object49_run_back, object49_script
    .assert $ == $7089

; Also after a deletion: the freed record's draw flags become 0x80.
object49_tail:
    ld h, d
    ld l, scripted_object + obj_local_3d
    ld a, [hl]
    and a
    call nz, func_25b8
    call func_1e15
    ret
    .assert $ == $7095

object49_setup:
    call func_1956
    bit 6, a
    jp z, func_3ad9
    call func_239b
    call func_15e9
    ld a, 6
    call func_248d
    call object49_hop_start
    ld e, scripted_object + obj_local_31
    call func_1af2
    jp object49_begin_patrol
    .assert $ <= $70BA

; y exactly 0x69 is on the line; carrying is tested on every patrol frame.
    .org $70BA
object49_patrol:
    call object49_hop
    call object49_patrol_move
    ld a, [first_character_record + obj_y]
    cp $6A
    ret c
    ld a, [carry_state]
    and a
    ret z
    ld e, scripted_object + obj_local_3c
    ld a, 2
    ld [de], a
    ld a, $80
    ld [freeze_flags], a
    ld a, $69
    ld [first_character_record + obj_y], a
    jp object49_begin_run
    .assert $ <= $70DD

    .org $7103
func_08_7103:
    ld e, scripted_object + obj_state
    ld a, 4
    ld [de], a
    jp func_08_710b.script
    .assert $ == $710B

; Up to 12 pixels right of the character; there it stops and talks.
func_08_710b:
    call object49_hop
    call func_1fdb
    sub $0C
    ld hl, first_character_record + obj_x
    cp [hl]
    ret nc
    ld e, scripted_object + obj_local_3d
    xor a
    ld [de], a
    jr func_08_7103
.script:
    ld hl, $60AA
    jp func_24fe
    .assert $ <= $7125

    .org $7125
object49_run_back:
    call object49_hop
    call func_1fdb
    cp $78
    ret c
    xor a
    ld [freeze_flags], a
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    jp object49_begin_patrol
    .assert $ <= $713D

; Neither hopping nor animated while it talks.
    .org $713D
object49_script:
    call func_250c
    ret nc
    ld e, scripted_object + obj_local_3c
    ld a, [de]
    cp 2
    jp z, object49_begin_run_back
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    ld e, scripted_object + obj_local_3c
    xor a
    ld [de], a
    ld e, scripted_object + obj_local_3d
    inc a
    ld [de], a
    xor a
    ld [freeze_flags], a
    ret
    .assert $ <= $715D

; 13 frames a hop, on again at each landing.
    .org $715D
object49_hop:
    ld bc, $0020
    call func_1f04
    ret nz
    .assert $ == $7164
object49_hop_start:
    ld bc, $FF40
    jp func_2358
    .assert $ == $716A

; A reverse takes effect on the next move.
object49_patrol_move:
    call func_1fdb
    sub $68
    cp $20
    ret c
    ld e, scripted_object + obj_angle
    ld a, [de]
    xor $10
    ld [de], a
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    xor 1
    ld [de], a
    jp func_25cb
    .assert $ <= $7184

    .org $7184
object49_begin_patrol:
    ld e, scripted_object + obj_local_3c
    xor a
    ld [de], a
    ld e, scripted_object + obj_speed
    ld a, $14
    ld [de], a
    jr object49_begin
    .assert $ == $718F

object49_begin_run:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 2
    ld l, scripted_object + obj_speed
    ld [hl], $50
    .assert $ == $7198
; Leftward from the ground with the first walk animation.
object49_begin:
    ld h, d
    ld l, scripted_object + obj_local_3d
    ld [hl], 1
    ld l, scripted_object + obj_angle
    ld [hl], $18
    ld l, scripted_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
    ld l, scripted_object + obj_local_3e
    ld [hl], a
    jp func_25cb
    .assert $ <= $71AD

    .org $71AD
object49_begin_run_back:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 3
    ld l, scripted_object + obj_speed
    ld [hl], $50
    ld l, scripted_object + obj_local_3d
    ld [hl], 1
    ld l, scripted_object + obj_angle
    ld [hl], $08
    ld l, scripted_object + obj_z_fraction
    xor a
    ld [hl+], a
    ld [hl], a
    ld l, scripted_object + obj_local_3e
    ld a, 1
    ld [hl], a
    jp func_25cb
    .assert $ == $71CB
