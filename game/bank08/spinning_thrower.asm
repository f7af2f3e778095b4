; Id 0x55, a pair bound by bit 6 of the room's flag byte, both only with at
; least 7 bits of item_40_bits set. Sub_id 0 stands, talks and every 60
; frames spins and throws an id-0x54 object, or, once the bit is set,
; hops for ever; sub_id 1 waits for the room's cue, shakes the screen,
; sets the bit and starts the scene change.
    .include "shared_names.inc"
    .bank $08

    .org $7C2B
func_08_7c2b:
    call sub_id_below_2
    rst $00
    .dw func_08_7c33, func_08_7cc7
func_08_7c33:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7c3d, func_08_7c6c, func_08_7cae
    .assert $ == $7C3D

; The form is chosen here only; the graphics come first, so both forms
; are seen.
func_08_7c3d:
    call func_08_7d1c
    cp 7
    jp c, func_3ad9
    call func_15e9
    ld hl, $6310            ; the greeting and talk
    call func_24fe
    ld a, 6
    call func_248d
    ld l, scripted_object + obj_counter
    ld [hl], $3C
    ld e, scripted_object + obj_local_31
    call func_1af2
    call func_1956
    bit 6, a
    ld a, 1
    jr z, .standing
    inc a
.standing:
    ld e, scripted_object + obj_state
    ld [de], a
    jp func_1e03
    .assert $ == $7C6C

func_08_7c6c:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_7c74, func_08_7c9b
    .assert $ == $7C74

; A frame that answers a talk does not count down.
func_08_7c74:
    call func_25b8
    call func_261d
    call func_229b
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    jr z, .count
    xor a
    ld [de], a
    ld bc, $3C00
    jp func_184b
.count:
    call func_2387
    ret nz
    call func_23a0
    call func_1e03
    ld hl, $62F1            ; spin and throw
    jp func_24fe
    .assert $ == $7C9B

func_08_7c9b:
    call func_261d
    call func_25b8
    call func_250c
    ret nc
    ld h, d
    ld l, scripted_object + obj_sub_state
    ld [hl], 0
    inc l
    ld [hl], $3C            ; counter
    ret
    .assert $ == $7CAE

; A hop of 12 frames, again at every landing.
func_08_7cae:
    ld c, $60
    call func_1f04
    jr nz, .air
    ld bc, $FE00
    call func_2358
.air:
    call func_261d
    call func_25b8
    call func_229b
    jp func_250c
    .assert $ == $7CC7

func_08_7cc7:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7ccf, func_08_7d07
    .assert $ == $7CCF

; The deletion tests come first in every waiting frame.
func_08_7ccf:
    call func_08_7d1c
    cp 7
    jp c, func_3ad9
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    ld a, [player_item_busy]
    and a
    ret nz
    ld a, [room_vars]
    and a
    ret z
    call func_1ce6
    ret nc
    ld a, 1
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld [screen_exit_lock], a
    ld a, $5A
    call func_24a7
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    ld a, $FB
    jp func_0c74
    .assert $ == $7D07

; Only the vertical shake is waited for.
func_08_7d07:
    ld a, [screen_shake_timers]
    and a
    ret nz
    call func_1956
    set 6, [hl]
    ld a, $0B
    ld [cutscene_request], a
    call func_3144
    jp func_3ad9
    .assert $ == $7D1C

; A = the number of set bits of item_40_bits.
func_08_7d1c:
    ld a, [item_40_bits]
    jp func_0176
    .assert $ == $7D22
