; Three services the character's code reaches by far call: the character
; the equipped item calls for, the equipped item's change to damage about
; to be taken, and that damage applied, with the defeat.
    .include "shared_names.inc"
    .bank 6

    .org $460C
; B = the character id the equipped item calls for, or 0: none while a pose
; is held (the hold counts down), in side view or special rooms, in a
; cutscene, while items are off or something is carried.
func_06_460c:
    ld hl, player_pose_hold_timer
    ld a, [hl]
    and a
    jr z, .free
    dec [hl]
    jr .none
.free:
    ld a, [room_properties]
    and $60
    jr nz, .none
    ld a, [cutscene_active]
    and a
    jr nz, .none
    ld a, [items_disabled]
    ld hl, carry_state
    or [hl]
    jr nz, .none
    ld a, [equipped_item]
    ld e, a
    ld hl, character_id_by_equipped_item
    call func_1dc4
    ld b, a                 ; 0 at the list's end
    ret
.none:
    ld b, 0
    ret
    .assert $ <= $463C

    .org $463C
; [equipped item][character id], 0 ends.
character_id_by_equipped_item:
    .db $2A, $05, $2B, $06, $2C, $07, $2D, $03
func_06_4644:
    .db $2E, $04, $00
    .assert $ == $4647

; The damage_taken of page D as the equipped item changes it: an amount
; added from the list, halved (0x08), three quarters (0x09) or doubled
; (0x0A); a damage changed to 0 or more counts as one unit.
.adjusted:
    ld h, d
    ld l, player_object + obj_damage_taken
    ld a, [hl]
    and a
    ret z
    ld b, a
    push hl
    ld a, [equipped_item]
    ld e, a
    ld hl, damage_adjust_list
    call func_1dc4
    pop hl
    jr nc, .special
    add b
    jr .store
.special:
    ld a, [equipped_item]
    cp $08
    jr nz, .not_08
    ld a, b
    sra a
    jr .store
.not_08:
    cp $09
    jr nz, .not_09
    ld a, b
    cpl
    inc a
    add a
    add a
    add b
    sra a
    sra a
    cpl
    inc a
    jr .store
.not_09:
    cp $0A
    ret nz
    ld a, b
    add a
.store:
    bit 7, a
    jr nz, .damage
    ld a, $FF
.damage:
    ld [hl], a
    ret
    .assert $ <= $468D

    .org $468D
; [equipped item][signed amount added to the damage], 0 ends.
damage_adjust_list:
    .db $01, $FE, $02, $FC
func_06_4691:
    .db $03, $F8, $04, $01, $05, $02, $06, $03, $00
    .assert $ == $469A

; The damage of page D into its health, then whole units off the player's
; health; at 0 the spare item 0x2F refills it, else the defeat.
.applied:
    ld h, d
    ld l, player_object + obj_damage_taken
    ld a, [hl]
    ld [hl], 0
    and a
    jr z, .moved
    ld b, a
    ld a, [equipped_item]
    cp $3F
    jr nz, .add
    ld b, $F8               ; every hit counts as 8
.add:
    ld l, player_object + obj_health
    ld a, [hl]
    add b
    ld [hl], a
.moved:
    ld l, player_object + obj_collision_result
    ld a, [hl]
    and a
    jr z, .units
    ld a, [equipped_item]
    cp $10
    jr nz, .units
    ld l, player_object + obj_knockback_counter
    srl [hl]
.units:
    ld l, player_object + obj_health
    bit 7, [hl]
    jr z, .alive
.unit:
    push hl
    ld hl, player_health
    dec [hl]
    pop hl
    ld a, [hl]
    add 2
    ld [hl], a
    jr nc, .unit            ; a half unit may stay
.alive:
    ld a, [player_health]
    dec a
    rla
    jr nc, .freeze          ; 1-0x80
; At 0, or wrapped past it: the spare item 0x2F refills the health.
    ld a, $2F
    call func_1717
    jp nc, .lost
    ld a, [player_health_max]
    ld [player_health], a
    ld [hl], 1
    ld a, $2F
    call func_1702
.freeze:
    ld a, [frame_tick]
    rra
    ret nc
    ld h, d
    ld l, player_object + obj_freeze_counter
    ld a, [hl]
    and a
    ret z
    dec [hl]
    ret
    .assert $ <= $4713

; The tail of the damage (free room): without the spare item the player
; is defeated, unless in state 0x0D.
    .org $7F00
.lost:
    xor a
    ld [hl], a
    ld [player_health], a
    ld [front_attack_type], a
    ld l, player_object + obj_state
    ld a, [hl]
    cp $0D
    jp z, .freeze
    ld a, $FF
    ld [player_defeated], a
    call func_2b57
    jp .freeze
    .assert $ <= $7F20
