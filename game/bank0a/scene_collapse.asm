; Id 0x9B, the unseen controller of room 0xAA's scene: when the way out is
; open and the last partner has left, the room change to room 0x6F of
; group 0; otherwise, once the scene's state byte is set, the collapse:
; a blink, twelve impacts, the respawn point and the defeat state.
    .include "shared_names.inc"
    .bank $0A

rider equ first_character_record
scene_state equ room_vars + 16
scene_departures equ room_vars + 17

    .org $5B12
func_0a_5b12:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first_frame, .running
    .assert $ == $5B1A
.first_frame:
    call func_239b          ; state 1
    xor a
    ld [scene_state], a
    ld [scene_departures], a
.running:
    ld hl, scene_state
    ld a, [hl+]
    cp 2
    jr nz, .collapse
    ld a, [hl]
    cp 3
    ret nz                  ; the second partner is not out yet
    ld a, 3
    ld [cutscene_active], a
    ld hl, warp_request_record
    ld [hl], $80
    inc l
    ld [hl], $6F
    inc l
    ld [hl], $0F
    inc l
    ld [hl], $55
    inc l
    ld [hl], 3
    jp func_3ad9
.collapse:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $5B4D
    .dw .watching, collapse_blink, collapse_impacts, collapse_defeat
.watching:
    ld a, [scene_state]
    and a
    ret z
    xor a
    ld [screen_state], a
    dec a
    ld [blink_parity], a
    jp func_23a0            ; sub_state 1
    .assert $ == $5B65

    .org $5B6F
; The blink; then the character hidden and the background left white.
collapse_blink:
    ld hl, screen_state
    ld b, 2
    call func_2cba
    ret z
    call func_1a66
    call func_3566          ; D lost
    xor a
    ld [rider + obj_draw_flags], a
    call func_3110
    ld a, $FF
    ld [scene_state], a     ; the scene's figures go
    ldh [palette_dirty_bg], a
    ldh [palette_alt_source_bg], a
    ldh a, [active_object_page]
    ld d, a
    call func_23a0          ; sub_state 2
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    ret
    .assert $ <= $5B9A

    .org $5B9A

collapse_impacts:
    ld a, 1
    call func_0a_5a82       ; schedule 1
    ret nz
    ld hl, rider + obj_y
    ld [hl], $40
    ld l, low(rider + obj_x)
    ld [hl], $50
    ld l, low(rider + obj_draw_flags)
    ld [hl], $80
    ld l, low(rider + obj_direction)
    ld [hl], 2
    call func_29f4
    call func_23a0          ; sub_state 3
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    ld c, 2
    ld e, $01
    ld hl, $5D0D
    jp func_008a            ; respawn preset 2
    .assert $ <= $5BC8

    .org $5BC8
; The room byte advanced and copied into room 0x6F of group 0.
collapse_defeat:
    call func_2387
    ret nz
    ld a, $12
    call func_30d3
    call func_1956
    call func_0a_5b65
    ld e, [hl]
    xor a
    ld b, $6F
    call func_1963
    ld [hl], e
    ld a, 3
    ld [player_state_request], a
    xor a
    ld [player_health], a
    jp func_3ad9
    .assert $ == $5BEB
