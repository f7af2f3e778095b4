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
    ld hl, reward_character_script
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

; The character's script (bank 0x0B), text group 0x1F: at each talk the
; count, then text 4 and back to the wait, or with all four down text 5, the
; reward, text 6, the room's bit 6, an effect at the character and the end.
    .bank $0B
    .org $7F0A
reward_character_script:
    .db $EB                 ; radii 6, 6; join the talk list
.talk:
    .db $9E                 ; wait to be addressed
    .db $E0
    .dw func_15_6abf        ; the count
    .db $87
    .dw room_vars + 1, .not_all, .all
.not_all:
    .db $98, $04            ; text 0x1F04
    .db high(.talk), low(.talk)
.all:
    .db $98, $05            ; text 0x1F05
    .db $BD                 ; freeze
    .db $E0
    .dw script_spawn_drop_b07
    .db $F5                 ; wait 20 frames
    .db $98, $06            ; text 0x1F06
    .db $F5
    .db $B1, $40            ; room flag bit 6
    .db $BE                 ; unfreeze
    .db $E2                 ; effect at the character
    .db $00
    .assert $ == $7F29
