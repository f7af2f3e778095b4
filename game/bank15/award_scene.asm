; The award scene (id 0xE6), by sub_id: 0 the controller, whose script
; (0B:7F66, continued from a copied block) plays the scene; 1 the four
; corner movers that drop trail objects; 2 the award, which hovers, flies
; to the player, falls on the player and gives item 7; 3 its sparkle.
; push_event_counter is the scene's hand-shake: the award sets it at its
; end, the sparkle goes then and the controller's script goes on.
; The running dispatch on sub_id (6FE8) has no translation.
    .include "shared_names.inc"
    .bank $15

    .org $6F5E
func_15_6f5e:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .set_up, award_scene_running

.set_up:
    ld h, d
    ld l, e
    inc [hl]
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw .controller, .mover, award_scene_award_set_up, func_15_6fe2

; Once bit 5 of the room's flag byte is set the scene has been played.
.controller:
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    xor a
    ld [push_event_counter], a
    ld hl, award_controller_script
    jp func_24fe

.mover:
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], 60                 ; frames of movement
    inc l
    ld [hl], 90                 ; frames of waiting
    ld l, scripted_object + obj_param
    ld a, [hl]
    add a, a
    ld hl, award_scene_movers
    rst $18
    ld e, scripted_object + obj_angle
    ld a, [hl+]
    ld [de], a
    ld e, scripted_object + obj_attributes
    ld a, [hl+]
    ld [de], a
    ld e, scripted_object + obj_local_3b
    ld a, [hl+]
    ld [de], a
    ld e, scripted_object + obj_speed
    ld a, [hl]
    ld [de], a
    jp func_1e15
    .assert $ <= $6FAE

    .org $6FAE
; angle, palette, frames to the first trail object, speed
award_scene_movers:
    .db $03, $00, $08, $3C
    .db $0B, $02, $0C, $28
    .db $15, $03, $10, $28
    .db $1D, $01, $14, $3C

; Without a free record for the sparkle the award is never drawn.
award_scene_award_set_up:
    ld a, 4
    call func_248d
    ld h, d
    ld l, scripted_object + obj_z
    ld [hl], $F0
    ld l, scripted_object + obj_counter
    xor a
    ld [hl+], a
    ld [hl], 48                 ; hover steps
    ld bc, $E603
    call func_24b1
    ret nz
    ld l, scripted_object + obj_related_object
    ldh a, [active_object_class]
    ld [hl+], a
    ldh a, [active_object_page]
    ld [hl], a
    jp func_1e1e
    .assert $ <= $6FE2

    .org $6FE2
func_15_6fe2:
    call func_26ac
    jp func_1e27
    .assert $ == $6FE8

award_scene_running:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw award_scene_controller, award_scene_mover, award_scene_award, award_scene_sparkle
    .assert $ == $6FF4

award_scene_controller:
    call award_scene_hand_shake
    ret nc
    jp func_3ad9
    .assert $ == $6FFB

award_scene_mover:
    call func_25b8
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, .move
    call func_238c
    ret nz
    ld l, scripted_object + obj_sub_state
    inc [hl]
.move:
    call func_15_7121
    call func_1fdb
    call func_2387
    ret nz
    jp func_3ad9
    .assert $ <= $701A

    .org $701A
award_scene_award:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .hover, award_scene_fly, award_scene_fall, award_scene_present, award_scene_read
    .dw award_scene_pause, award_scene_vanish

; A hover step every fourth frame, 48 of them.
.hover:
    ld a, [frame_tick]
    and 3
    ret nz
    ld h, d
    ld l, scripted_object + obj_counter
    inc [hl]
    ld a, [hl]
    and $0F
    ld hl, award_scene_hover
    rst $10
    ld a, [hl]
    add a, $F0
    ld h, d
    ld l, scripted_object + obj_z
    ld [hl], a
    call func_238c
    ret nz
    call func_2b57
    xor a
    ld [first_character_record + obj_direction], a
    call func_1e5a
    ld e, scripted_object + obj_angle
    ld [de], a
    ld h, d
    ld l, scripted_object + obj_speed
    ld [hl], $14
    ld l, scripted_object + obj_sub_state
    inc [hl]
    ret
    .assert $ <= $705F

    .org $705F
award_scene_hover:
    .db 0, 0, -1, -1, -1, -2, -2, -2, -2, -2, -2, -1, -1, -1, -1, 0

; Flying, the award meets the player whatever their heights.
award_scene_fly:
    call func_1e5a
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_1fdb
    call func_1c35
    ret nc
    ld h, d
    ld l, scripted_object + obj_radius_x
    ld [hl], 6
    jr award_scene_fall.next

award_scene_fall:
    ld c, 8
    call func_1f04
    jr z, .landed
    call func_1bee
    ret nc
.landed:
    ld h, d
    ld l, scripted_object + obj_counter2
    ld [hl], 30
.next:
    ld l, scripted_object + obj_sub_state
    inc [hl]
    ret

; Above the player's head while the item is given.
award_scene_present:
    call func_238c
    ret nz
    ld l, scripted_object + obj_sub_state
    inc [hl]
    ld l, scripted_object + obj_y
    ld a, [first_character_record + obj_y]
    sub $0E
    ld [hl], a
    ld l, scripted_object + obj_x
    ld a, [first_character_record + obj_x]
    sub 4
    ld [hl], a
    xor a
    ld l, scripted_object + obj_z
    ld [hl], a
    ld l, scripted_object + obj_speed
    ld [hl], a
    ld hl, player_state_request
    ld [hl], 4
    inc l
    ld [hl], a
    ld bc, $0071
    call func_184b
    call func_1956
    set 5, [hl]
    ld a, 6
    call func_0c74
    ld a, 7
    ld c, a
    call func_16eb
    jp func_31d4

award_scene_read:
    call func_1832
    call func_23a0
    ld hl, $7F6A                ; 0B:7F6A, a pause of 50 frames
    jp func_24fe

award_scene_pause:
    call func_250c
    ret nc
    call func_23a0
    ld l, scripted_object + obj_counter2
    ld [hl], 20
    jp func_31fb

award_scene_vanish:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_238c
    ret nz
    ld a, 1
    ld [push_event_counter], a
    jp func_3ad9
    .assert $ <= $7100

    .org $7100
award_scene_sparkle:
    ld a, [push_event_counter]
    and a
    jp nz, func_3ad9
    xor a
    call func_211e
    call func_222f
    call func_25b8
    ld h, d
    ld l, scripted_object + obj_anim_param
    ld a, [hl]
    and a
    ret z
    ld [hl], 0
    ld l, scripted_object + obj_draw_flags
    ld a, [hl]
    xor $80                     ; blink
    ld [hl], a
    ret
    .assert $ <= $7121

    .org $7121
; A trail object every 16 frames (none when no record is free).
func_15_7121:
    ld h, d
    ld l, scripted_object + obj_local_3b
    dec [hl]
    ret nz
    ld [hl], 16
    ld bc, $8401
    jp func_24b1
    .assert $ == $712E

; The player faces down (712E) or direction A (7130) and is asked for
; state 8 with argument 0x80.
func_15_712e:
    ld a, 2
    .assert $ == $7130
    ld [first_character_record + obj_direction], a
    ld a, $80
    jp func_29f5
    .assert $ <= $7139

    .org $7139
; Stops at the first mover without a free record.
func_15_7139:
    xor a
    ld c, a
    ldh [hram_temp + 1], a
    ld de, award_scene_corners
.mover:
    call func_3ac6
    ret nz
    ld [hl], $E6
    inc l
    ld [hl], 1
    inc l
    ld [hl], c
    ld l, scripted_object + obj_y
    ld a, [de]
    inc de
    ld [hl+], a
    inc l
    ld a, [de]
    inc de
    ld [hl], a
    inc c
    ld a, c
    ldh [hram_temp + 1], a
    cp 4
    jr nz, .mover
    ret
    .assert $ <= $715E

    .org $715E
; y, x
award_scene_corners:
    .db $78, $18, $08, $18, $08, $88, $78, $88
    .assert $ == $7166

; The controller's script waits on bit 0 of push_event_counter for the
; award's end. An award that was never made (no record was free) never
; ends, so with none about the controller gives the hand-shake itself (the
; byte made odd) and the scene goes on without it.
    .org $7FBC
award_scene_hand_shake:
    ld a, [push_event_counter]
    bit 0, a
    jr nz, .run
    ld e, scripted_object + obj_script_pointer
    ld a, [de]
    ld l, a
    inc e
    ld a, [de]
    ld h, a
    ld a, [hl+]
    cp $D3                      ; wait for a flag bit
    jr nz, .run
    ld a, [hl+]
    and a
    jr nz, .run
    ld a, [hl+]
    cp low(push_event_counter)
    jr nz, .run
    ld a, [hl]
    cp high(push_event_counter)
    jr nz, .run
    ld hl, fixed_scripted_record_2 + $100 + obj_id
.record:
    ld a, [hl+]
    cp $E6
    jr nz, .next
    ld a, [hl]
    cp 2
    jr z, .run                  ; the award is on its way
.next:
    ld l, scripted_object + obj_id
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .record
    ld hl, push_event_counter
    inc [hl]
.run:
    jp func_250c
    .assert $ <= $7FF9

; The controller's script goes on in a copy of the scene from bank 0x14.
    .bank $0B
    .org $7F66
award_controller_script:
    .db $83, $14, $E8, $52      ; 14:52E8
    .assert $ == $7F6A
