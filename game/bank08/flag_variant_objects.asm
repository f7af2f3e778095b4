; Script objects whose presence follows flags: ids 0x25 and 0x26, one
; version before bit 6 of the room's flag byte is set and another after,
; 0x25 also jumping to the right whenever push_event_counter is set; and id
; 0x27, gated by the bits of item_07_variants and room flags, watching the
; controlled character's place and making objects 0xA0 every 64 frames.
    .include "shared_names.inc"
    .bank $08

    .org $5A0E
func_08_5a0e:
    call state_below_3
    rst $00
    .dw func_08_5a18, func_08_5a83, func_08_5a93
    .assert $ == $5A18

; Sub_id 0 while the room's flag bit 6 is clear, any other after it.
func_08_5a18:
    call func_15e9
    ld a, $0B
    call func_24f5
    call func_1956
    bit 6, a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    jr z, .bit_clear
    and a
    jp z, func_3ad9
    jr .present
.bit_clear:
    and a
    jp nz, func_3ad9
.present:
    ld e, scripted_object + obj_id
    ld a, [de]
    cp $26
    jr z, .id_26
    call func_239b
    ld hl, $5225
    call func_24fe
    ld a, 2
    call func_25cb
    jr func_08_5a96
.id_26:
    call func_08_5a78
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ld a, 0
    jr z, .animation
    ld a, 2
.animation:
    call func_25cb
    jr func_08_5a96
    .assert $ <= $5A5D

    .org $5A78
func_08_5a78:
    ld e, scripted_object + obj_state
    ld a, 2
    ld [de], a
    ld hl, $5227
    jp func_24fe
    .assert $ == $5A83

; Id 0x25: the script; facing the controlled character, or a step of the
; jump while push_event_counter is set.
func_08_5a83:
    call func_250c
    ld a, [push_event_counter]
    and a
    jp z, func_2646
    call func_08_5a99
    jp func_2686
    .assert $ == $5A93

func_08_5a93:
    call func_250c
    .assert $ == $5A96
func_08_5a96:
    jp func_2686
    .assert $ == $5A99

func_08_5a99:
    call local_38_below_4
    rst $00
    .dw func_08_5aa5, func_08_5ac2, func_08_5ad4, func_08_5aee
    .assert $ == $5AA5

; Take-off set-up: right at one pixel per frame, two up.
func_08_5aa5:
    ld bc, $FE00
    call func_2358
    ld l, scripted_object + obj_local_38
    ld [hl], 1
    inc l
    ld [hl], 4
    ld l, scripted_object + obj_angle
    ld [hl], $08
    ld l, scripted_object + obj_speed
    ld [hl], $28
    ld a, 7
    jp func_25cb
    .assert $ <= $5AC2

; Crouch for 4 frames.
    .org $5AC2
func_08_5ac2:
    ld h, d
    ld l, scripted_object + obj_local_39
    dec [hl]
    ret nz
    ld l, scripted_object + obj_local_38
    inc [hl]
    ld a, 8
    call func_25cb
    ld a, $53
    jp func_0c74
    .assert $ == $5AD4

; Flight: no move on the landing frame.
func_08_5ad4:
    ld c, $28
    call func_1f04
    jp nz, func_1fdb
    ld l, scripted_object + obj_local_38
    inc [hl]
    inc l
    ld [hl], 4
    ld a, 7
    call func_25cb
    ld a, $57
    jp func_0c74
    .assert $ <= $5AEE

; Landing for 4 frames; then the event is over.
    .org $5AEE
func_08_5aee:
    ld h, d
    ld l, scripted_object + obj_local_39
    dec [hl]
    ret nz
    xor a
    ld [push_event_counter], a
    ld a, 2
    jp func_25cb
    .assert $ == $5AFC

; Id 0x27.
func_08_5afc:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_5b04, func_08_5b7b
    .assert $ == $5B04

; No record of this id once game flag 0x28 is set.
func_08_5b04:
    call func_239b
    ld a, $28
    call func_30c7
    jp nz, func_3ad9
    ld a, $52
    call func_24f5
    call func_15e9
    call sub_id_below_3
    rst $00
    .assert $ == $5B1B
    .dw func_08_5b2a, func_08_5b43, func_08_5b62
; Every present variant: the script twice, then drawn with priority 2.
.script:
    call func_250c
    call func_250c
    jp func_1e03
    .assert $ == $5B2A

func_08_5b2a:
    ld a, [item_07_variants]
    bit 1, a
    jr nz, .present
    ld a, $71
    call func_1959
    bit 6, a
    jp nz, func_3ad9
.present:
    ld hl, $526D
    call func_24fe
    jr func_08_5b04.script
    .assert $ == $5B43

; Absent, it runs its placement list before it goes.
func_08_5b43:
    ld a, [item_07_variants]
    bit 3, a
    jr z, .absent
    call func_1956
    bit 6, a
    jr nz, .absent
    ld hl, $52FA
    call func_24fe
    jr func_08_5b04.script
.absent:
    ld hl, $7E4A
    call func_3048
    jp func_3ad9
    .assert $ == $5B62

; Present, it sets the room's flag bit 6; absent, it clears it.
func_08_5b62:
    call func_1956
    ld a, [item_07_variants]
    bit 1, a
    jr z, .present
    res 6, [hl]
    jp func_3ad9
.present:
    set 6, [hl]
    ld hl, $5358
    call func_24fe
    jr func_08_5b04.script
    .assert $ == $5B7B

; Later frames; this entry runs interpreted up to its jump.
func_08_5b7b:
    call sub_id_below_3
    rst $00
    .dw func_08_5b85, func_08_5bc1, func_08_5bdd
    .assert $ == $5B85

; Variant 0 with item 0x19: objects 0xA0 while the room's flag bit 6 is
; set and param asks for them, else local_37 when the controlled character
; is in its area.
func_08_5b85:
    call func_250c
    call func_2686
    ld a, $19
    call func_1717
    ret nc
    call func_1956
    bit 6, a
    jr z, .area
    ld e, scripted_object + obj_param
    ld a, [de]
    and a
    ret z
    jr .make
.area:
    ld a, [first_character_record + obj_x]
    cp $78
    ret c
    ld a, [first_character_record + obj_y]
    cp $3C
    ret c
    cp $60
    ret nc
    .assert $ == $5BAE
func_08_5bae:
    ld e, scripted_object + obj_local_37
    ld a, 1
    ld [de], a
    ret
func_08_5b85.make:
    ld a, [frame_tick]
    and $3F
    ret nz
    ld bc, $F4FA
    jp func_2745
    .assert $ <= $5BC1

; Variant 1: gone when its script ends; local_37 once the controlled
; character's x reaches 0x18.
    .org $5BC1
func_08_5bc1:
    call func_2686
    call func_250c
    jp c, func_3ad9
    call func_23be
    ret nz
    ld a, [first_character_record + obj_x]
    cp $18
    ret c
    call func_23a0
    call func_08_5bae
    jp func_08_5dfe
    .assert $ == $5BDD

; Variant 2: objects 0xA0 unless the freeze's bit 0.
func_08_5bdd:
    ld a, [freeze_flags]
    rra
    call nc, func_3d30
    call func_2686
    jp func_250c
    .assert $ <= $5BEB
