; Two objects that rooms place. The target area (id 0x2B) is an unseen box
; that sets bit 0 of room_vars and goes when the ridden companion (player
; record id 0x24) enters it. The stationary launcher (id 0x2D) stands on a
; 2x2 block of cells facing right or left: every 120 frames a launch effect
; with sound 0x81 at its muzzle and, four frames later, a thrown object
; (id 0x3F, sub_id 1) at a random angle to its side. A hit breaks it:
; hidden at once, four effects around it and new tiles on its upper two
; cells over 65 frames, then deleted. Once game flag 0x16 is set a launcher
; deletes itself in its first run.
    .include "shared_names.inc"

    .bank $10

; The target area. A = the status, with the flags of OR A.
    .org $6712
func_10_6712:
    jr nz, .touched
    ld h, d
    ld l, secondary_object + obj_state
    ld a, [hl]
    and a
    ret nz
    inc [hl]
    ld l, secondary_object + obj_radius_x
    ld [hl], $12
    ; Marks the box for the collision reactions: a touch by the companion
    ; leaves 0x9A in collision_result.
    ld l, secondary_object + obj_local_3f
    set 5, [hl]
    ret
; Any other touch, and health 0, change nothing.
.touched:
    ld e, secondary_object + obj_collision_result
    ld a, [de]
    cp $9A
    ret nz
    ld hl, room_vars
    set 0, [hl]
    jp func_3eba
    .assert $ <= $6733

; The launcher. A = the status, with the flags of OR A. The first hit
; starts the break-up; every later non-zero status goes on with it (health
; is 0 from then on), so further hits do not restart it.
    .org $6733
func_10_6733:
    jr z, .run
    ld h, d
    ld l, secondary_object + obj_local_30
    bit 0, [hl]
    jp nz, launcher_breakup
    inc [hl]
    ld l, secondary_object + obj_health
    ld [hl], 0
    ld l, secondary_object + obj_counter
    ld [hl], $41
    jp func_1e39
.run:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    srl a
    and 1
    .assert $ == $6750
    rst $00
    .dw launcher_right, launcher_left
    .assert $ == $6755

launcher_right:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw launcher_setup, launcher_right_active

; The muzzle 6 pixels up and 0x13 to the right; thrown angles 4-10.
launcher_right_active:
    call func_28bf
    ld bc, $FA13
    ld h, 4
    jr launcher_fire

; Moved to the top-left corner of its cell: the centre of the 2x2 block
; whose lower-right cell it was placed on.
launcher_setup:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_y
    res 3, [hl]
    ld l, secondary_object + obj_x
    res 3, [hl]
    ld a, $16
    call func_30c7
    jp nz, func_3eba
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    call func_28cf
    jp func_1e27
    .assert $ <= $6785

    .org $6785
launcher_left:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw launcher_setup, launcher_left_active

; The muzzle 6 pixels up and 0x13 to the left; thrown angles 0x12-0x18.
launcher_left_active:
    call func_28bf
    ld bc, $FAED
    ld h, $12
; BC = the muzzle offset (dy, dx), H = the lowest thrown angle. The entry
; carrying anim_param 1 fires the effect; the one carrying 2 lasts one
; frame, so its throw is never retried.
launcher_fire:
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    dec a
    jr nz, .throw
    ; The sound goes out even when no record is free for the effect.
    ld [de], a
    ld a, $81
    call func_0c74
    call func_3ac6
    ret nz
    ld [hl], $05
    inc l
    ; Bit 7: the effect plays no sound of its own.
    ld [hl], $80
    jp func_2215
.throw:
    ld a, h
    push af
    call func_3ea7
    jr nz, .none
    ld [hl], $3F
    inc l
    inc [hl]
    call func_2215
    ld l, secondary_object + obj_angle
    call func_041a
    and 6
    ld b, a
    pop af
    add a, b
    ld [hl], a
    ret
.none:
    pop af
    ret

; HL = local_30. An effect every 16 frames from the hit's next frame on
; (entries 3, 2, 1, 0 of the offset table), the tiles 12 frames after the
; hit, deletion after 65.
launcher_breakup:
    call func_10_40a7
    jp z, func_3eba
    ld a, [hl]
    cp $35
    jr z, launcher_new_tiles
    and $0F
    ret nz
    ld a, [hl]
    swap a
    dec a
    ld hl, breakup_offset_table
    rst $18
    ld b, [hl]
    inc hl
    ld c, [hl]
    call func_3ac6
    ret nz
    ld [hl], $56
    jp func_2215
    .assert $ <= $67F0

; (dy, dx) of the break-up effects, by counter / 16 - 1.
    .org $67F0
breakup_offset_table:
    .db $F8, $04
    .db $08, $FE
    .db $FA, $F8
    .db $02, $0C

; The upper two cells of the 2x2 block get the broken tiles (0xA2/0xA3
; facing right, 0xA6/0xA7 facing left); the lower two keep theirs, and a
; full ring leaves a cell unchanged.
launcher_new_tiles:
    ld h, d
    ld l, secondary_object + obj_y
    ld a, [hl]
    sub 8
    and $F0
    ld c, a
    ld l, secondary_object + obj_x
    ld a, [hl]
    sub 8
    swap a
    and $0F
    or c
    ld c, a
    ld l, secondary_object + obj_sub_id
    ld a, [hl]
    and 2
    add a, a
    add a, $A2
    push af
    call func_3a52
    pop af
    inc a
    inc c
    jp func_3a52
    .assert $ <= $6820
