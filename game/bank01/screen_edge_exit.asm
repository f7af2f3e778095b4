; Transition state 2, in the room: the controlled character is kept inside
; the room's edges, and touching an edge may ask for the way into the
; neighbouring room. The gate decides; a forced exit in transition_direction
; skips it.
    .include "shared_names.inc"
    .bank 1

    .org $4105
func_01_4105:
    ; A kind of air state without its flag holds the gate shut for a while.
    ld a, [player_airborne]
    bit 7, a
    jr nz, .forced
    and $7F
    jr z, .forced
    ld a, 4
    ld [screen_exit_delay], a
.forced:
    ld a, [transition_direction]
    bit 7, a
    jr z, .vertical
    and $7F
    ld c, a
    jp func_01_41a1
.vertical:
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_y
    ld a, [hl]
    cp 6
    jr nc, .down
    ld [hl], 6
    ld bc, $4000            ; d-pad up, direction 0
    call func_01_4160
    jp .horizontal
.down:
    ld a, [room_edge_limits + 3]
    cp [hl]
    jr nc, .horizontal
    ld [hl], a
    ld bc, $8002            ; d-pad down, direction 2
    call func_01_4160
.horizontal:
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_x
    ld a, [hl]
    cp 6
    jr nc, .right
    ld [hl], 6
    ld bc, $2003            ; d-pad left, direction 3
    jr func_01_4160
.right:
    ld a, [room_edge_limits + 2]
    cp [hl]
    ret nc
    ld [hl], a
    ld bc, $1001            ; d-pad right, direction 1
    .assert $ == $4160

; The exit gate, B = the edge's d-pad bit, C = its direction: refuses by
; returning, requests by falling into the exit request.
func_01_4160:
    ld a, [first_character_record + obj_enabled]
    and a
    ret z
    ld a, [screen_exit_lock]
    and a
    ret nz
    ld hl, screen_exit_delay
    ld a, [hl]
    and a
    jr z, .open
    dec [hl]
    ret
.open:
    ld a, [second_character_record + obj_id]
    cp $0A
    jr z, func_01_41a1
    ld a, [screen_exit_mode]
    bit 7, a
    ret nz                  ; no exit this frame
    ld e, a
    ld a, [player_airborne]
    add a, a
    jr c, func_01_41a1
    ld a, [first_character_record + obj_knockback_counter]
    and a
    ret nz
    ld a, e
    and a
    jr nz, .hazard          ; other modes need no d-pad toward the edge
    call func_2949          ; d-pad bits of the input angle
    and b
    ret z
.hazard:
    call func_21b4          ; the hazard value under the character
    rrca
    jr nc, .plain
    call func_01_41b0       ; 0 lets through; 0xFF fails the test below
.plain:
    and 3                   ; bits 1 and 2 of the value
    ret nz
    .assert $ == $41A1

; Request the exit in direction C.
func_01_41a1:
    ld a, 4
    ld [screen_transition], a
    ld a, 3
    ld [transition_states], a
    ld a, c
    ld [transition_direction], a
    ret
    .assert $ == $41B0

; A hazard with bit 0 lets the first character out only with item 0x2E:
; A = 0 allowed, 0xFF refused.
func_01_41b0:
    ld a, [controlled_object_page]
    rrca
    jr c, .refused
    ld a, $2E
    call func_1717          ; carry when owned, A = 0 for this item
    ret c
.refused:
    ld a, $FF
    ret
    .assert $ == $41BF
