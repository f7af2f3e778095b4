; Id 0xAD: walkers of one room scene that stride toward where the
; controlled character stood on their first frame, some hopping all the
; while; when room_vars 0xCFC0 becomes 1 each jumps, turns round on
; landing and runs off for good.
    .include "shared_names.inc"
    .bank $0A

    .org $6A39
func_0a_6a39:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, walker_running
.first:
    call func_239b          ; state 1
    call func_15e9
    call func_1e5a          ; the angle to 0xD000, kept
    ld e, scripted_object + obj_angle
    ld [de], a
    ld hl, walker_stride_script
    call func_24fe
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, walker_start_delays
    rst $10
    ld a, [hl]
    ld e, scripted_object + obj_local_36
    ld [de], a
    ld bc, $FF40
    call func_2358          ; the first hop
    jp func_1e27            ; draw_flags 0x82
    .assert $ == $6A67

walker_start_delays:
    .db $10, $20, $18, $28, $08
    .assert $ == $6A6C

walker_running:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rrca
    call c, .hop            ; odd sub_ids hop all the time
    call func_2686
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .delay, .walking, .jump, .pause, .run_off
.hop:
    ld c, $20
    call func_1f04          ; Z on landing
    ret nz
    ld bc, $FF40
    jp func_2358            ; the next hop at once
; Held while a palette fade runs.
.delay:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld h, d
    ld l, scripted_object + obj_local_36
    dec [hl]
    ret nz
    jp func_23a0            ; sub_state 1
.walking:
    ld a, [room_vars]
    cp 1
    jr nz, .script
    call func_23a0          ; sub_state 2
    ld bc, $FE80
    jp func_2358            ; the jump
.script:
    ld e, scripted_object + obj_counter
    ld a, [de]
    and a
    call nz, func_25b8      ; faster while it stands
    jp func_250c
.jump:
    ld c, $20
    call func_1f04
    ret nz
    call func_23a0          ; sub_state 3, HL = it
    ld l, scripted_object + obj_counter
    ld [hl], 8
    ld l, scripted_object + obj_angle
    ld a, [hl]
    add a, 16
    and 31                  ; the other way
    ld [hl], a
    ld l, scripted_object + obj_speed
    ld [hl], $50
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, a
    inc a
    jp func_25cb
.pause:
    call func_2387
    ret nz
    ld [hl], $40
    jp func_23a0            ; sub_state 4
.run_off:
    call func_2387
    jp z, func_3ad9
    call func_1fdb
    call func_25b8
    jp func_2686
    .assert $ <= $6AF3

; The walkers' script: speed 0x19, then for ever a stride of 14 frames and
; a stand of 80.
    .bank $0B
    .org $779E
walker_stride_script:
    .db $8B, $19            ; speed 0x19
.stride:
    .db $8C, $0E            ; move for 14 frames
    .db $D7, $50            ; wait 80 frames
    .db high(.stride), low(.stride)
    .assert $ == $77A6
