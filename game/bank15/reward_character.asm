; Id 0xDD, the character who rewards the player for beating the four unique
; enemies: at each talk its script counts them, and once all four are down
; it gives the reward and the room remembers it (bit 6 of the room's flag
; byte), so the character is not made there again.
    .include "shared_names.inc"

    .bank $15

; The behaviour, once a frame with D = the record's page.
    .org $6A94
func_15_6a94:
    call func_23b9
    jr z, .set_up
    call func_250c
    jp c, func_3ad9
    jp func_2646
.set_up:
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    ld h, d
    ld l, scripted_object + obj_state
    inc [hl]
    call func_15e9
    call func_1e27
    ld a, $1F
    call func_24f5
    ld hl, $7F0A
    jp func_24fe
    .assert $ == $6ABF

; Script step: the count of unique enemies beaten (bits 0-3; the bits above
; are not theirs) into the text's first number, and room_vars byte 1 = 1
; when it is four, else 0, for the script's branch.
func_15_6abf:
    ld hl, text_number
    xor a
    ld [hl+], a
    ld [hl-], a
    ld a, [unique_enemy_defeated]
    and $0F
    call func_0176
    ld [hl], a
    cp $04
    ld a, $00
    jr nz, .store
    inc a
.store:
    ld [room_vars + 1], a
    ret
    .assert $ == $6AD9

; Script step: the reward, a prize object of value 7 at the controlled
; character; none when no record is free. No translation.
script_spawn_drop_b07:
    ld bc, $0700
    jp func_26fb
    .assert $ == $6ADF
