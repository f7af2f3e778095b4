; Id 0x5A, the unseen host of a game the character pays for: its offer
; script sells and sets up the game, then the host watches it and ends it
; at the first of three events (price_check_result 3: an item busy or in
; a button slot; 1: the linked record off the field; 2: the character off
; the field), stopping all sound and running the end script.
    .include "shared_names.inc"
    .bank $08

    .org $7E90
func_08_7e90:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7e9c, func_08_7ead, func_08_7ec8, func_250c
    .assert $ == $7E9C

; Runs on into the offer in the same frame.
func_08_7e9c:
    call func_26ac
    ld l, scripted_object + obj_state
    inc [hl]
    ld a, $23
    call func_24f5
    ld hl, $6425            ; the offer and set-up
    call func_24fe
    .assert $ == $7EAD

; The game starts when the set-up script ends; the host then stops
; running while the loop is restricted.
func_08_7ead:
    call func_250c
    ret nc
    ld h, d
    ld l, scripted_object + obj_enabled
    ld [hl], 1
    ld l, scripted_object + obj_state
    ld [hl], 2
    ld a, 2
    ld [sequence_progress], a
    xor a
    ld [price_check_result], a
    inc a
    .inside $7EC6
    ld [default_item_override], a
    ret
    .assert $ == $7EC8

; The game music ends with the game; the end script's first step runs at
; once.
func_08_7ec8:
    call func_08_7eef
    ret z
    call func_0c8e
    call func_26ac
    ld l, scripted_object + obj_state
    ld [hl], 3
    ld a, 3
    ld [sequence_progress], a
    xor a
    ld [player_item_busy], a
    call func_2af0
    xor a
    ld [default_item_override], a
    ld hl, $649A            ; the end
    call func_24fe
    jp func_250c
    .assert $ == $7EEF

; The result, written every frame: Z while the game goes on.
func_08_7eef:
    ld a, [player_item_busy]
    ld hl, item_list
    or [hl]
    inc l
    or [hl]
    ld a, 3
    jr nz, .done
    ld a, obj_y
    call func_211e
    call func_08_7f18
    ld a, 1
    jr nc, .done
    ld hl, first_character_record + obj_y
    call func_08_7f18
    ld a, 2
    jr nc, .done
    xor a
.done:
    ld [price_check_result], a
    and a
    ret
    .assert $ == $7F18

; Carry inside the field: y 0x16-0x61 at HL, x 0x22-0x7D two further on;
; x is read only for a y inside.
func_08_7f18:
    ld a, [hl+]
    sub $16
    cp $4C
    ret nc
    inc hl
    ld a, [hl]
    .inside $7F21
    sub $22
    cp $5C
    ret
    .assert $ == $7F25

; The end script (bank 0x0B) goes on by price_check_result through this
; table, which its jump command holds: results 0 and 1 to 0B:64C5, 2 to
; 0B:64DC, 3 to 0B:64E4.
    .bank $0B
    .org $64BD
    .dw $64C5, $64C5, $64DC, $64E4
    .assert $ == $64C5
