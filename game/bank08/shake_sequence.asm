; Id 0x51, an invisible driver of screen shakes: by sub_id one of two runs
; of steps, each the two shake timers and a rule for random intervals; the
; next step waits until both timers are out. Meanwhile sound 0xB3 every 16
; frames and, at each interval's end, a $C0 object of id 0x11 with its
; sub_id at a random horizontal offset. It goes after the last step.
; Only sub_ids 0 and 1 have a run; a larger one takes the bytes after the
; table for its run's address, as the game does.
    .include "shared_names.inc"
    .bank $08

    .org $7A3D
func_08_7a3d:
    call func_23b9
    jr nz, .running
    inc a
    ld [de], a
    ld [screen_shake_strength], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, shake_sequence_table
    rst $18
    ld a, [hl+]
    ld e, scripted_object + obj_script_pointer
    ld [de], a
    ld a, [hl]
    inc e
    ld [de], a
    ret
.running:
    ld a, [frame_tick]
    and $0F
    ld a, $B3
    call z, func_0c74
    ld hl, screen_shake_timers
    ld a, [hl+]
    or [hl]
    call z, func_08_7a9a
    call func_2387
    ret nz
    call func_08_7abe
; The offset: -4..+3 for sub_id 0, -8..+7 for any other.
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld c, $07
    jr z, .spread
    ld c, $0F
.spread:
    call func_041a
    and c
    ld b, a
    ld a, c
    srl a
    inc a
    ld c, a
    ld a, b
    sub c
    ld c, a
    push bc
    call func_3ea7
    pop bc
    ret nz
    ld [hl], $11
    inc l
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld [hl], a
    ld b, 0
    jp func_2215
    .assert $ <= $7A9A

; At the end marker the handler ends here too, with the record deleted.
    .org $7A9A
func_08_7a9a:
    ld h, d
    ld l, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    cp $FF
    jr nz, .step
    pop hl
    jp func_3ad9
.step:
    ld [screen_shake_timers], a
    ld a, [hl+]
    ld [screen_shake_timers + 1], a
    ld a, [hl+]
    ld e, scripted_object + obj_local_30
    ld [de], a
    ld a, [hl+]
    inc e
    ld [de], a
    ld e, scripted_object + obj_script_pointer
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    .assert $ == $7ABE
; counter = (random AND local_30) + local_31.
func_08_7abe:
    call func_042f
    ld h, d
    ld l, scripted_object + obj_local_30
    and [hl]
    inc l
    add a, [hl]
    ld e, scripted_object + obj_counter
    ld [de], a
    ret
    .assert $ == $7ACB

shake_sequence_table:
    .dw .sequence_0, .sequence_1
; Vertical and horizontal frames, interval mask and base.
.sequence_0:
    .db $00, $0F, $00, $FF
    .db $0F, $00, $00, $FF
    .db $96, $00, $0F, $08
    .db $5A, $5A, $07, $03
    .db $00, $3C, $1F, $10
    .db $00, $78, $00, $FF
    .db $FF
.sequence_1:
    .db $00, $1E, $00, $FF
    .db $1E, $00, $00, $FF
    .db $B4, $B4, $0F, $08
    .db $3C, $3C, $1F, $10
    .db $1E, $00, $00, $FF
    .db $00, $78, $00, $FF
    .db $0F, $0F, $00, $FF
    .db $FF
    .assert $ == $7B05
