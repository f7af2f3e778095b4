; Id 0x57, a solid standing character with a talk and exchange script that
; guards the top edge of its room: a character above y 0x20 is put back,
; and, on the ground, the game freezes while the guard walks away and back.
; It keeps running while the loop is restricted.
    .include "shared_names.inc"
    .bank $08

    .org $7D22
func_08_7d22:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7d2c, func_08_7d4a, func_08_7d53
    .assert $ == $7D2C

; The script does not run in the set-up frame.
func_08_7d2c:
    call func_15e9
    call func_26ac
    .assert $ == $7D32

; Standing again, the standing script from its start.
func_08_7d32:
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    ld a, $0B
    call func_24f5
    ld hl, $6325            ; the talk and exchange
    call func_24fe
    ld a, 2
    call func_25cb
    jp func_08_7d99
    .assert $ == $7D4A

func_08_7d4a:
    call func_08_7d5a
    call func_250c
    jp func_2646
    .assert $ == $7D53

func_08_7d53:
    call func_250c
    jr c, func_08_7d32
    jr func_08_7d84
    .assert $ == $7D5A

; The trigger frame ends the handler here, skipping the rest of state 1.
func_08_7d5a:
    ld hl, first_character_record + obj_y
    ld a, [hl]
    cp $20
    ret nc
    ld [hl], $22
    ld a, [player_airborne]
    and a
    ret nz
    ld a, $80
    ld [freeze_flags], a
    ld a, 1
    ld [cutscene_active], a
    ld hl, $6362            ; the walk-away
    call func_24fe
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 2
    inc l
    ld [hl], 0
    pop af
    ret
    .assert $ <= $7D84

; While it walks, an entry left with 13 frames ends at the next tick.
    .org $7D84
func_08_7d84:
    call func_25b8
    ld e, scripted_object + obj_local_3e
    ld a, [de]
    and a
    jp z, func_08_7d99
    ld e, scripted_object + obj_anim_counter
    ld a, [de]
    cp $0D
    jp nz, func_08_7d99
    ld a, 1
    ld [de], a
    .assert $ == $7D99

func_08_7d99:
    call func_261d
    jp func_229b
    .assert $ == $7D9F
