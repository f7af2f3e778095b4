; Object 0x35's hop with its walking paths and script table, and object
; 0x3B: a script by item 0x41's value and sub_id's low nibble, and one of
; three ways to react to the controlled character by the high nibble.
    .include "shared_names.inc"
    .bank $08

; Five walking paths: address, last index, and a byte nothing reads.
    .org $662B
object35_path_table:
    .dw .path_0
    .db 7, 0
    .dw .path_1
    .db 3, 0
    .dw .path_2
    .db 11, 0
    .dw .path_3
    .db 1, 0
    .dw .path_4
    .db 3, 0
    .assert $ == $663F
.path_0:
    .db $68, $18, $68, $68, $28, $68, $68, $18, $38, $18, $68, $68, $28, $68, $38, $18
.path_1:
    .db $18, $18, $58, $18, $58, $48, $18, $48
.path_2:
    .db $28, $48, $18, $44, $18, $28, $20, $18, $2C, $0C, $38, $08
    .db $44, $0C, $50, $18, $58, $28, $58, $44, $48, $48, $38, $4C
.path_3:
    .db $48, $18, $48, $68
.path_4:
    .db $18, $30, $58, $30, $58, $48, $18, $48
    .assert $ == $667B

; The hop: to the left first, then the other way after each rest of 120
; frames; local_3d is 1 while in the air.
func_08_667b:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_6685, func_08_66a3, func_08_66bd
    .assert $ == $6685

func_08_6685:
    ld e, scripted_object + obj_speed
    ld a, $28
    ld [de], a
    ld e, scripted_object + obj_angle
    ld a, $18
    ld [de], a
; A jump at 5 pixels per frame.
.jump:
    ld bc, $FB00
    call func_2358
    ld l, scripted_object + obj_sub_state
    ld [hl], 1
    ld l, scripted_object + obj_local_3d
    ld [hl], 1
    .assert $ == $669D
func_08_669d:
    ld a, $53
    jp func_0c74
    .assert $ <= $66A3

    .org $66A3
func_08_66a3:
    ld c, $50
    call func_1f04
    jp nz, func_1fdb
    ld l, scripted_object + obj_sub_state
    ld [hl], 2
    ld l, scripted_object + obj_local_3d
    ld [hl], 0
    dec l
    ld [hl], 120
    ld l, scripted_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    ret
    .assert $ == $66BD

func_08_66bd:
    ld h, d
    ld l, scripted_object + obj_local_3c
    dec [hl]
    ret nz
    jr func_08_6685.jump
    .assert $ == $66C4

object35_scripts:
    .dw $587A, $587B, $5882, $5889, $5890, $589B, $58A6, $58B1, $58E5, $5919
    .dw $594D, $5958, $5963, $596E, $5979, $5A36, $5A9A, $5AC0, $5AE5, $5B27
    .dw $5B75, $5B8D, $587A, $587A, $587A, $587A, $587A, $587A, $587A
    .assert $ == $66FE

; Id 0x3B. The first frame falls into the dispatch on the reaction mode.
func_08_66fe:
    ld e, scripted_object + obj_state
    .assert $ == $6700
func_08_6700:
    ld a, [de]
    and a
    jr nz, func_08_6756
    .assert $ == $6704
; The flag in hram_temp + 3: item 0x41 owned with a value of 5 or more.
func_08_6704:
    inc a
    ld [de], a
    xor a
    ldh [hram_temp + 3], a
    ld a, $41
    call func_1717
    jr nc, func_08_6718
    cp 5
    jr c, func_08_6718
    ld a, 1
    ldh [hram_temp + 3], a
    .assert $ == $6718
; The high nibble the mode, the low one the variant; variant 7 only with
; the flag and bit 0 of the save variant, text group 0x53 then.
func_08_6718:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld b, a
    swap a
    and $0F
    inc e
    ld [de], a
    ld a, b
    and $0F
    dec e
    ld [de], a
    cp 7
    ld c, $37
    jr nz, func_08_672f.group
    ldh a, [hram_temp + 3]
    .assert $ == $672F
func_08_672f:
    ld hl, save_variant_flag
    and [hl]
    rra
    jp nc, func_3ad9
    ld c, $53
.group:
    ld a, c
    call func_24f5
    call func_15e9
    ldh a, [hram_temp + 3]
    add a, a
    add a, a
    add a, a
    ld b, a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, b
    ld hl, object3b_scripts_low
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    .assert $ == $6751
func_08_6751:
    call func_24fe
    jr func_08_6756
    .assert $ == $6756

func_08_6756:
    call param_below_3
    rst $00
    .dw func_08_6760, func_08_6766, func_08_67be
    .assert $ == $6760

; Mode 0: the script, facing the controlled character when near.
func_08_6760:
    call func_250c
    jp func_2646
    .assert $ == $6766

; Mode 1: an approach animation when the character comes within 40 pixels,
; facing it while near, a leaving animation when it goes.
func_08_6766:
    call func_250c
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_6775, func_08_678a, func_08_679a, func_08_67b1
    .assert $ == $6775

func_08_6775:
    ld c, $28
    call func_1f60
    jr nc, .done
    call func_23a0
    call func_08_67fc
    add a, 6
    call func_25cb
.done:
    jp func_2686
    .assert $ == $678A

func_08_678a:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    jr nz, .done
    call func_23a0
    dec a
    ld e, scripted_object + obj_angle
    ld [de], a
.done:
    jp func_2686
    .assert $ == $679A

func_08_679a:
    ld c, $28
    call func_1f60
    jp c, func_2646
    call func_23a0
    call func_08_67fc
    add a, 7
    call func_25cb
    jp func_2686
    .assert $ <= $67B1

    .org $67B1
func_08_67b1:
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    jr nz, .done
    ld e, scripted_object + obj_sub_state
    ld [de], a
.done:
    jp func_2686
    .assert $ <= $67BE

; Mode 2: double-rate animation; talked to, it turns to the character and
; opens text 0x37:0x00, and after the box its animation local_36 again.
    .org $67BE
func_08_67be:
    call func_25b8
    call func_25b8
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    and a
    jr nz, .restore
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    jr z, .script
    xor a
    ld [de], a
    call func_1e5a
    add a, 4
    rrca
    rrca
    rrca
    and 3
    ld e, scripted_object + obj_direction
    ld [de], a
    call func_25cb
    ld bc, $3700
    call func_184b
    call func_23a0
    jr .script
.restore:
    xor a
    ld [de], a
    ld e, scripted_object + obj_local_36
    ld a, [de]
    call func_25cb
.script:
    call func_250c
    jp func_2689
    .assert $ <= $67FC

; A = 2 while the controlled character is to the right, else 0.
    .org $67FC
func_08_67fc:
    ld a, [first_character_record + obj_x]
    ld b, a
    ld e, scripted_object + obj_x
    ld a, [de]
    cp b
    sbc a, a
    and 2
    ret
    .assert $ == $6808

object3b_scripts_low:
    .dw $5BAF, $5BD2, $5BD6, $5BDE, $5BEC, $5BF0, $5BF2, $5C28
    .assert $ == $6818
object3b_scripts_high:
    .dw $5BAF, $5BD4, $5BD6, $5BE4, $5BEE, $5BF0, $5BF2, $5C28
    .assert $ == $6828
