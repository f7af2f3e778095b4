; Id 0x27: a creature in a cell it makes solid, under a companion (id
; 0x58). It comes up once the character keeps away, shoots at it when it
; is not above, and ducks when it comes near. Two turned-back shots stun
; it for good; then the character can talk to it.
    .include "shared_names.inc"
    .bank $0C

    .org $5FE6
func_0c_5fe6:
    jr z, .run
    cp 3
    ret c                   ; 1 and 2
    jr nz, .not_defeated
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jr z, .run              ; sub_id 1 cannot be defeated
    jp func_27ce
.not_defeated:
    cp 5
    jr z, .run              ; knock-back never moves it
    ; A hit stuns once the turned-back shots have used up local_30.
    ld e, hittable_object + obj_local_30
    ld a, [de]
    and a
    ret nz
    ld e, hittable_object + obj_state
    ld a, $0C
    ld [de], a
    ld e, hittable_object + obj_local_31
    ld a, [de]
    ld h, a
    jp popup_companion_stun
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw popup_start, popup_idle, popup_idle, popup_idle
    .dw popup_idle, popup_idle, popup_idle, popup_idle
    .dw popup_down, popup_up, popup_shooting, popup_ducking
    .dw popup_stunned, popup_talkable

popup_start:
    call func_0c_611f
    ret nz                  ; no companion yet: again next frame
    call func_2070          ; our cell solid; A = what it held
    call popup_cell_tile
    call start_behaviour
    ld l, hittable_object + obj_counter
    inc [hl]
    ld l, hittable_object + obj_param
    ld a, [hl]
    ld [hl], 0
    ld l, hittable_object + obj_local_33
    ld [hl], a              ; the text entry
    ld l, hittable_object + obj_local_30
    ld [hl], 2
popup_idle:
    ret

; Down while the character is near.
popup_down:
    call popup_near
    ret c
    call count_down
    ret nz
    ld [hl], $5A
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_param
    ld [hl], 2
    xor a
    call func_2772
    jp func_1e0c            ; draw_flags 0xC3

popup_up:
    call popup_near
    jr c, popup_duck
    call count_down
    jp nz, func_275f
    ld l, hittable_object + obj_state
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    ld l, hittable_object + obj_param
    inc [hl]
    call func_1e52
    ld hl, object80_27_shot_angle_table
    rst $10
    ld a, [hl]
    and a
    jr z, popup_duck        ; the character is above: no shot
    ld e, hittable_object + obj_angle
    ld [de], a
    rrca
    rrca
    ld hl, object80_27_shot_animation_table - 2
    rst $10
    ld a, [hl]
    jp func_2772

; Each animation entry marked 1 fires once.
popup_shooting:
    call popup_near
    jr c, popup_duck
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    inc a
    jr z, popup_duck
    dec a
    dec a
    jr nz, .tick
    ld [de], a
    ld b, $1E
    call new_linked_secondary
.tick:
    jp func_275f

; Carry while the character is nearer than 44 pixels (both axes summed).
popup_near:
    ld c, $2C
    jp func_1f60

popup_duck:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0B
    ld l, hittable_object + obj_counter
    ld [hl], $78
    ld l, hittable_object + obj_param
    ld [hl], 2
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld a, 6
    jp func_2772

popup_ducking:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    inc a
    jp nz, func_275f
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    ld l, hittable_object + obj_param
    ld [hl], 0
    jp func_1e39            ; hidden

popup_stunned:
    call step_state
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld e, hittable_object + obj_local_32
    call func_1af2          ; the talk byte
    ld a, 7
    call func_2772
popup_talkable:
    call func_229b
    ld e, hittable_object + obj_local_32
    ld a, [de]
    and a
    jp z, func_275f
    xor a
    ld [de], a
    ld e, hittable_object + obj_local_33
    ld a, [de]
    ld c, a
    ld b, $45
    jp func_184b
    .assert $ <= $60FA

    .org $60FA
; By the angle to the character: the shot angle, 0 for none (above).
object80_27_shot_angle_table:
    .db $00, $00, $00, $00, $00, $00, $00, $08, $08, $08, $0C, $0C, $0C, $0C, $0C, $10
    .db $10, $10, $14, $14, $14, $14, $14, $18, $18, $18, $00, $00, $00, $00, $00, $00
    .assert $ == $611A
; By shot angle / 4 - 2.
object80_27_shot_animation_table:
    .db $05, $04, $03, $02, $01
    .assert $ == $611F

; The companion rides on us with our sub_id; we keep its page.
func_0c_611f:
    ld b, $58
    call new_hittable
    ret nz
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld [hl], a
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    ld e, hittable_object + obj_local_31
    ld a, h
    ld [de], a
    call func_21fd          ; our y, x, z into it
    xor a
    ret
    .assert $ <= $6139

; The tile of the cell func_2070 made solid. A cell it left alone (rows
; 12-14, which are not the map) keeps its tile byte too: that page holds
; room_vars there. A, the collision byte the cell held, is kept. In free
; room: the set-up's room is full.
    .org $7EA0
popup_cell_tile:
    ld c, a
    ld a, l
    add a, $40              ; rows 12-14 become 0x00-0x2F
    cp $30
    ld a, c
    ret c
    inc h
    ld [hl], 0
    ret
    .assert $ <= $7EB0      ; the tile hiders' tails follow

; The stun's clear of the companion on page H. The companion can be beaten
; on its own and its page taken by another record: only a cover (id 0x58)
; that still rides on this record is cleared. In free room.
    .org $7E60
popup_companion_stun:
    ld l, hittable_object + obj_related_object + 1
    ld a, [hl]
    cp d
    ret nz
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $58
    ret nz
    jp clear_health_at
    .assert $ <= $7E70
