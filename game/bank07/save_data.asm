; The saved games in cartridge RAM: new game, save, load and erase of the
; slot in save_slot. Each slot is held twice; a copy carries the word sum of
; its bytes 2 on and the signature, and a copy that fails either is cleared
; at once and repaired from its twin by the copy check.
    .include "shared_names.inc"
    .bank 7

save_image_size equ $0550          ; save_block whole
save_sum_words  equ $02A7          ; the words after the checksum

    .org $4000
; Service C (0 new game, 1 save, 2 load, 3 erase) on save_slot; A = result.
func_07_4000:
    ld a, c
    rst $00
    .assert $ == $4002
    .dw func_07_400a, func_07_4051, func_07_407d, func_07_4096

; New game: the fixed values, the variant's list, empty lists, then saved at once.
func_07_400a:
    ld hl, new_game_values
    call func_07_416e
    ld a, [profile_variant_high]
    add a
    ld hl, profile_variant_low
    add [hl]
    ld c, a                 ; the variant, kept through the fills
    ld hl, new_game_variant_lists
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_07_416e
    ld hl, saved_value_list
    ld a, $FF
    ld b, $40
    call func_044c
    ld hl, equip_slots
    ld a, $FF
    ld b, $06               ; the slots and equipped_item
    call func_044c
    ld a, c
    cp $02
    jr nz, .adjust
    ld hl, item_flags
    ld a, $2D
    call func_020e
    ld a, $76
    ld [saved_value_list], a
.adjust:
    ld e, $0A
    ld hl, $4404
    call func_008a
    .assert $ == $4051      ; the new game is saved at once

; Save: sign, sum, write both copies, then read them back.
func_07_4051:
    xor a
    ld [profile_cleared_on_save], a
    ld hl, save_signature
    ld de, save_block_signature
    ld b, $08
    call func_0462
    ld hl, save_block
    call func_07_4138
    ld a, e
    ld [hl+], a
    ld [hl], d
    dec hl
    call func_07_414f
    ld d, b
    ld e, c
    call func_07_40f6
    call func_07_4153
    ld d, b
    ld e, c
    call func_07_40f6
    jr func_07_40b4
    .assert $ == $407C

    .org $407D
; Load: the good copy (A, or B after a repair or when both were cleared).
func_07_407d:
    call func_07_40b4
    push af
    and a
    jr nz, .copy_b
    call func_07_414f
    jr .copy
.copy_b:
    call func_07_4153
.copy:
    ld h, b
    ld l, c
    ld de, save_block
    call func_07_40f6
    pop af
    ret
    .assert $ == $4096

; Erase: both copies cleared, so both fail their check from now on.
func_07_4096:
    call func_07_414f
    call func_07_409f
    call func_07_4153
    .assert $ == $409F      ; copy B by the clear below

; Clear the copy at BC.
func_07_409f:
    ld a, $0A
    ld [$1111], a
    ld h, b
    ld l, c
    call func_07_40ae
    xor a
    ld [$1111], a
    ret
    .assert $ == $40AE

; Clear a save image at HL.
func_07_40ae:
    ld bc, save_image_size
    jp func_0451
    .assert $ == $40B4

; Check both copies of the slot: 0 both good (or B repaired), 1 A repaired
; from B, 0xFF neither good (both now cleared).
func_07_40b4:
    call func_07_4153
    ld h, b
    ld l, c
    call func_07_4108
    and $02
    push af
    call func_07_414f
    ld h, b
    ld l, c
    call func_07_4108
    and $01
    pop bc
    or b
    rst $00
    .assert $ == $40CC
    .dw func_07_40e1, func_07_40e3, func_07_40d4, func_07_40f3
    .assert $ == $40D4

; Copy B was bad: copy A over it.
func_07_40d4:
    call func_07_414f
    push bc
    call func_07_4153
    ld d, b
    ld e, c
    pop hl
    call func_07_40f6
func_07_40e1:
    xor a
    ret

; Copy A was bad: copy B over it.
func_07_40e3:
    call func_07_4153
    push bc
    call func_07_414f
    ld d, b
    ld e, c
    pop hl
    call func_07_40f6
    .inside $40F1
    ld a, $01
    ret
    .assert $ == $40F3
func_07_40f3:
    ld a, $FF
    ret

; Copy a save image from HL to DE.
func_07_40f6:
    ld a, $0A
    ld [$1111], a
    push hl
    ld bc, save_image_size
    call func_0472
    pop hl
    xor a
    ld [$1111], a
    ret
    .assert $ == $4108

; Check the copy at HL: A = 0, no carry, when its sum and signature hold;
; else it is cleared and A = 0xFF with carry.
func_07_4108:
    ld a, $0A
    ld [$1111], a
    call func_07_4138
    push hl
    ld a, [hl+]
    cp e
    jr nz, .bad
    ld a, [hl+]
    cp d
    jr nz, .bad
    ld de, save_signature
    ld c, $08
.signature:
    ld a, [de]
    cp [hl]
    jr nz, .bad
    inc de
    inc hl
    dec c
    jr nz, .signature
    pop hl
    xor a
.off:
    ld [$1111], a
    sbc a
    ret
.bad:
    pop hl
    push hl
    call func_07_40ae
    pop hl
    scf
    jr .off
    .assert $ <= $4138

    .org $4138
; DE = the sum of the words of the image at HL after its checksum.
func_07_4138:
    push hl
    inc hl
    inc hl
    ld de, $0000
    ld bc, save_sum_words
.word:
    ld a, [hl+]
    add e
    ld e, a
    ld a, [hl+]
    adc d
    ld d, a
    dec bc
    ld a, b
    or c
    jr nz, .word
    pop hl
    ret
    .assert $ <= $414F

    .org $414F
; BC = copy A (func_07_414f) or copy B (func_07_4153) of save_slot.
func_07_414f:
    ldh a, [save_slot]
    jr func_07_4153.look
func_07_4153:
    ldh a, [save_slot]
    add $03
.look:
    push hl
    ld hl, save_copy_address_table
    rst $18
    ld a, [hl+]
    ld c, a
    ld b, [hl]
    pop hl
    ret
    .assert $ <= $4162

    .org $4162
save_copy_address_table:
    .dw save_slot0_copy_a, save_slot1_copy_a, save_slot2_copy_a
    .dw save_slot0_copy_b, save_slot1_copy_b, save_slot2_copy_b

; Store each (low byte, value) of the list at HL in page C6, up to a 0.
func_07_416e:
    ld d, high(save_profile)
.pair:
    ld a, [hl+]
    and a
    ret z
    ld e, a
    ld a, [hl+]
    ld [de], a
    jr .pair
    .assert $ <= $417A

    .org $417A
; By 2 x profile_variant_high + profile_variant_low.
new_game_variant_lists:
    .dw new_game_list_0, new_game_list_1, new_game_list_2, new_game_list_1

new_game_values:
    .db low(text_speed_option), $02
    .db low(item_02_value), $01
    .db low(player_name + 5), $00
    .db low(second_name + 5), $00
    .db low(item_flags), $04
    .db low(item_03_capacity), $10
    .db low(player_health), $10
    .db low(player_health_max), $10
    .db low(respawn_record), $00
body_07_4196:               ; bytes the translation took for code
    .db low(respawn_record + 1), $A7
    .db low(respawn_record + 4), $38
    .db low(respawn_record + 5), $48
    .db low(respawn_record + 3), $02
    .db $00
    .assert $ == $419D

new_game_list_0:
    .db low(player_health), $0C
    .db low(player_health_max), $0C
new_game_list_2:
    .db low(meeting_points), $00
    .db low(item_01_level), $01
    .db low(companion_id), $0B
    .db $00
new_game_list_1:
    .db low(item_05_level), $01
    .db low(item_01_level), $01
    .db low(item_list + 2), $05
    .db low(item_flags), $24
    .db $00
    .assert $ == $41B1

; Written into every save, looked for in every copy.
save_signature:
    .db "QUENVALE"
    .assert $ == $41B9
