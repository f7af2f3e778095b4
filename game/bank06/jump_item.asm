; Item-use id 0x17: the jump; at level 2 a second, smaller push once the
; character falls, while the button stays held.
    .include "shared_names.inc"
    .bank 6

    .org $5134
func_06_5134:
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_513c, func_06_5193
    .assert $ == $513C

; State 0: the take-off, on the ground only. A jump already under way at
; level 2 (bit 6) goes straight to the second push.
func_06_513c:
    ld a, [controlled_object_page]
    rra
    jr c, .end
    ld a, [carry_state]
    and a
    jr nz, .end
    .assert $ == $5148
    call func_06_5422       ; ground types 1 and 2
    jr c, .end
    ld a, [ground_effect_state]
    ld hl, pull_item_state
    or [hl]
    jr nz, .end
    ld a, [player_airborne]
    rla                     ; bit 7: in the air
    jr c, .end
    rla                     ; bit 6: the second push still to come
    jr c, func_06_5193
    and a                   ; bits 0-5, the carries in are 0
    jr nz, .end
    ld a, [first_character_record + obj_z]
    and a
    jr nz, .end
    ld a, [map_group]
    cp 6
    ld bc, $FE20
    jr c, .speed
    ld bc, $FDD0            ; groups 6 and 7
.speed:
    ld hl, first_character_record + obj_speed_z
    ld [hl], c
    inc l
    ld [hl], b
    ld a, [item_levels + 3]
    sub 2
    ld a, $41
    jr z, .airborne
    ld a, $01
.airborne:
    ld [player_airborne], a
    jr nz, .end             ; level 1: the jump goes on without it
    jp func_23a5            ; state 1
.end:
    jp func_06_49e7
    .assert $ <= $5193

    .org $5193
; State 1: the second push, the first time the fall reaches a pixel a frame.
func_06_5193:
    ld a, [player_airborne]
    bit 5, a
    jp nz, func_06_49e7
    call func_06_53e8
    jp z, func_06_49e7
    ld a, [first_character_record + obj_speed_z + 1]
    bit 7, a
    ret nz                  ; still rising
    and a
    ret z                   ; falling slower than 0x0100
    ld hl, first_character_record + obj_speed_z
    ld [hl], $80
    inc l
    ld [hl], $FF
    push de
    ld d, high(first_character_record)
    ld a, $19
    call func_2a51
    pop de
    ld hl, player_airborne
    set 5, [hl]
    ld a, $51
    call func_0c74
    jp func_06_49e7
    .assert $ <= $51CD
