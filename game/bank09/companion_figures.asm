; Id 0x73: figures of a scene that belongs to the save's companion (0x0C
; or 0x0D, riding along as the D100 record); the scripts talk and walk,
; the handler keeps their variables, charges what sub_id 0 sold, and ends
; them.
    .include "shared_names.inc"
    .bank $09

    .org $705F
func_09_705f:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .no_hold
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    jr z, .no_hold
    ld a, [screen_transition]
    and $0E
    jr z, .no_hold
    ld a, $3C
    ld [item_use_delay], a
    ret
.no_hold:
    ld a, [companion_id]
    and a
    jp z, func_3ad9
    ld e, scripted_object + obj_state
    cp $0D
    ld a, [de]
    jr nz, .with_0c
    rst $00
    .dw figures_start, figures_0d
.with_0c:
    rst $00
    .dw figures_start, figures_0c, figures_leaving
    .assert $ <= $7094

; Only with the companion riding along, and not once the group is gone;
; figures off the screen start hidden.
    .org $7094
figures_start:
    call func_239b
    call func_15e9
    ld a, [companion_id]
    cp $0D
    jr z, .with_0d
    cp $0C
    jr nz, .gone
    ld a, [second_character_record + obj_id]
    cp $0C
    jr nz, .gone
    ld a, [character_event_flags + 3]
    and $88
    jr nz, .gone
    call func_09_71ac
    ld hl, companion_script_table
    jr .script
.gone:
    jp func_3ad9
.with_0d:
    ld a, [second_character_record + obj_id]
    cp $0D
    jr nz, .gone
    ld a, [character_event_flags + 4]
    bit 5, a
    jr nz, .gone
    bit 7, a
    jr nz, .gone
    bit 2, a
    jr nz, .gone
    and 3
    jr z, .placed
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .placed
    ld h, d
    ld l, scripted_object + obj_y
    ld [hl], $28
    ld l, scripted_object + obj_x
    ld [hl], $A8
.placed:
    call func_09_71ac
    ld hl, companion_script_table + 12
.script:
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_2686
    call func_2142
    ret c
    jp func_1e39
    .assert $ <= $7100

; Companion 0x0C: a finished first script leaves the figure standing; bit
; 3 of the group's byte sends every figure away.
    .org $7100
figures_0c:
    call func_2686
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $1F
    call z, func_09_7183
    ld a, [character_event_flags + 3]
    bit 3, a
    jr z, .staying
    ld a, 1
    ld [freeze_flags], a
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, companion_script_table + 6
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp func_24fe
.staying:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_09_71c0
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    jr z, .script
    call func_1e5a
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_26a3
    ld e, scripted_object + obj_direction
    ld [de], a
    call func_25cb
.script:
    jp func_250c
    .assert $ <= $7148

    .org $7148
figures_leaving:
    call func_09_71c0
    call func_25b8
    call func_229b
    call func_250c
    ret nc
    jr figures_0d.gone
    .assert $ == $7157

; Companion 0x0D: local_3b tells the script whether creatures are left.
figures_0d:
    call func_25b8
    call func_229b
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [enemy_count]
    cp 1
    sbc a
    inc a
    ld e, scripted_object + obj_local_3b
    ld [de], a
    call func_09_71c0
    call func_2142
    jr nc, .off
    call func_1e42
    jr .script
.off:
    call func_1e39
.script:
    call func_250c
    ret nc
.gone:
    jp func_3ad9
    .assert $ <= $7183

; What the player can pay (amounts 7 and 0x0B: 30 and 50), and the charge
; the script asked for.
    .org $7183
func_09_7183:
    ld h, d
    ld l, scripted_object + obj_local_38
    xor a
    ld [hl+], a
    ld [hl], a
    ld a, 7
    call func_1739
    jr nz, .charge
    ld e, scripted_object + obj_local_38
    ld a, 1
    ld [de], a
    ld a, $0B
    call func_1739
    jr nz, .charge
    ld e, scripted_object + obj_local_39
    ld a, 1
    ld [de], a
.charge:
    ld h, d
    ld l, scripted_object + obj_local_3a
    ld a, [hl]
    and a
    ret z
    ld [hl], 0
    jp func_1751
    .assert $ <= $71AC

; A = sub_id.
    .org $71AC
func_09_71ac:
    call func_26ac
    ld l, scripted_object + obj_radius_y
    ld [hl], 6
    inc l
    ld [hl], 6
    ld l, scripted_object + obj_speed
    ld [hl], $32
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    ret
    .assert $ <= $71C0

; local_37: 0 on the ground, 1 in the air.
    .org $71C0
func_09_71c0:
    ld c, $40
    call func_1f04
    ld h, d
    ld l, scripted_object + obj_local_37
    ld [hl], 0
    ret z
    inc [hl]
    ret
    .assert $ == $71CD

; Three overlapping tables by sub_id: companion 0x0C's first and leave
; scripts, companion 0x0D's scripts.
companion_script_table:
    .dw $6CE3, $6D56, $6D7C
    .dw $6DA3, $6DB5, $6DDB
    .dw $6E00, $6EAD, $6EF6, $6F23, $6F37, $6F3D
    .assert $ == $71E5
