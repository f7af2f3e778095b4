; What the controlled character does with the room and with other
; records: actions on room tiles through bank 0x06, the item-use records'
; services of bank 0x06, registering a record it may pick up and letting go
; of the carried one, a ground effect at the current record, and state 7
; of its state machine, whose first two sub-states are here.
    .include "shared_names.inc"
    .bank 0

; Action A on the tile under the class-0x00 record of page D.
    .org $2B36
func_2b36:
    ld h, d
    ld l, player_object + obj_y
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    .assert $ == $2B3D
; Action A (bit 7: only test) on the tile at (B, C) by bank 0x06's tile
; reactions: carry when the tile reacts. The carry crosses the bank restore
; in E (bit 7 of E takes the flags saved before). D kept.
func_2b3d:
    ldh [hram_temp + 5], a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $06
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call apply_tile_action  ; , interpreted
    rl e
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    rr e
    ret
    .assert $ == $2B57

; End every item-use record (service 0 of 06:4822).
func_2b57:
    ld c, $00
    jr func_2b5f.service
    .assert $ == $2B5B
; Mark the item-use records by the item buttons (service 1).
func_2b5b:
    ld c, $01
    jr func_2b5f.service
    .assert $ == $2B5F
; The item-use upkeep and records (service 2).
func_2b5f:
    ld c, $02
.service:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $06
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_06_4822
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2B75

; The current record into the first free pair of carry_candidate_list
; (page bit 7 clear): [class][page]. Nothing when all eight are in use; a
; record may take two pairs.
func_2b75:
    ld hl, carry_candidate_list + 1
.pair:
    bit 7, [hl]
    jr z, .free
    inc l
    inc l
    ld a, l
    cp low(carry_candidate_list + 17)
    jr nz, .pair
    ret
.free:
    ld [hl], d
    dec l
    ldh a, [active_object_class]
    .assert $ == $2B88
func_2b88:
    ld [hl], a
    ret
    .assert $ == $2B8A

; Let go: a held record (carry_state low bits 2 or 3, items not disabled)
; still in state 2 gets sub_state 3 and angle 0xFF, if it is still the one
; taken up; carry_state and carried_object are cleared in any case. A = 0.
func_2b8a:
    ld a, [items_disabled]
    and a
    jr nz, .clear
    ld a, [carry_state]
    and $06                 ; low bits 2 or 3
    cp $02
    jr nz, .clear
    ld hl, first_character_record + obj_related_object2
    ld a, [hl+]
    ld h, [hl]
    add a, obj_state
    ld l, a
    ld a, [hl]
    cp $02
    jr nz, .clear
    call held_object_let_go
.clear:
    xor a
    ld hl, carry_state
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ <= $2BB9

; A ground-effect record (id 3, or 4 with bit 6 of ground_effect_state) at
; the current record, 3 pixels higher in rooms with bit 5 of
; room_properties. Nothing is reported.
    .org $2BC5
func_2bc5:
    ld b, $03
    ld a, [ground_effect_state]
    bit 6, a
    jr z, .id
    inc b
.id:
    ld a, [room_properties]
    bit 5, a
    jp z, func_24af
    call func_3ac6
    ret nz
    ld [hl], b
    ld bc, $FD00
    jp func_2215
    .assert $ == $2BE2

; Stop the record 0xD000; A = 0xFF.
func_2be2:
    xor a
    ld [first_character_record + obj_local_36], a
    ld [first_character_record + obj_speed], a
    ld [first_character_record + obj_local_3e], a
    ld [first_character_record + obj_velocity_x], a
    dec a
    ld [first_character_record + obj_angle], a
    ret
    .assert $ == $2BF4

; State 7 of the controlled character (page D): by sub_state.
func_2bf4:
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .start, func_2a36, func_2c15 ; 1 ticks, 2 ends
; Sub-state 0: bank 0x05 (mapped by the caller) drops what is held, then
; the record stops and rises with animation 3.
.start:
    call func_05_4ded
    call func_23aa          ; sub_state 1
    ld l, player_object + obj_collision_flags
    ld [hl], $00
    call func_2be2
    ld hl, player_airborne
    ld [hl], $80
    ld a, $03
    jp func_2a51
    .assert $ == $2C15

; Z while the block still holds the record taken up: enabled, with the id
; it had then (a record made there since is not it, nor a freed block).
; HL = one of the block's fields, kept. With the let-go's writes and the
; pick-up's id, in the home bank's free room: the follow step and the throw
; of bank 0x06 ask it too.
    .org $3F30
held_object_check:
    push hl
    ld a, l
    and $C0
    ld l, a
    ld a, [hl+]
    rrca
    jr nc, .done            ; free: NZ
    ld a, [held_object_id]
    cp [hl]
.done:
    pop hl
    ret

; The let-go's writes, HL = the state of the held record: only into it.
held_object_let_go:
    call held_object_check
    ret nz
    inc l
    ld [hl], $03
    ld a, l
    add a, obj_angle - obj_sub_state
    ld l, a
    ld [hl], $FF
    ret

; The pick-up keeps the id of the record it took, which the D000 record's
; related_object2 names. A and HL changed, the carry kept.
held_object_taken:
    ld hl, first_character_record + obj_related_object2
    ld a, [hl+]
    ld h, [hl]
    inc a                   ; obj_id
    ld l, a
    ld a, [hl]
    ld [held_object_id], a
    ret
    .assert $ <= $3F60, "runs into the scripted-object dispatch's tail"
