; The visitor character (the second character's record with id 0x0E): its
; hunt for the pickups it drops when caught, its stun, verdict, scene and
; departure, the routines of its flight, its searches, its drops and the
; toll, and its route tables. Its first states lie before this code.
    .include "shared_names.inc"
    .bank 5

    .org $6595
; Texts of group 0x07 for a visit count of 1-4.
visitor_greetings:
    .db $01, $02, $03, $04
; radius_y, radius_x by form once it hunts.
visitor_radii:
    .db $02, $02, $02, $02, $04, $04
    .assert $ == $659F

; ---------------------------------------------------------------------------
; Flight.

; The hover: z by speed_z without gravity, speed_z reversed every 0x16
; frames; form 2 keeps its height.
func_05_659f:
    ld e, player_object + obj_damage
    ld a, [de]
    cp 2
    ret z
    ld c, 0
    call func_1f04
    ld h, d
    ld l, player_object + obj_local_3c
    dec [hl]
    ret nz
    ld [hl], $16
    ld l, player_object + obj_speed_z
    xor a
    sub [hl]
    ld [hl+], a
    ld a, 0
    sbc a, [hl]
    ld [hl], a
    ret
    .assert $ <= $65BE

; One step toward the wanted angle every local_3a calls.
    .org $65BE
func_05_65be:
    ld h, d
    ld l, player_object + obj_local_3b
    dec [hl]
    ret nz
    dec l
    ld a, [hl+]                 ; local_3a
    ld [hl+], a
    inc l
    ld a, [hl]                  ; local_3d
    jp func_1f92
    .assert $ <= $65D2

; The flight animation by the direction of the angle, once catchable;
; started only when it changes. NZ always.
    .org $65D2
func_05_65d2:
    ld e, player_object + obj_local_3e
    ld a, [de]
    and a
    jr z, .done
    ld e, player_object + obj_angle
    call func_26a3
    add a, 4
    call visitor_pose_if_new
.done:
    or $01
    ret
    .assert $ <= $65F0

; ---------------------------------------------------------------------------
; State 6: the hunt. Hover, then (no text box) the music, the turn, the
; target choice, the move and the test for the target.
    .org $65F0
func_05_65f0:
    call func_05_659f
    call func_2a36
    call func_1832
    ld a, [music_playing]
    cp $2C
    jr z, .aim
    ld a, $2C
    ld [music_playing], a
    call func_0c74
.aim:
    ld e, player_object + obj_local_3d
    ld a, [de]
    ld e, player_object + obj_angle
    ld b, a
    ld a, [de]
    cp b
    call nz, func_05_65be
    call func_05_6ad0
    call func_1fdb
    jp visitor_hunt_contact
    .assert $ <= $664C

; State 7: at the target. Form 1 may lift an id-3 object first; then the
; target is eaten once it has been delivered, or given up when it is gone.
; A target page that another object has taken by then is not written.
    .org $664C
func_05_664c:
    call func_2a36
    ld e, player_object + obj_damage
    ld a, [de]
    dec a
    jr nz, .target
    ld h, d
    ld l, player_object + obj_radius_y
    ld [hl], 8
    inc l
    ld [hl], $0A
    call func_05_6a8c
    jr nz, .second
    call .overlaps
    jr c, .lift
    ld e, player_object + obj_related_object
    ld a, [de]
    ld h, a                     ; the page examined
.second:
    call func_05_6a9a
    jr nz, .radii
    call .overlaps
    jr c, .lift
    ld e, player_object + obj_related_object
    xor a
    ld [de], a
    jr .radii
.lift:
    ld e, player_object + obj_related_object
    ld a, [de]
    ld h, a
    call visitor_lift
.radii:
    ld h, d
    ld l, player_object + obj_radius_y
    ld [hl], 2
    inc l
    ld [hl], 2
.target:
    ld e, player_object + obj_related_object2
    ld a, [de]
    and a
    ret z
    ld h, a
    inc e
    ld a, [de]
    ld l, a
    ld a, [hl]                  ; enabled
    and a
    jr z, .gone
    inc l
    inc l
    bit 7, [hl]                 ; no longer available
    jr nz, .gone
    ld e, player_object + obj_damage_taken
    ld a, [de]
    and a
    ret z                       ; not delivered yet
    ld a, l
    and $C0
    ld l, a
    inc l
    ld a, [hl-]
    and $FE
    cp $14                      ; still a pickup, 0x14 or 0x15
    jr nz, .eaten               ; the page taken by another object: not written
    ld a, l
    push hl
    or obj_param
    ld l, a
    ld [hl], $80                ; it deletes itself
    pop hl
    ld a, l
    or obj_invincible_counter
    ld l, a
    ld [hl], 0
    ld a, l
    and $C0
    or obj_collision_flags
    ld l, a
    ld [hl], 0
.eaten:
    ld e, player_object + obj_freeze_counter
    ld a, [de]
    ld hl, visitor_kind_values
    rst $10
    ld e, player_object + obj_health
    ld a, [de]
    add a, [hl]
    ld [de], a
    ld e, player_object + obj_freeze_counter
    ld a, $0E
    ld [de], a
    ld e, player_object + obj_damage
    ld a, [de]
    and a
    jr nz, .gone
    ld e, player_object + obj_state
    ld a, 10
    ld [de], a
    jr .aim
.gone:
    ld e, player_object + obj_related_object
    ld a, [de]
    and a
    ret nz                      ; an id-3 object is still in view
    ld e, player_object + obj_state
    ld a, 6
    ld [de], a
.aim:
    ld e, player_object + obj_local_3d
    ld a, [de]
    ld e, player_object + obj_angle
    ld [de], a
    ret
; Carry when the class-00 record of page H overlaps the visitor.
.overlaps:
    ld l, player_object
    jp func_1d18
    .assert $ <= $673C

; State 10: the meal pause; then the kept height again.
    .org $673C
func_05_673c:
    call func_2a36
    call func_2396
    ret nz
    ld l, player_object + obj_state
    ld [hl], 6
    ld l, player_object + obj_direction
    ld a, [hl]
    ld l, player_object + obj_z
    ld [hl], a
    ld a, $04
    jp func_2a51
    .assert $ <= $6752

; State 8: stunned after a lift (form 1): a pause, a fall, a rest, a rise.
    .org $6752
func_05_6752:
    call func_2a36
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw visitor_stun_pause, visitor_stun_fall, visitor_stun_rest, func_05_678f
    .assert $ == $6761
visitor_stun_pause:
    call func_2396
    ret nz
    call func_23aa
    ld l, player_object + obj_speed_z
    xor a
    ld [hl+], a
    ld [hl], a
    ld a, $13
    jp func_2a51
    .assert $ <= $6773
    .org $6773
visitor_stun_fall:
    ld c, $40
    call func_1f04
    ret nz
    call func_23aa
    ld l, player_object + obj_counter2
    ld [hl], $40
    ret
    .assert $ <= $6782
    .org $6782
visitor_stun_rest:
    call func_2396
    ret nz
    call func_23aa
    ld a, $08
    jp func_2a51
    .assert $ <= $678F
    .org $678F
func_05_678f:
    ld h, d
    ld l, player_object + obj_z
    dec [hl]
    ld a, [hl]
    cp $E9
    ret nc
    ld l, player_object + obj_state
    ld [hl], 6
    ld l, player_object + obj_health
    inc [hl]
    ld l, player_object + obj_speed_z
    ld [hl], $40
    inc l
    ld [hl], 0
    jp func_05_6ad0
    .assert $ == $67A8

; State 9: the verdict, then away to the left at 3 px a frame.
func_05_67a8:
    call func_2a36
    ld e, player_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw visitor_verdict, visitor_leaving, func_05_681c
    .assert $ == $67B5
; 0 both nothing, 1 a tie, 2 the visitor ate more, 3 the player got more.
visitor_verdict:
    call func_1832
    ld a, $3C
    ld [item_use_delay], a
    call func_23aa
    ld l, player_object + obj_health
    ld b, [hl]
    inc l
    ld a, [hl]                  ; collision_result: what the player got
    sub b
    ld c, 2
    jr c, .text
    inc c
    and a
    jr nz, .text
    ld c, a
    or b
    jr z, .text
    inc c
.text:
    ld a, c
    ld hl, visitor_verdict_texts
    rst $18
    ld a, [hl+]
    ld c, a
    ld b, [hl]
    call func_184b
    call func_05_6aca
    call func_26a4
    add a, 4
    jp visitor_pose
    .assert $ <= $67EE
    .org $67EE
visitor_verdict_texts:
    .dw $070C, $0708, $0706, $0707
    .assert $ == $67F6
visitor_leaving:
    call func_05_659f
    call func_1832
    ld a, $80
    ld [text_box_open], a       ; the game is held until it has left
    ld a, $1F
    ld [freeze_flags], a
    ld h, d
    ld l, player_object + obj_angle
    ld [hl], $18
    ld l, player_object + obj_speed
    ld [hl], $78
    call func_23aa
    ld a, $07
    jp visitor_pose
    .assert $ <= $681C
    .org $681C
func_05_681c:
    call func_05_659f
    call func_1fdb
    call func_2142
    ret c
    .assert $ == $6826

; The departure: the game released, the visit counted, then the removal.
func_05_6826:
    xor a
    ld [text_box_open], a
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld [screen_exit_lock], a
    call func_05_6b8e
    .assert $ == $6836
; The removal: the room's music again; the return into the player-object
; update is dropped, so the first record is not run in this frame.
func_05_6836:
    ld a, [room_music]
    ld [music_playing], a
    call func_0c74
    pop hl
    xor a
    ld [second_character_spawned], a
    jp func_2c29
    .assert $ == $6847

; State 11: in place for the scripted scene, facing the controlled
; character; the scene record steers it and at its end writes sub_state 2.
func_05_6847:
    ld e, player_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, .scene_over
    call func_05_659f
    call func_1e5a
    call func_26a4
    ld b, a
    ld e, player_object + obj_direction
    ld a, [de]
    cp b
    ld a, b
    ld [de], a
    jr z, .facing
    add a, 4
    call visitor_pose
.facing:
    call func_1832
    ld hl, character_event_flags
    set 5, [hl]
    ld e, player_object + obj_angle
    ld a, [de]
    bit 7, a
    ret nz
    jp func_1fdb
.scene_over:
    dec a
    ld [de], a
    ret nz
    ld bc, $070B
    call func_184b
    ld h, d
    ld l, player_object + obj_angle
    ld [hl], $18
    call func_23a5
    ld l, player_object + obj_speed
    ld [hl], $78
    jr func_05_688d             ; state 12 at once
    .assert $ <= $688D
    .org $688D
; State 12: away to the left after the scene.
func_05_688d:
    call func_05_659f
    call func_1832
    call func_1fdb
    ld hl, character_event_flags
    bit 4, [hl]
    jr z, .away
    res 4, [hl]
    ld a, $07
    call visitor_pose
.away:
    call func_2142
    ret c
    jp func_05_6826
    .assert $ <= $68AE

; Keeps a class-00 record within y 0x20-0x78 and x 0x08-0x98, pixel bytes
; only; 0xF0-0xFF counts as 0.
    .org $68AE
func_05_68ae:
    ld h, d
    ld l, player_object + obj_y
    ld a, [hl]
    cp $F0
    jr c, .y
    xor a
.y:
    cp $20
    jr nc, .y_high
    ld a, $20
    jr .y_done
.y_high:
    cp $78
    jr c, .y_done
    ld a, $78
.y_done:
    ld [hl], a
    ld l, player_object + obj_x
    ld a, [hl]
    cp $F0
    jr c, .x
    xor a
.x:
    cp $08
    jr nc, .x_high
    ld a, $08
    jr .x_done
.x_high:
    cp $98
    jr c, .x_done
    ld a, $98
.x_done:
    ld [hl], a
    ret
    .assert $ <= $68DF

; ---------------------------------------------------------------------------
; The catch: the scene when item 0x41 has the value 1; else five drops at
; the visitor (special kinds on top) and a toll of up to five payments at
; the controlled character.
    .org $68DF
func_05_68df:
    ld a, $41
    call func_1717
    jr nc, .drops
    dec a
    jr nz, .drops
    ld b, $94
    call func_24af
    ret nz                      ; no record: neither scene nor drops
    ld hl, character_event_flags
    set 4, [hl]
    ret
.drops:
    ld h, d
    ld l, player_object + obj_collision_result
    xor a
    ld [hl], a
    ld l, player_object + obj_health
    ld [hl], a
    ld l, player_object + obj_counter
    ld [hl], 5
    ; Every kind the drops can draw needs item 0x02 or 0x03: with neither
    ; no draw would ever count, so the catch brings the toll alone.
    call .drop_item_owned
    jp nc, visitor_toll
.draw:
    ld e, player_object + obj_param
    ld a, [de]
    ld hl, visitor_drop_weights
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_0440
    ld a, b
    call func_05_6948
    jr c, .count
    jr nz, .draw                ; not given: drawn again, not counted
.count:
    ld h, d
    ld l, player_object + obj_counter
    dec [hl]
    jr nz, .draw
    jp visitor_toll
; Carry when item 0x02 or 0x03 is owned. HL kept.
.drop_item_owned:
    ld a, $02
    call func_1717
    ret c
    ld a, $03
    jp func_1717
    .assert $ <= $6948

    .org $6948
; One drop attempt of kind A: NZ not given, Z given, carry no free record.
; The kind goes to hram_temp + 1 only after the query, which leaves the
; item's id there.
func_05_6948:
    ld c, a
    ld hl, visitor_drop_items
    rst $10
    ld a, [hl]
    call func_1717
    jr nc, .not_given
    ld a, c
    ldh [hram_temp + 1], a
    cp 5
    jp nc, func_05_69cf
    and a
    jp nz, visitor_special_kind
    ld hl, character_event_flags
    bit 7, [hl]
    ret nz                      ; collected once: never again
    ld e, player_object + obj_invincible_counter
    ld a, [de]
    and a
    ret nz                      ; once a visit
    inc a
    ld [de], a
    jp visitor_special_pickup
.not_given:
    or $01
    ret
    .assert $ <= $6980

    .org $6980
; The bit of the special kinds 1-4 in knockback_angle: 2 and 3 share one.
visitor_special_masks:
    .db $04, $02, $02, $01
visitor_drop_weights:
    .dw visitor_drop_weights_0, visitor_drop_weights_1
visitor_drop_weights_0:
    .db $14, $0E, $0E, $1E, $20, $00, $00, $00, $00, $00, $28, $2E, $28, $14
visitor_drop_weights_1:
    .db $00, $02, $04, $08, $0A, $00, $00, $00, $00, $00, $32, $34, $3C, $46
visitor_toll_weights:
    .db $00, $00, $00, $00, $00, $20, $20, $20, $20, $20, $20, $20, $00, $20
; The value of a pickup of each kind 0-14.
visitor_kind_values:
    .db $3C, $0F, $0A, $08, $06, $05, $05, $05, $05, $05, $04, $03, $02, $01, $00
; The item that must be owned for a kind to be dropped.
visitor_drop_items:
    .db $02, $02, $02, $02, $02, $20, $21, $22, $23, $24, $03, $02, $02, $02
    .assert $ == $69CF

; An ordinary pickup of kind hram_temp + 1 at the class-00 record of page
; D: Z on success; carry when no secondary record is free.
func_05_69cf:
    call func_3ea7
    scf
    ret nz
    ld [hl], $14
    inc l
    ldh a, [hram_temp + 1]
    ld [hl+], a                 ; sub_id
    ld [hl], a                  ; param
    ld e, player_object + obj_y
    call func_2202
    xor a
    ret
    .assert $ <= $69E3

    .org $69E3
; A special pickup at the visitor: carry when none is free, else Z only
; when the visitor is on the ground.
visitor_special_pickup:
    call func_3ea7
    scf
    ret nz
    ld [hl], $15
    inc l
    ldh a, [hram_temp + 1]
    ld [hl+], a
    ld [hl], a
    call func_21fd
    and a                       ; the z copied
    ret
    .assert $ <= $69F5

    .org $69F5
; ---------------------------------------------------------------------------
; The target: a special pickup of kinds 0-4 in that order wherever it is,
; else the nearest ordinary pickup of the first kind in the order that has
; any (a tie goes to the higher page). Z and HL = page:C0, or NZ.
func_05_69f5:
    ld c, 0
.kind:
    ld h, high(object_records)
.special:
    ld l, secondary_object + obj_enabled
    ld a, [hl+]
    and a
    jr z, .next_special
    ld a, [hl+]
    cp $15
    jr nz, .next_special
    ld a, [hl]
    cp c
    jr z, .found
.next_special:
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .special
    inc c
    ld a, c
    cp 5
    jr nz, .kind
    ld hl, visitor_kind_order
.ordinary:
    ld a, [hl+]
    push hl
    ld c, a
    xor a
    ldh [hram_temp + 7], a      ; the best page: none
    dec a
    ldh [hram_temp + 3], a      ; the best distance
    ld h, high(object_records)
.record:
    ld l, secondary_object + obj_enabled
    ld a, [hl+]
    and a
    jr z, .next
    ld a, [hl+]
    cp $14
    jr nz, .next
    ld a, [hl]
    cp c
    jr nz, .next
    ld l, secondary_object + obj_y
    ld e, player_object + obj_y
    ld a, [de]
    sub [hl]
    jr nc, .dy
    cpl
    inc a
.dy:
    ldh [hram_temp + 2], a
    ld l, secondary_object + obj_x
    ld e, player_object + obj_x
    ld a, [de]
    sub [hl]
    jr nc, .dx
    cpl
    inc a
.dx:
    ld b, a
    ldh a, [hram_temp + 2]
    add a, b
    ld b, a
    ldh a, [hram_temp + 3]
    cp b
    jr c, .next                 ; nearer one kept
    ld a, b
    ldh [hram_temp + 3], a
    ld a, h
    ldh [hram_temp + 7], a
.next:
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .record
    pop hl
    ldh a, [hram_temp + 7]
    and a
    jr nz, .nearest
    ld a, l
    cp low(visitor_kind_order + 9)
    jr nz, .ordinary
    or a
    ret
.nearest:
    ld h, a
.found:
    ld l, secondary_object
    xor a
    ret
    .assert $ <= $6A83

    .org $6A83
visitor_kind_order:
    .db $05, $06, $07, $08, $09, $0A, $0B, $0C, $0D
    .assert $ == $6A8C

; The first id-3 record of pages D6-DF that the visitor may lift:
; related_object cleared first.
func_05_6a8c:
    ld e, player_object + obj_related_object
    xor a
    ld [de], a
    inc e
    ld [de], a
    ld c, 3
    call func_2274
    jr func_05_6a9a.test
    .assert $ <= $6A9A

    .org $6A9A
; The next after page H. Accepted: held already, or on the ground and
; neither removed nor picked up; kept in related_object with Z.
func_05_6a9a:
    ld c, 3
    call func_227b
.test:
    ret nz
    ld l, player_object + obj_reaction_flags
    ld a, [hl]
    bit 7, a
    jr nz, .accept
    and $60
    ret nz
    ld l, player_object + obj_z
    bit 7, [hl]
    ret nz
.accept:
    ld e, player_object + obj_related_object
    ld a, h
    ld [de], a
    inc e
    xor a
    ld [de], a
    ret
    .assert $ <= $6AB7

; ---------------------------------------------------------------------------
; Services.

; The lift-off: 8 px up, sinking a quarter pixel a frame. HL = local_3d.
func_05_6ab7:
    ld h, d
    ld l, player_object + obj_z
    ld [hl], $F8
    ld l, player_object + obj_speed_z
    ld [hl], $40
    inc l
    ld [hl], $00
    ld l, player_object + obj_local_3c
    ld [hl], $16
    inc l
    ret
    .assert $ <= $6ACA

    .org $6ACA
; The quarter (0, 8, 0x10, 0x18) toward the controlled character.
func_05_6aca:
    call func_1e5a
    and $18
    ret
    .assert $ == $6AD0

; The target choice: the found pickup in related_object2 (page, 0xC0),
; its delivery cleared and the wanted angle toward it; none: the verdict.
func_05_6ad0:
    call func_05_69f5
    jr nz, .none
    ld e, player_object + obj_related_object2
    ld a, h
    ld [de], a
    inc e
    ld a, l
    ld [de], a
    ld e, player_object + obj_damage_taken
    xor a
    ld [de], a
    ld l, secondary_object + obj_y
    ld b, [hl]
    ld l, secondary_object + obj_x
    ld c, [hl]
    call func_1e62
    ld e, player_object + obj_local_3d
    ld [de], a
    ret
.none:
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 9
    inc l
    ld [hl], 0
    ret
    .assert $ <= $6B00

; The toll of kind B (5-13): NZ with the kind taken in hram_temp + 1, or
; Z with A = 0.
    .org $6B00
func_05_6b00:
    ld a, b
    sub 5
    nop                     ; the word table begins at 6B05
    rst $00
    .dw visitor_toll_counted, visitor_toll_counted, visitor_toll_counted
    .dw visitor_toll_counted, visitor_toll_counted, visitor_toll_bombs
    .dw visitor_toll_health, visitor_toll_health, visitor_toll_money
    .assert $ == $6B17
; One unit of money, stopping at 0.
visitor_toll_money:
    ld hl, money_bcd
    ld a, [hl+]
    or [hl]
    ret z
    ld a, 1
    call func_1751
    ld a, $0C
    jr visitor_toll_taken
    .assert $ == $6B26
visitor_toll_bombs:
    ld a, $0A
    ldh [hram_temp + 1], a
    call func_1717
    jr nc, visitor_toll_none
    ld hl, item_03_count
    ld c, 4
    jr visitor_toll_counted.take
visitor_toll_none:
    xor a
    ret
    .assert $ <= $6B3E
; Kinds 5-9: the item whose id is the kind, and its count.
    .org $6B3E
visitor_toll_counted:
    ld a, b
    ldh [hram_temp + 1], a
    call func_1717
    jr nc, visitor_toll_none
    ld a, b
    sub 5
    ld hl, item_20_24_counts
    rst $10
    ld c, 5
; C (BCD) from the count at HL when it holds as much, and the counts shown
; again.
.take:
    ld a, [hl]
    cp c
    jr c, visitor_toll_none
    sub c
    daa
    ld [hl], a
    call func_17b1
    jr visitor_toll_taken.paid
    .assert $ == $6B5B
visitor_toll_health:
    ld a, [player_health]
    cp $0C
    jr c, visitor_toll_none
    sub 4
    ld [player_health], a
    ld hl, hud_refresh_flags
    set 2, [hl]
    ld a, $0B
visitor_toll_taken:
    ldh [hram_temp + 1], a
.paid:
    or $01
    ret
    .assert $ <= $6B73

; The landing check of a form-0 visitor at its target: counter2 0x30, the
; height kept in direction; on a plain cell it lands (NZ, A = form), else
; Z with A = 0.
    .org $6B73
func_05_6b73:
    ld h, d
    ld l, player_object + obj_counter2
    ld [hl], $30
    ld l, player_object + obj_z
    ld a, [hl]
    ld l, player_object + obj_direction
    ld [hl], a
    call func_149b
    jr z, .land
    xor a
    ret
.land:
    ld e, player_object + obj_z_fraction
    ld [de], a
    inc e                       ; NZ
    ld [de], a
    ld e, player_object + obj_damage
    ld a, [de]
    ret
    .assert $ <= $6B8E

    .org $6B8E
; The visit count, stopping at 15.
func_05_6b8e:
    ld hl, character_event_flags
    ld a, [hl]
    and $0F
    cp $0F
    ret z
    inc [hl]
    ret
    .assert $ <= $6B9E

; ---------------------------------------------------------------------------
; Routes: a turn interval, then (wanted angle, frames) pairs ending in
; (0xFF, 0xFF); the random ones start with y and x.
    .org $6B9E
visitor_entry_routes:
    .dw .route0, .route1
.route0:
    .db $02, $18, $64, $10, $02, $08, $1E, $10, $02, $18, $7A, $FF, $FF
.route1:
    .db $04, $18, $64, $10, $04, $08, $64, $FF, $FF
    .assert $ == $6BB8
visitor_route_choice:
    .db 0, 1, 2, 0, 3, 4, 5, 3, 6, 7, 1, 2, 4, 5, 6, 7
visitor_random_routes:
    .dw .r0, .r1, .r2, .r3, .r4, .r5, .r6, .r7
.r0:
    .db $18, $B8, $02, $18, $4B, $10, $01, $08, $32, $10, $01, $18, $46, $FF, $FF
.r1:
    .db $70, $B8, $02, $18, $4B, $00, $01, $08, $32, $00, $01, $18, $46, $FF, $FF
.r2:
    .db $18, $F0, $02, $08, $46, $10, $19, $18, $28, $00, $14, $08, $19, $10, $0F
    .db $18, $14, $00, $0A, $08, $0F, $10, $32, $FF, $FF
.r3:
    .db $A0, $90, $02, $00, $37, $18, $01, $10, $19, $18, $01, $00, $19, $18, $01
    .db $10, $3C, $FF, $FF
.r4:
    .db $A0, $10, $02, $00, $37, $08, $01, $10, $19, $08, $01, $00, $19, $08, $01
    .db $10, $3C, $FF, $FF
.r5:
    .db $18, $F0, $01, $08, $28, $16, $0F, $08, $2D, $16, $0A, $08, $37, $FF, $FF
.r6:
    .db $F0, $30, $02, $14, $19, $05, $11, $14, $0A, $17, $05, $10, $01, $05, $1E
    .db $14, $1E, $FF, $FF
.r7:
    .db $F0, $70, $02, $0C, $19, $1B, $11, $0C, $08, $0A, $02, $10, $01, $1B, $0F
    .db $0C, $1E, $FF, $FF
    .assert $ == $6C6A

; ---------------------------------------------------------------------------
; Tails in the free room at the end of the bank.
    .org $7E50

; The pose A + 4 x form (the flight and leaving animations).
visitor_pose:
    ld b, a
    ld e, player_object + obj_damage
    ld a, [de]
    add a, a
    add a, a
    add a, b
    jp func_2a51

; The same, unless it runs already.
visitor_pose_if_new:
    ld b, a
    ld e, player_object + obj_damage
    ld a, [de]
    add a, a
    add a, a
    add a, b
    ld e, player_object + obj_local_30
    ld b, a
    ld a, [de]
    cp b
    ret z
    ld a, b
    jp func_2a51

; State 6 after the move: the test for the target (none when the choice
; of this frame found nothing), then the catch or the clamp.
visitor_hunt_contact:
    ld e, player_object + obj_state
    ld a, [de]
    cp 9
    jp z, func_05_68ae          ; no stale target is touched
    ld e, player_object + obj_related_object2
    ld a, [de]
    ld h, a
    inc e
    ld a, [de]
    ld l, a
    call func_1d18
    jp nc, func_05_68ae
    ld e, player_object + obj_related_object2
    ld a, [de]
    ld h, a
    ld l, secondary_object + obj_state
    ld [hl], 4                  ; it delivers itself
    inc l
    ld [hl], 0
    ld l, secondary_object + obj_param
    ld a, [hl]
    ld e, player_object + obj_freeze_counter
    ld [de], a
    ld e, player_object + obj_state
    ld a, 7
    ld [de], a
    ld e, player_object + obj_damage
    ld a, [de]
    and a
    jr nz, .flying
    call func_05_6b73
    ret z                       ; eats in the air
.flying:
    add a, $16
    jp func_2a51

; The lift of the id-3 object of page H: pulled a pixel per axis, raised
; only in a frame that began with both axes equal; at z 0xF8 it goes, the
; visitor is stunned and lets its target go (not written once another
; object has taken its page).
visitor_lift:
    ld l, player_object + obj_reaction_flags
    set 7, [hl]
    ld b, 0
    ld l, player_object + obj_y
    call .pull
    ld l, player_object + obj_x
    call .pull
    ld a, b
    and a
    ret nz
    ld l, player_object + obj_z_fraction
    ld a, [hl]
    sub $40
    ld [hl+], a
    ld a, [hl]
    sbc a, 0
    ld [hl], a
    cp $F8
    ret nz
    ld l, player_object + obj_reaction_flags
    set 5, [hl]
    ld a, $1A
    call func_2a51
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 8
    inc l
    ld [hl], 0
    ld l, player_object + obj_counter2
    ld [hl], $20
    ld l, player_object + obj_related_object2
    ld a, [hl+]
    ld c, [hl]
    ld b, a
    ld a, [bc]                  ; enabled
    and a
    jr z, .released
    inc c
    ld a, [bc]
    dec c
    and $FE
    cp $14                      ; still a pickup, 0x14 or 0x15
    jr nz, .released            ; the page taken by another object: not written
    ld a, c
    or obj_state
    ld c, a
    ld a, 1
    ld [bc], a
    ld a, c
    and $C0
    or obj_angle
    ld c, a
    ld a, $80
    ld [bc], a
.released:
    ld h, d
    ld l, player_object + obj_related_object2
    ld [hl], 0
    ret
; One pixel of the byte at HL toward the visitor's (E = L); B counts moves.
.pull:
    ld e, l
    ld a, [de]
    cp [hl]
    ret z
    inc b
    jr c, .down
    inc [hl]
    ret
.down:
    dec [hl]
    ret

; The special kinds 1-4 of a drop attempt: once a visit each, 2 and 3 in
; one.
visitor_special_kind:
    dec a
    ld hl, visitor_special_masks
    rst $10
    ld e, player_object + obj_knockback_angle
    ld a, [de]
    and [hl]
    ret nz
    ld a, [de]
    or [hl]
    ld [de], a
    jp visitor_special_pickup

; The toll loop of the catch: at most 31 passes, five payments, each a
; pickup at the controlled character.
visitor_toll:
    ld a, $20
    ldh [hram_temp + 2], a
    ld [hl], 5
.pass:
    ldh a, [hram_temp + 2]
    dec a
    ldh [hram_temp + 2], a
    ret z
    ld hl, visitor_toll_weights
    call func_0440
    call func_05_6b00
    jr z, .pass
    push de
    ld d, high(first_character_record)
    call func_05_69cf
    pop de
    ld h, d
    ld l, player_object + obj_counter
    dec [hl]
    jr nz, .pass
    ret
