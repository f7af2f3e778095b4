; The struck target (id 0x16) of one room scene: solid and drawn; the
; first strike tells the scene (room_vars bytes 16 and 0, the struck flag)
; and holds the controlled character, then a 20-frame wait and a
; 180-frame fuse with a blinking palette, after which it holds the
; character again and tells the scene 1, every frame from then on. The
; scene ends it with 0xFF in byte 16 and stops its clock with 2 there.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A; only a strike gives 1.
    .org $6457
func_10_6457:
    jr z, .scene
    ld e, secondary_object + obj_state
    ld a, 2
    ld [de], a
    ld e, secondary_object + obj_counter
    ld a, $14
    ld [de], a
    ld e, secondary_object + obj_collision_flags
    xor a
    ld [de], a
    ; Only in the scene's own room state, while the transition bit is up.
    call func_1956
    and $C0
    cp $80
    jr nz, .struck
    ld a, [screen_transition]
    bit 0, a
    jr z, .struck
    ; A defeated character is not held, nor is the strike flagged.
    ld a, [player_defeated]
    and a
    jr nz, .scene
    call func_10_6515
    inc a
    ld [screen_exit_lock], a
    ld [freeze_flags], a
    ld [interaction_disable], a
    ld a, 2
    ld [room_vars + 16], a
    ld a, 8
    ld [room_vars], a
.struck:
    ld a, 1
    ld [target_struck_flag], a
.scene:
    ld a, [room_vars + 16]
    inc a
    jp z, func_3eba
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw struck_target_first, struck_target_stand, func_10_64b9
    .assert $ == $64AA

struck_target_first:
    ld a, 1
    ld [de], a
; The character is pushed out of the target, which is drawn in front of
; or behind it by their rows.
struck_target_stand:
    ld a, [controlled_object_page]
    ld h, a
    ld l, 0
    call func_1d3d
    jp func_229b
    .assert $ == $64B9

; Struck. While the scene holds byte 16 at 2 the clock stands.
func_10_64b9:
    call struck_target_stand
    ld a, [room_vars + 16]
    cp 2
    ret z
    ld e, secondary_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, .fuse
    call func_10_40a7
    ret nz
    ld [hl], $B4
    inc l
    ld a, 8
    ld [hl], a
    ld l, secondary_object + obj_local_30
    ld [hl], a
    ld l, secondary_object + obj_sub_state
    inc [hl]
    ret
.fuse:
    ; Burnt down: the hold and the signal again on every frame after.
    call func_10_40a7
    jr nz, .blink
    ld a, [screen_transition]
    rrca
    jr nc, .blink
    ld a, [player_defeated]
    and a
    jr nz, .blink
    call func_10_6515
    inc a
    ld [screen_exit_lock], a
    ld [room_vars + 16], a
    ld [freeze_flags], a
    ld [interaction_disable], a
.blink:
    ; From count 90 on the palette blinks twice as fast, once the period
    ; under way has run out.
    ld a, [hl]
    cp $5A
    jr nz, .period
    ld l, secondary_object + obj_local_30
    ld [hl], 4
.period:
    ld l, secondary_object + obj_counter2
    dec [hl]
    ret nz
    ld e, secondary_object + obj_local_30
    ld a, [de]
    ld [hl], a
    ld l, secondary_object + obj_attributes
    ld a, [hl]
    dec a
    xor 1
    inc a
    ld [hl], a
    ret
    .assert $ <= $6515

; The controlled character taken out of play for the scene: invincible
; and not pushed. A = 0; HL kept.
    .org $6515
func_10_6515:
    ld a, [controlled_object_page]
    ld b, a
    ld c, player_object + obj_invincible_counter
    ld a, $80
    ld [bc], a
    ld c, player_object + obj_knockback_counter
    xor a
    ld [bc], a
    ret
    .assert $ == $6523
