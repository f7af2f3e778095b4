; Id 0xA0, made only by the maker at 432D: a short-lived effect that rises
; at a slant, sways sideways every 8 frames in step with the frame counter
; and is gone after 70 frames.
    .include "shared_names.inc"
    .bank $0A

    .org $433D
func_0a_433d:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .rising

.first:
    call func_239b          ; state 1
    call func_26ac          ; runs also while the loop is restricted
    call func_15e9          ; picture by id and sub_id
    ld h, d
    ld l, scripted_object + obj_param
    ld a, [hl]
    and a
    ld a, $03               ; param not 0: up and to the right
    jr nz, .aim
    ld a, $1D               ; up and to the left
.aim:
    ld l, scripted_object + obj_angle
    ld [hl], a
    ld l, scripted_object + obj_speed
    ld [hl], $0F
    ld l, scripted_object + obj_counter
    ld [hl], $46
    .assert $ == $4364
    jp func_1e15            ; draw_flags 0x80
    .assert $ == $4367

.rising:
    call func_2387          ; counter - 1
    jp z, func_3ad9         ; gone in the 70th frame
    call func_1fdb          ; A = x after the move
    ld h, d
    ld l, scripted_object + obj_local_30
    ld [hl], a
    ld a, [frame_tick]
    and $07
    ret nz
    ld a, [frame_tick]
    rrca
    rrca
    rrca
    and $07
    ld de, drift_sway_offsets
    call func_0068          ; DE += A
    ld a, [de]
    add a, [hl]             ; HL still at local_30
    ld l, scripted_object + obj_x
    ld [hl], a
    ret
    .assert $ <= $4398

; The sway of one 64-frame cycle: it adds up to 0.
    .org $4398
drift_sway_offsets:
    .db $FF, $FE, $FF, $00, $01, $02, $01, $00
    .assert $ == $43A0
