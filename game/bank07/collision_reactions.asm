; What a contact of the collision pass does: the 64 reaction routines its
; dispatch picks by reaction id, the two appliers of effect entries (one for
; the tested hittable or secondary record, one for the touching player-side
; record) with their tables, and the table of reaction ids by row and
; touching type.
;
; Every routine is entered with B = the touching record's page (C = 0),
; D = the tested record's page, active_object_class = its class; the
; tested fields lie at class + field, so one routine serves both classes.
; Scratch from the pass: hram_temp + 0 the angle from the tested record
; toward the touching party, + 2/+ 3 the touching x and y, + 4/+ 5 the
; tested x and y, + 6 the touching type.
    .include "shared_names.inc"
    .bank 7

contact_angle   equ hram_temp
touching_x      equ hram_temp + 2
touching_y      equ hram_temp + 3
tested_x        equ hram_temp + 4
tested_y        equ hram_temp + 5
touching_type   equ hram_temp + 6

    .org $435B
; By reaction id. The dispatch's RST 00 reads the words; the labels inside
; them are where an earlier translation cut these bytes, never entered.
collision_reaction_routines:
    .dw func_07_43db, func_07_440e, func_07_4412, func_07_4416
    .dw func_07_441a, func_07_446b
    .db low(func_07_4470)
func_07_4368:
    .db high(func_07_4470), low(func_07_4475)
func_07_436a:
    .db high(func_07_4475)
    .dw func_07_4424, func_07_4428, func_07_442c, func_07_4430
    .dw func_07_444c, func_07_4453, func_07_445a, func_07_447d
    .dw func_07_4485, func_07_44a5, func_07_4449, func_07_4450
    .dw func_07_4457, func_07_448a, func_07_4492, func_07_449a
    .dw func_07_447a, func_07_4482, func_07_44a2, func_07_44aa
    .dw func_07_4534, func_07_44b2
    .db low(func_07_44b7)
func_07_4398:
    .db high(func_07_44b7)
    .dw func_07_44bc, func_07_44c1, func_07_4438, func_07_44d6
    .dw func_07_456c, func_07_4575, func_07_458d, func_07_44e3
    .dw func_07_44e8, func_07_44f9, func_07_459c
    .db low(func_07_45ec)
func_07_43b0:
    .db high(func_07_45ec)
    .dw func_07_4520, func_07_4525, func_07_4602, func_07_4539
    .dw func_07_452a, func_07_452f, func_07_4608, func_07_460d
    .dw func_07_4612, func_07_461b, func_07_462b, func_07_463f
    .dw func_07_467b, func_07_469e, func_07_46b5, func_07_4507
    .dw func_07_46b6, func_07_43dc, func_07_450c, func_07_46c0
    .dw func_07_46c1
    .assert $ == $43DB

; Nothing.
func_07_43db:
    ret

; By the equipped item: a tested record whose id the list names with the
; item equipped is hurt without touching back, or in halve mode the
; touching record takes half the damage; otherwise as reaction 0x02.
func_07_43dc:
    .inside $43DD
    ldh a, [active_object_class]
    inc a                   ; obj_id
    ld e, a
    ld a, [de]
    ld c, a
    ld hl, reaction_item_list
.find:
    ld a, [hl+]
    and a
    jr z, func_07_4412
    cp c
    ld a, [hl+]
    jr nz, .find
    ld e, a
    and $7F
    call func_236b          ; Z when equipped
    jr nz, func_07_4412
    bit 7, e
    ld a, $40
    jp z, func_07_46ef
    call func_07_4412
    ld h, b
    ld l, player_object + obj_damage_taken
    sra [hl]                ; rounds toward more damage
    ret
    .assert $ == $4405

; Tested id, item byte (bit 7: halve the damage); 0 ends it.
reaction_item_list:
    .db $0E, $9A, $18
func_07_4408:
    .db $20, $19, $1F, $29, $9B, $00
    .assert $ == $440E

; The touching record hurt.
func_07_440e:
    ld e, $00
    jr func_07_441a.touching
func_07_4412:
    ld e, $04
    jr func_07_441a.touching
func_07_4416:
    ld e, $08
    jr func_07_441a.touching
func_07_441a:
    ld e, $0C
.touching:
    call func_07_47c7
    ld a, $1C
    jp func_07_46ef
    .assert $ == $4424

; The tested record hurt: the touching record takes its bits, the tested
; record the entry.
func_07_4424:
    ld e, $00
    jr func_07_4438.merge
func_07_4428:
    ld e, $04
    jr func_07_4438.merge
func_07_442c:
    ld e, $08
    jr func_07_4438.merge
func_07_4430:
    call func_07_479f
    ret z
    ld e, $0C
    jr func_07_4438.merge
func_07_4438:
    ld e, $30
.merge:
    ld h, d
func_07_443b:
    ldh a, [active_object_class]
    add obj_local_3e
    ld l, a
    ld c, player_object + obj_collision_result
    ld a, [bc]
    or [hl]
    ld [bc], a
    ld a, e
    jp func_07_46ef
    .assert $ == $4449

; The tested record pushed back, with a spark first at 4449, 4450, 4457.
func_07_4449:
    call func_07_46cf
func_07_444c:
    ld e, $10
    jr func_07_445a.merge
func_07_4450:
    call func_07_46cf
func_07_4453:
    ld e, $14
    jr func_07_445a.merge
func_07_4457:
    call func_07_46cf
func_07_445a:
    ld e, $18
.merge:
    ld h, d
    ldh a, [active_object_class]
    add obj_local_3e
    ld l, a
    ld c, player_object + obj_collision_result
    ld a, [bc]
    or [hl]
    ld [bc], a
    ld a, e
    jp func_07_46ef
    .assert $ == $446B

; Pairs of entries: H = the touching record's, L = the tested record's.
func_07_446b:
    ld hl, $101C
    jr func_07_44d9
func_07_4470:
    ld hl, $141C
    jr func_07_44d9
func_07_4475:
    ld hl, $181C
    jr func_07_44d9
func_07_447a:
    call func_07_46cf
func_07_447d:
    ld hl, $1010
    jr func_07_44d9
func_07_4482:
    call func_07_46cf
func_07_4485:
    ld hl, $1414
    jr func_07_44d9
func_07_448a:
    call func_07_46cf
    ld hl, $1034
    jr func_07_44d9
func_07_4492:
    call func_07_46cf
    ld hl, $1434
    jr func_07_44d9
func_07_449a:
    call func_07_46cf
    ld hl, $1834
    jr func_07_44d9
func_07_44a2:
    call func_07_46cf
func_07_44a5:
    ld hl, $1818
    jr func_07_44d9
func_07_44aa:
    call func_07_46cf
    ld hl, $1C28
    jr func_07_44d9
func_07_44b2:
    ld hl, $0C04
    jr func_07_44d9
func_07_44b7:
    ld hl, $2834
    jr func_07_44d9
func_07_44bc:
    ld hl, $2034
    jr func_07_44d9
    .assert $ == $44C1

; A touching record with an id below 0x28 leaves the pass; the tested
; record is marked and its knock-back cleared, without damage.
func_07_44c1:
    ld c, player_object + obj_id
    ld a, [bc]
    cp $28
    jr nc, .turn_away
    ld h, b
    ld l, player_object + obj_collision_flags
    res 7, [hl]
.turn_away:
    call func_07_479f
    ret z
    ld hl, $2444
    jr func_07_44d9
    .assert $ == $44D6

; The tested record frozen.
func_07_44d6:
    ld hl, $1C24
; The pair step: the touching record's entry H, then the tested record's L.
func_07_44d9:
    push hl
func_07_44da:
    ld a, h
    call func_07_47c8
    pop hl
    ld a, l
    jp func_07_46ef
    .assert $ == $44E3

func_07_44e3:
    ld hl, $1C34
    jr func_07_44d9

; The touching record leaves the pass; the tested record gets a linked
; secondary record and is hurt and frozen.
func_07_44e8:
    ld h, b
    ld l, player_object + obj_collision_flags
    res 7, [hl]
    call func_07_479f
    ret z
    call func_07_46c2
    ld hl, $1C2C
    jr func_07_44d9
    .assert $ == $44F9

; The touching record leaves the pass; the tested record is frozen long.
func_07_44f9:
    ld h, b
    ld l, player_object + obj_collision_flags
    res 7, [hl]
    call func_07_479f
    ret z
    ld hl, $1C38
    jr func_07_44d9
    .assert $ == $4507

; As 450C, but not while the hittable record of page D is knocked back.
func_07_4507:
    ld e, hittable_object + obj_knockback_counter
    ld a, [de]
    and a
    ret nz
    .assert $ == $450C
; The controlled character asked for state 0x0D, unless it has another id
; or is mounted.
func_07_450c:
    ld a, [first_character_record + obj_id]
    and a
    ret nz
    ld a, [mount_state]
    and a
    ret nz
    ld a, $0D
    ld [player_state_request], a
    ld hl, $2C1C
    jr func_07_44d9
    .assert $ == $4520

func_07_4520:
    ld hl, $1C3C
    jr func_07_44d9
func_07_4525:
    ld hl, $1430
    jr func_07_44d9
func_07_452a:
    ld hl, $3004
    jr func_07_44d9
func_07_452f:
    ld hl, $1C44
    jr func_07_44d9
; The touch registered on both records.
func_07_4534:
    .inside $4536
    ld hl, $1C1C
    jr func_07_44d9
    .assert $ == $4539

; The tested record caught by the touching record, which leaves the pass
; and links it; at health 0 only the touch is registered.
func_07_4539:
    ld h, d
    ldh a, [active_object_class]
    add obj_health
    ld l, a
    ld a, [hl]
    and a
    jr z, func_07_4534
    ld a, l
    add obj_freeze_counter - obj_health
    ld l, a
    xor a
    ld [hl-], a             ; freeze_counter
    ld [hl-], a             ; knockback_counter
    ldh a, [contact_angle]
    xor $10
    ld [hl], a
    res 3, l                ; knockback_angle to collision_flags
    res 7, [hl]
    ld a, l
    sub obj_collision_flags - obj_sub_state
    ld l, a
    xor a
    ld [hl-], a
    ld [hl], $03            ; state
    ld h, b
    ld l, player_object + obj_collision_result
    set 5, [hl]
    ld l, player_object + obj_collision_flags
    res 7, [hl]
    ld l, player_object + obj_related_object2
func_07_4566:
    ldh a, [active_object_class]
    ld [hl+], a
    ld [hl], d
    ret
    .assert $ <= $456C

    .org $456C
; Defeat by touch: health 0, nothing else.
func_07_456c:
    ld h, d
func_07_456d:
    ldh a, [active_object_class]
    add obj_health
    ld l, a
    ld [hl], $00
    ret
    .assert $ == $4575

; The tested record links the touching record, which is told so.
func_07_4575:
    ldh a, [active_object_class]
    or obj_collision_result
    ld e, a
    ld h, d
    sub obj_collision_result - obj_related_object
    ld l, a
    ld [hl], c
    inc l
    ld [hl], b
    ld h, b
    ld l, player_object + obj_collision_result
    ld [hl], $01
; The tested record's marker at E.
.marker:
    ldh a, [touching_type]
    or $80
    ld [de], a
    ret
    .assert $ <= $458D

    .org $458D
; Defeat without remains.
func_07_458d:
    .inside $458E
    call func_07_4631
    ld a, l
    .inside $4592
    or obj_local_3f
    ld l, a
    set 7, [hl]
    ld h, b
    ld l, player_object + obj_collision_result
    ld [hl], $02
    ret
    .assert $ == $459C

; The hittable record of page D thrown up from where the touching record
; stands.
func_07_459c:
    ld h, b
    ld l, player_object + obj_collision_flags
    res 7, [hl]
    call func_07_479f
    ret z
    ld h, d
    xor a
    ld l, hittable_object + obj_freeze_counter
    ld [hl], a
    ld l, hittable_object + obj_speed_z
    ld [hl+], a
    ld [hl], $FA            ; rising at 6 pixels a frame
    ld l, hittable_object + obj_collision_result
    ld [hl], $9E
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_state
    ld [hl], $05
    ld l, hittable_object + obj_counter2
    ld [hl], $1E
    ld l, hittable_object + obj_speed
    ld [hl], $05
    ld l, hittable_object + obj_draw_flags
    ld a, [hl]
    and $C0
    or $02
    ld [hl], a
    ld c, player_object + obj_y
    ld a, [bc]
    ld l, hittable_object + obj_y
    ld [hl], a
    inc c
    inc c
    ld a, [bc]
    inc l
    inc l
    ld [hl], a
    inc l
    inc l
    bit 7, [hl]             ; a height already above the ground stays
    jr nz, .angle
    ld [hl], $FF
.angle:
    call func_041a          ; HL and BC kept
    and $18
    ld l, hittable_object + obj_angle
    ld [hl], a
    ld a, $1C
    jp func_07_47c8
    .assert $ == $45EC

; The touching record carried by the secondary record of page D, once.
func_07_45ec:
    ld h, b
    ld l, player_object + obj_knockback_counter
    ld a, [hl]
    cp d
    ret z
    ld [hl], d
    ld e, secondary_object + obj_anim_param
    ld a, [de]
    dec l
    ld [hl-], a             ; knockback_angle
    dec l
    set 4, [hl]             ; collision_result
    ld e, secondary_object + obj_collision_result
    jr func_07_4575.marker
    .assert $ <= $4602

    .org $4602
; The touching record asked to go.
func_07_4602:
    ld h, b
    ld l, player_object + obj_reaction_flags
    set 5, [hl]
    ret
    .assert $ == $4608

func_07_4608:
    .inside $4609
    ld a, $34
    jp func_07_46ef
    .assert $ == $460D

; Pairs of entries with the spark last.
func_07_460d:
    ld hl, $3448
    jr func_07_4612.pair
func_07_4612:
    ld hl, $384C
.pair:
    call func_07_44d9
    jp func_07_46cf
    .assert $ == $461B

; A linked secondary record, the touching record out of the pass, then
; the tested record hurt, frozen and defeated.
func_07_461b:
    call func_07_46c2
    ld h, b
    ld l, player_object + obj_collision_flags
    res 7, [hl]
    ld hl, $1C2C
    call func_07_44d9
    jr func_07_4631
    .assert $ == $462B

; The touch registered on both, then defeated.
func_07_462b:
    ld hl, $1C1C
    call func_07_44d9
; Defeat: health 0, out of the pass; HL = the tested collision_flags.
func_07_4631:
    ldh a, [active_object_class]
    or obj_health
    ld e, a
    ld h, d
    xor obj_health ^ obj_collision_flags
    ld l, a
    res 7, [hl]
    xor a
    ld [de], a
    ret
    .assert $ == $463F

; The controlled character hit, whichever record touched: 8 points (none
; with item 0x1E equipped), knocked back, and the hit flash started.
func_07_463f:
    ld h, d
    ldh a, [active_object_class]
    or obj_collision_result
    ld l, a
    ld [hl], $A0
    ldh a, [active_object_class]
    or obj_collision_flags
    ld l, a
    res 7, [hl]
    ld a, $1E
    call func_236b
    ld a, $F8
    jr nz, .damage
    xor a
.damage:
    ld [first_character_record + obj_damage_taken], a
    ld hl, first_character_record + obj_invincible_counter
    ld [hl], $0C
    inc l
    ldh a, [contact_angle]
    ld [hl+], a
    ld [hl], $08
    ld a, [hit_flash_state]
    and a
    jr nz, .touching
    ld a, $01
    ld [hit_flash_state], a
.touching:
    ld h, b
    ld l, player_object + obj_collision_flags
    res 7, [hl]
    .assert $ == $4676
    ld a, $1C
    jp func_07_47c8
    .assert $ == $467B

; The controlled character asked for state 0x0C when it stands free and
; the tested record is not invincible; the tested record leaves the pass.
func_07_467b:
    ldh a, [active_object_class]
    or obj_invincible_counter
    ld e, a
    ld a, [de]
    and a
    ret nz
    ld a, [mount_state]
    and a
    ret nz
    ld a, [first_character_record + obj_state]
    cp $01
    ret nz
    ld a, e
    xor obj_invincible_counter ^ obj_collision_flags
    ld e, a
    xor a
    ld [de], a
    ld a, $0C
    ld [player_state_request], a
    .assert $ == $4699
    ld a, $1C
    jp func_07_46ef
    .assert $ == $469E

; The tested record out of the pass, its counter at 0x60, on the ground.
func_07_469e:
    ld h, d
    ldh a, [active_object_class]
    or obj_collision_flags
    ld l, a
    res 7, [hl]
    xor obj_collision_flags ^ obj_counter
    ld l, a
    ld [hl], $60
    xor obj_counter ^ obj_z
    ld l, a
    ld [hl], $00
    ld a, $1C
    jp func_07_46ef
    .assert $ == $46B5

func_07_46b5:
    ret

; The controlled character asked to take id 2.
func_07_46b6:
    ld a, $02
    call func_2a16
    ld a, $1C
    jp func_07_46ef
    .assert $ == $46C0

func_07_46c0:
    ret
func_07_46c1:
    ret

; A secondary record id 0x12 linked to the tested record; none when no
; record is free. BC and DE kept.
func_07_46c2:
    call func_3ea7          ; Z, HL = its id
    ret nz
    ld [hl], $12
    ld l, secondary_object + obj_related_object
    ldh a, [active_object_class]
    ld [hl+], a
    ld [hl], d
    ret
    .assert $ == $46CF

; The hit spark, a scripted record id 7 halfway between the two records;
; none when no record is free. BC and DE kept.
func_07_46cf:
    call func_3ac6          ; Z, HL = its id
    ret nz
    ld [hl], $07
    ld l, scripted_object + obj_y
    ldh a, [tested_y]
    ld [hl], a
    ldh a, [touching_y]
    sub [hl]
    sra a
    add [hl]
    ld [hl], a
    ld l, scripted_object + obj_x
    ldh a, [tested_x]
    ld [hl], a
func_07_46e6:
    ldh a, [touching_x]
    sub [hl]
    sra a
    add [hl]
    ld [hl], a
    ret
    .assert $ <= $46EF

    .org $46EF
; The tested record's entry at offset A of tested_record_effects.
func_07_46ef:
    ld hl, tested_record_effects
    rst $10
    ld a, [hl+]
    ld c, a                 ; flags
    ldh a, [active_object_class]
    add obj_health
    ld e, a
    bit 7, c
    jr z, .marker
    push hl
    ld h, b
    ld l, player_object + obj_damage
    ld a, [de]
    add [hl]                ; damage is negative: no carry means none left
    jr c, .alive
    xor a
.alive:
    ld [de], a
    jr nz, .damaged
    ld h, d
    ld a, e
    sub obj_health - obj_collision_flags
    ld l, a
    res 7, [hl]
.damaged:
    pop hl
.marker:
    inc e                   ; collision_result
    bit 6, c
    jr z, .invincible
    ldh a, [touching_type]
    or $80
    ld [de], a
.invincible:
    inc e
    bit 5, c
    jr z, .knockback
    ld a, [hl]
    ld [de], a
.knockback:
    inc hl
    inc e
    inc e                   ; knockback_counter
    bit 4, c
    jr z, .freeze
    ld a, [hl]
    ld [de], a
    dec e
    ldh a, [contact_angle]
    xor $10                 ; away from the touching party
    ld [de], a
    inc e
.freeze:
    inc hl
    inc e
    bit 3, c
    jr z, .sound
    ld a, [hl]
    ld [de], a
.sound:
    ld a, c
    and $07
    ret z
    ld hl, tested_record_effect_sounds
func_07_4742:
    rst $10
    ld a, [hl]
    jp func_0c74
    .assert $ == $4747

; Flags (bit 7 damage, 6 marker, 5 invincible, 4 knock-back, 3 freeze,
; 0-2 sound), invincible, knock-back, freeze.
tested_record_effects:
    .db $F1, $10, $08, $00
    .db $F1, $15, $0B, $00
    .db $F1, $1A, $0F, $00
    .db $F1, $20, $00, $00
    .db $70, $F0, $08, $00
    .db $70, $EB, $0B, $00
    .db $70, $E6, $0F, $00
    .db $40, $00, $00, $00
    .db $E1, $20, $00, $00
    .db $29, $F0, $00, $78
    .db $60, $EC, $00, $00
    .db $E8, $A6, $00, $5A
    .db $F2, $20, $00, $00
    .db $60, $E4, $00, $00
    .db $29, $F0, $00, $F0
    .db $A9, $18, $00, $78
    .db $E3, $20, $00, $00
    .db $50, $00, $00, $00
    .db $70, $F7, $07, $00
    .db $70, $F5, $09, $00
tested_record_effect_sounds:
    .db $00, $4E, $63, $58, $00, $00, $00, $00
    .assert $ == $479F

; A touching record of id 0x24 turned away by a tested record with bit 5
; of local_3f: both marked, the touching record out of the pass; Z then,
; and the reaction stops. NZ otherwise.
func_07_479f:
    ld c, player_object + obj_id
    ld a, [bc]
    cp $24
    ret nz
    ldh a, [active_object_class]
    or obj_local_3f
    ld e, a
    ld a, [de]
    and $20
    xor $20
    ret nz
    ld h, b
    ld l, player_object + obj_collision_result
    ld [hl], $40
    ld l, player_object + obj_collision_flags
    res 7, [hl]
    ld a, e
    xor obj_local_3f ^ obj_collision_result
    ld e, a
    ld a, $9A
    ld [de], a
    ld a, e
    xor obj_collision_result ^ obj_freeze_counter
    ld e, a
    xor a
    ld [de], a
    ret
    .assert $ == $47C7

; The touching record's entry at offset E (47C7) or A (47C8) of
; touching_record_effects; it always takes the tested record's local_3e
; bits and the push angle.
func_07_47c7:
    ld a, e
func_07_47c8:
    ld hl, touching_record_effects
    rst $10
    ldh a, [active_object_class]
    or obj_local_3e
    ld e, a
    ld a, [de]
    ld [loader_scratch], a
    ld c, player_object + obj_collision_result
    ld e, a
    ld a, [bc]
    or e
    ld [bc], a
    ld a, [hl+]
    ld e, a                 ; flags
    bit 7, e
    jr z, .invincible
    push hl
    ld h, d
    ldh a, [active_object_class]
    or obj_damage
    ld l, a
    ld a, [hl]
    pop hl
    ld c, player_object + obj_damage_taken
    ld [bc], a
.invincible:
    ld c, player_object + obj_invincible_counter
    bit 5, e
    jr z, .angle
    ld a, [hl]
    ld [bc], a
.angle:
    inc c
    ldh a, [contact_angle]
    ld [bc], a
    inc hl
    bit 4, e
    jr z, .sound
    inc c
    ld a, [hl+]
    ld [bc], a              ; knockback_counter
    inc c
    ld a, [hl]
    ld [bc], a              ; freeze_counter
.sound:
    ld a, e
    and $07
func_07_4807:
    ret z
    ld hl, touching_record_effect_sounds
    rst $10
    ld a, [hl]
    jp func_0c74
    .assert $ <= $4816

    .org $4816
; Flags (bit 7 damage_taken, 5 invincible, 4 knock-back and freeze, 0-2
; sound), invincible, knock-back, freeze.
touching_record_effects:
    .db $B2, $19, $07, $00
    .db $B2, $22, $0F, $00
    .db $B2, $2A, $15, $00
    .db $B2, $20, $00, $00
    .db $31, $F8, $0B, $00
    .db $31, $F1, $13, $00
    .db $31, $EA, $19, $00
    .db $40, $00, $00, $00
    .db $03, $00, $00, $00
    .db $C0, $00, $00, $00
    .db $13, $00, $10, $00
    .db $62, $F4, $00, $00
    .db $C0, $00, $00, $00
    .db $31, $FA, $06, $00
    .db $31, $F8, $08, $00
touching_record_effect_sounds:
    .db $00, $52, $5F, $58, $52, $52, $52, $52
    .assert $ == $485A

; The reaction id by row (the tested record's collision_reaction_row) and
; column (the touching type). The listing gives rows 0-4, 6, 7, 16, 19, 34,
; 36, 101, 103, 106 and 111 whole, and the columns named beside rows 12,
; 20, 29, 37, 81 and 94-96; the other bytes of rows 0-114 are the game's
; data, brought by tests. Rows 115-127 read the filler after the table.
    .org $6A90
collision_reaction_table:
    .org $6A90
    .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00
    .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00
    .org $6AB0
    .db $23, $00, $00, $00, $23, $23, $23, $23, $23, $23, $23, $23, $23, $00, $00, $00
    .db $00, $00, $00, $00, $00, $24, $24, $00, $00, $00, $00, $00, $00, $00, $00, $00
    .org $6AD0
    .db $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C
    .db $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $20, $20, $20, $20, $20, $20, $20
    .org $6AF0
    .db $26, $26, $26, $26, $26, $26, $26, $26, $26, $26, $26, $26, $26, $26, $26, $26
    .db $26, $26, $26, $26, $26, $26, $26, $26, $26, $20, $20, $20, $20, $20, $20, $20
    .db $02, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00
    .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00
    .org $6B50
    .db $02, $1F, $1F, $1F, $1F, $1F, $1F, $1F, $1F, $1F, $1C, $1C, $1F, $1F, $1C, $1C
    .db $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $20, $20, $20, $20, $20, $20, $20
    .db $3C, $1F, $1F, $1F, $1F, $1F, $1F, $1F, $1F, $1F, $1C, $1C, $1F, $1F, $1C, $1C
    .db $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $1C, $20, $20, $20, $20, $20, $20, $20
    .org $6C14              ; row 12: columns 4-9
    .db $21, $21, $21, $21, $21, $21
    .org $6C24              ; row 12: columns 0x14-0x16
    .db $1C, $1B, $1B
    .org $6C29              ; row 12: columns 0x19-0x1E
    .db $20, $20, $20, $20, $20, $20
    .org $6C90
    .db $02, $10, $0F, $0F, $08, $09, $09, $0A, $0A, $08, $08, $0A, $0D, $0D, $00, $25
    .db $00, $00, $00, $00, $09, $22, $22, $0A, $09, $09, $1C, $27, $08, $28, $29, $00
    .org $6CF0
    .db $3C, $06, $06, $06, $15, $16, $16, $16, $17, $15, $00, $00, $16, $16, $00, $00
    .db $00, $00, $00, $00, $1C, $1B, $1B, $00, $00, $20, $1C, $20, $20, $20, $20, $00
    .org $6D14              ; row 20: columns 4-9, 0x0B
    .db $0B, $0B, $0B, $0B, $0B, $0B
    .org $6D1B
    .db $0B
    .org $6D24              ; row 20: columns 0x14, 0x17-0x19, 0x1C
    .db $0B
    .org $6D27
    .db $0B, $0B, $0B
    .org $6D2C
    .db $0B
    .org $6E30              ; row 29: column 0
    .db $02
    .org $6ED0
    .db $3A, $00, $00, $00, $08, $09, $09, $0A, $0A, $08, $08, $0A, $0D, $0D, $00, $25
    .db $00, $00, $00, $00, $09, $22, $22, $0A, $09, $09, $1C, $27, $08, $28, $29, $00
    .org $6F10
    .db $37, $00, $00, $00, $08, $09, $09, $0A, $0A, $08, $08, $0A, $0D, $0D, $00, $25
    .db $00, $00, $00, $00, $09, $22, $22, $0A, $09, $09, $1C, $27, $08, $28, $29, $00
    .db $3C                 ; row 37: column 0
    .org $74B0              ; row 81: column 0
    .db $02
    .org $7669              ; row 94: columns 0x19-0x1C
    .db $21, $21, $21, $21
    .org $7674              ; row 95: columns 4-9
    .db $0B, $0B, $0B, $0B, $0B, $0B
    .org $7690              ; row 96: columns 0 and 4-9
    .db $3D
    .org $7694
    .db $0B, $0B, $0B, $0B, $0B, $0B
    .org $7730
    .db $03, $06, $06, $06, $16, $16, $16, $16, $16, $16, $00, $00, $00, $00, $00, $00
    .db $00, $00, $00, $00, $1C, $1B, $1B, $00, $00, $20, $20, $20, $20, $20, $20, $00
    .org $7770
    .db $02, $19, $18, $18, $33, $33, $32, $14, $00, $32, $00, $00, $18, $00, $00, $00
    .db $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00
    .org $77D0
    .db $03, $00, $00, $07, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00
    .db $00, $00, $00, $00, $00, $00, $00, $00, $1C, $00, $00, $00, $00, $00, $00, $00
    .org $7870
    .db $05, $06, $06, $06, $36, $36, $36, $36, $36, $36, $36, $36, $14, $36, $00, $00
    .db $00, $00, $00, $00, $36, $36, $36, $36, $00, $36, $36, $36, $36, $36, $36, $00

; The filler after the table, as far as rows 115-127 reach.
    .org $78F0
reaction_table_filler:
    .ds 13 * 32, $07
; The rest of the filler to the bank's end, read by nothing, but for the
; tails other listings keep there as free room: 7A90-7AA7, 7AB0-7AC5,
; 7AD0-7AF7, 7F80-7F92, 7FB0-7FCE and 7FF4-7FFF.
    .org $7AA8
    .ds $7AB0 - $7AA8, $07
    .org $7AC6
    .ds $7AD0 - $7AC6, $07
    .org $7AF8
    .ds $7F80 - $7AF8, $07
    .org $7F93
    .ds $7FB0 - $7F93, $07
    .org $7FCF
    .ds $7FF4 - $7FCF, $07
