; The small player-side objects: the tile probe (id 0x15), the companions of
; items in use (ids 0x07, 0x08, 0x0C, 0x13, 0x1E) and the collision box that
; follows the second character (id 0x1D). Each has a set-up frame (state 0)
; and then state 1.
    .include "shared_names.inc"
    .bank 7

    .org $5B1F
; Id 0x15: tile action 6 under itself once, a point when the tile reacts;
; then it lives four frames as a collision box.
func_07_5b1f:
    ld e, player_object + obj_state
    ld a, [de]
    and a
    jr nz, .count
    call func_07_497b
    call func_23a5
    ld l, player_object + obj_counter
    ld [hl], $04
    ld a, $06
    call func_2b36
    ld a, $50
    jr nc, .sound
    ld a, $01
    call func_17fa
    ld a, $A9
.sound:
    jp func_0c74
.count:
    call func_2391
    ret nz
    jp func_2c29
    .assert $ == $5B49

; Id 0x07: hands its knock-back on every frame, then by state.
func_07_5b49:
    call func_07_4a0a
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5B50
object07_states:
    .dw func_07_5b54, func_07_5b70
func_07_5b54:
    call func_23a5
    ld l, player_object + obj_enabled
    ld [hl], $03
    ld l, player_object + obj_counter
    ld [hl], $10
    ld a, $74
    call func_0c74
    ld a, $1C
    call func_165b
    call func_07_497b
    jp func_1e27
    .assert $ <= $5B70

    .org $5B70
; Every 256 frames after the first 16 (the counter wraps from 0), on
; ground type 8, a scripted object 0x15 at the record, moving its way.
func_07_5b70:
    call func_2391
    ret nz
    ld a, [player_ground_type]
    cp $08
    ret nz
    call func_3ac6          ; a scripted record
    ret nz
    ld [hl], $15
    ld e, player_object + obj_angle
    ld a, [de]
    ld l, scripted_object + obj_angle
    ld [hl], a
    jp func_21fd
    .assert $ <= $5B8A

    .org $5B8A
; Id 0x1D: only a set-up; its second-pass handler makes it follow.
func_07_5b8a:
    ld e, player_object + obj_state
    ld a, [de]
    and a
    ret nz
    call func_07_497b
    call func_23a5
    ld l, player_object + obj_enabled
    set 1, [hl]
    .assert $ == $5B99
; Also state 1 of id 0x0C.
func_07_5b99:
    ret

; Id 0x1D, second pass: on the second character while it has id 0x0A, else
; gone.
func_07_5b9a:
    ld hl, second_character_record + obj_id
    ld a, [hl]
    cp $0A
    jp z, func_222f
    jp func_2c29
    .assert $ == $5BA6

; Id 0x13: set up once; its palette is the item's level at that frame and
; is not followed later.
func_07_5ba6:
    ld e, player_object + obj_state
    ld a, [de]
    and a
    ret nz
    ld a, $1D
    call func_165b
    call func_07_4974
    ld a, [item_levels + 2]
    or $08                  ; VRAM bank 1
    ld h, d
    ld l, player_object + obj_attributes_base
    ld [hl+], a
    ld [hl], a
    jp func_1e1e
    .assert $ == $5BC0
; State 1 of id 0x1E.
func_07_5bc0:
    ret

; Id 0x08.
func_07_5bc1:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5BC5
object08_states:
    .dw func_07_5bc9, func_07_5bd4
func_07_5bc9:
    ld a, $1E
    call func_165b
    call func_07_4974
    call func_1e1e
    .assert $ == $5BD4
; Palette 5 while the pull item holds on, else 4.
func_07_5bd4:
    ld a, [pull_item_state]
    bit 1, a
    ld a, $0C
    jr z, .palette
    inc a
.palette:
    ld h, d
    ld l, player_object + obj_attributes_base
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $5BE4

; Id 0x1E; the interpreter runs this entry.
func_07_5be4:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5BE8
object1e_states:
    .dw func_07_5bec, func_07_5bc0
func_07_5bec:
    ld a, $1F
    call func_165b
    call func_07_4974
    xor a
    call func_07_49ca       ; animation 0
    jp func_1e27
    .assert $ == $5BFB

; Id 0x0C.
func_07_5bfb:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $5BFF
object0c_states:
    .dw func_07_5c03, func_07_5b99
func_07_5c03:
    ld a, $1B
    call func_165b
    call func_07_4974
    ld a, $B1
    call func_0c74
    jp func_1e27
    .assert $ == $5C13
