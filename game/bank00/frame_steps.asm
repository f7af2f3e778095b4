; The game-play frame step: one frame of the world, every object class in
; a fixed order, then the screen and room services; and three reduced
; variants for scenes in which part of the world stands still. Each step
; maps its own bank first, since the object loops of the home bank leave
; whatever bank their last handler mapped; the caller's bank comes back at
; the end, and object_draw_skip = 0 is the last write of every variant.
    .include "shared_names.inc"
    .bank 0

    .org $3382
func_3382:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $05
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_05_4000       ; the two characters
    ld a, $07
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_07_485a       ; player-side records, aim_freeze cleared first
    call func_359c          ; position copies, with bank 0x07 still mapped
    ld a, $00
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_2e86          ; hittable objects
    ld a, $10
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_10_61dc       ; secondary objects
    ld a, $00
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3b0a          ; scripted objects
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_01_4000       ; screen transition
    ld a, $05
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ; Both conditional steps map their bank whether they run or not.
    ld a, [controlled_object_page]
    rrca
    call c, func_05_40f1    ; the second character, while it is the controlled one
    ld a, $06
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [carry_state]
    rlca
    call c, func_06_5429    ; a carried record kept at the character
    call func_2a6c          ; animation frames into VRAM (maps bank 0x06 itself)
    ld a, $07
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_07_4902       ; second pass over the player-side records
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_01_48da       ; follower trail
    ld a, $00
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_126c          ; camera, scroll and shake
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_04_6b25       ; queued tile changes
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_04_575e       ; tile-map update step
    xor a
    ld [object_draw_skip], a ; the next draw rebuilds the sprite list
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3420

; The characters, the scripted objects and the animation frames only.
func_3420:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $05
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_05_4000
    ld a, $00
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3b0a
    call func_2a6c          ; with the bank the loop left
    xor a
    ld [object_draw_skip], a ; the next draw rebuilds the sprite list
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3445

; The scripted objects only, then all objects drawn: under the intro
; screens' frame this is the frame's one object draw.
func_3445:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $00
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3b0a
    call func_0d76          ; with the bank the loop left
    xor a
    ld [object_draw_skip], a ; the next draw rebuilds the sprite list
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $3460

; The characters, the hittable and scripted objects, the animation frames
; and the tile-map update step.
func_3460:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $05
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_05_4000
    ld a, $00
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_2e86
    ld a, $00
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3b0a
    ld a, $00
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_2a6c
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_04_575e
    xor a
    ld [object_draw_skip], a ; the next draw rebuilds the sprite list
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $34A0

; The controlled character's position, for the objects that follow it; the
; aim copies stay put while aim_freeze is set.
    .org $359C
func_359c:
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_y
    ld a, [hl+]
    ldh [player_y_copy], a
    inc l
    ld a, [hl]
    ldh [player_x_copy], a
    ld a, [aim_freeze]
    and a
    ret nz
    ld l, player_object + obj_y
    ld a, [hl+]
    ldh [aim_y], a
    inc l
    ld a, [hl]
    ldh [aim_x], a
    ret
    .assert $ == $35B8
