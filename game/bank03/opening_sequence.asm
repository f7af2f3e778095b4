; States 0 and 10 of the opening sequence of play (sub-state 0x0D), whose
; other states and dispatcher belong to the scripted sequences of bank 3.
; Without the save's variant flag the sequence skips from state 0 to state
; 10 in the same frame.
    .include "shared_names.inc"
    .bank 3

    .org $7AFC
func_03_7afc:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_196b          ; save_variant_flag
    ld a, $0A
    jr z, .state
    ld a, 1
.state:
    ld [cutscene_state], a
    dec a
    jp nz, func_03_7d44
    inc a                   ; area variant 1
    ld bc, $059A
    call func_03_63d2       ; room 0x9A of group 5
    ld a, $AC
    call func_04e7
    ld b, 3
.figure:
    call func_3ac6
    jr nz, .done
    ld [hl], $B0
    inc hl
    ld [hl], b              ; sub-ids 3, 2, 1
    dec b
    jr nz, .figure
.done:
    ld a, $1B
    call func_0c74
    ld a, $3C
    ld [screen_state], a
    ld a, $13
    call func_02ea
    jp opening_camera
    .assert $ <= $7B47

; The tail of state 0, in the free room after the bank's last routine: the
; camera at the preset's split SCX, and the black-out.
    .org $7F80
opening_camera:
    ld a, [display_regs_next + 8]
    ldh [camera_x], a
    xor a
    ldh [camera_y], a
    ld [screen_transition], a
    jp func_03_5504

; State 10: a blank screen, the background palettes black, and the
; character as id 8, sub-id 0x0A; state 11 from the next frame.
    .org $7D44
func_03_7d44:
    call func_02c1
    ldh a, [$70]
    push af
    ld a, 2
    ldh [$70], a
    ld hl, palette_target   ; the background half only
    ld b, $40
    call func_044b
    pop af
    ldh [$70], a
    call func_3525          ; every object record cleared
    call func_047b
    ld a, $0F
    call func_04e7
    ld a, 2
    call func_03_7a6b       ; the background map: tiles 0, attributes A
    call func_03_7db8       ; the work areas of WRAM bank 3
    ld a, $0D
    call func_0c74
    ld a, 8
    call func_2a20          ; the character: id 8; HL = D006
    ld l, obj_enabled
    ld [hl], 1
    ld l, obj_sub_id
    ld [hl], $0A
    xor a
    ld [screen_transition], a
    ld hl, cutscene_state
    inc [hl]
    call func_3110          ; palette fading reset
    xor a
    ldh [camera_y], a
    ldh [camera_x], a
    ld a, $15
    jp func_02ea
    .assert $ == $7D93
