; What the bosses of bank 0x0E share, right after the helper block: the
; defeat sequence, the shadow marker under an airborne part, and the
; set-up that starts a boss fight.
    .include "shared_names.inc"
    .bank $0E

    .org $450F
; One frame of a boss's defeat: the first call (collision_flags still
; holds the collision type) starts 120 frames of flicker; the last turns
; the record into the defeat effect and gives the room its music back.
func_0e_450f:
    ld h, d
    ld l, hittable_object + obj_collision_flags
    ld a, [hl]
    and a
    jr z, .count
    ld [hl], 0
    ld l, hittable_object + obj_counter
    ld [hl], $78
    ld a, 1
    ld [interaction_disable], a
    ld a, $67
    call $0C74              ; func_0c74
.count:
    call count_down
    jp nz, flicker
    inc [hl]                ; a spawn that fails is retried next call
    call $3EA7              ; func_3ea7
    ret nz
    ld [hl], 4
    inc l
    ld e, hittable_object + obj_id
    ld a, [de]
    ld [hl], a
    call $21FD              ; func_21fd
    call $30E3              ; func_30e3
    ld e, hittable_object + obj_id
    ld a, [de]
    sub 8
    cp $68                  ; ids 0x08-0x6F keep the boss music
    jr c, .delete
    ld a, [room_music]
    ld [music_playing], a
    call $0C74              ; func_0c74
.delete:
    jp $2E28                ; func_2e28
    .assert $ <= $4553
    .org $4553

; A shadow marker (secondary id 7, sub_id B, param C) linked to this
; record; it places itself. HL ends on the marker's related_object page.
func_0e_4553:
    call $3EA7              ; func_3ea7
    ret nz
    ld [hl], 7
    inc l
    ld [hl], b
    inc l
    ld [hl], c
    ld l, secondary_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    xor a
    ret
    .assert $ == $4565

; The start of a fight: the graphics request A (bit 7: none), palette
; header B (0: none), boss music forced on the next room load, the holds
; set, and the controlled character stopped facing the way it came in.
func_0e_4565:
    bit 7, a
    jr nz, .palette
    ld [object_gfx_request_hittable_id], a
.palette:
    ld a, b
    and a
    call nz, $04E7          ; func_04e7
    ldh a, [active_object_page]
    ld d, a
    ld a, $F0
    call $0C74              ; func_0c74
    xor a
    ld [interaction_disable], a
    dec a
    ld [music_playing], a
    ld hl, object_hold_counter
    set 7, [hl]
    ld a, [screen_transition]
    rrca
    ret c
    ld a, $0B
    ld [player_state_request], a
    ld a, $1A
    ld [player_state_request_args + 1], a
    ld a, [transition_direction]
    ld [first_character_record + obj_direction], a
    swap a
    rrca
    ld [first_character_record + obj_angle], a
    ret
    .assert $ == $45A2
