; The code reward giver (class $40, id $D9): made by a script when the
; code-entry screen accepted a code of reward kind, it hands out the reward
; of its number (sub_id 0-9) once, marks the number given (game flag
; $6E + n), signals the creating script with room_vars byte 0 = 2 and
; deletes itself. Never drawn. A number is rewarded either at once, where
; the controlled character stands, after a short show (state 2), or hidden:
; stored for the next reveal of a cell (state 1). A sub_id past the ten
; entries of the tables (the code's number is a nibble) counts as given, so
; no flag after the reward flags is set.
    .include "shared_names.inc"
    .bank $15

    .org $49C4
func_15_49c4:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $49C8
    .dw func_15_49ce, func_15_4a1d, func_15_4a89

; State 0: a number already given only says so and ends; else the mode
; bit chooses between a hidden reward and one at once.
func_15_49ce:
    ld a, 1
    ld [object_gfx_load_request], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld c, a
    add a, $6E
    call code_reward_given
    .assert $ == $49DC
    jr z, .not_given
    ld bc, $550C
    call func_184b
    .assert $ == $49E4
    ld a, 2
    ld [room_vars], a
    jp func_3ad9
.not_given:
    ld a, c
    .inside $49EF
    ld hl, code_reward_mode_bits
    call func_0205
    .assert $ == $49F3
    ld a, 1
    jr z, .state
    inc a
.state:
    ld e, scripted_object + obj_state
    ld [de], a
    ret
    .assert $ == $49FC

; Bit n set: reward n comes at once (n = 0, 4, 5, 7, 9).
code_reward_mode_bits:
    .db $B1, $02

; B, C = the reward entry of sub_id; HL on its byte C.
func_15_49fe:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    .inside $4A02
    ld hl, code_reward_table
    rst $18
    .assert $ == $4A05
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ret
    .assert $ == $4A09

; By sub_id: a hidden reward's item and param, or for one at once an item
; (kinds 0 and 1 only) and the reward kind.
code_reward_table:
    .db $05, $00, $2A, $01, $0D, $01, $2D, $0C, $01, $01
    .db $61, $02, $2D, $0D, $62, $03, $0C, $01, $2C, $04
    .assert $ == $4A1D

; State 1: the hidden reward.
func_15_4a1d:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $4A21
    .dw func_15_4a2b, func_15_4a42, func_15_4a4f, func_15_4a66, func_15_4a76
    .assert $ == $4A2B

; The next reveal makes the reward; the id-$11 object shows the appearance
; and sets room_vars byte 0 at its end (without a record for it, the giver
; sets it at once).
func_15_4a2b:
    call func_23a0
func_15_4a2e:
    xor a
    ld [revealed_cell], a
    call func_15_49fe
    .assert $ == $4A35
    ld a, b
    ld [reveal_object_override], a
    ld a, c
    ld [reveal_object_override + 1], a
    .inside $4A3E
    ld b, $11
    jp code_giver_appearance
    .assert $ == $4A42

func_15_4a42:
    ld a, [room_vars]
    and a
    ret z
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], 60
    jp func_23a0
    .assert $ == $4A4F

; Flag $2C: a hidden reward is waiting.
func_15_4a4f:
    .inside $4A50
    call func_2387
    .assert $ == $4A52
    ret nz
    ld a, $2C
    call func_30cd
    .assert $ == $4A58
    ld a, 2
    .inside $4A5B
    ld [room_vars], a
    ld bc, $5509
    call func_184b
    .assert $ == $4A63
    .inside $4A65
    jp func_23a0
    .assert $ == $4A66

func_15_4a66:
    ld a, [revealed_cell]
func_15_4a69:
    and a
    ret z
    call func_15_4b9f
    .assert $ == $4A6E
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], 30
    .inside $4A74
    jp func_23a0
    .assert $ == $4A76

; The effect object, and the own cell's tile changed; a full ring loses it.
func_15_4a76:
    call func_2387
func_15_4a79:
    ret nz
    call func_24ad
    .assert $ == $4A7D
    call func_2054
    .assert $ == $4A80
    ld c, a
    ld a, $AC
    call func_3a52
    .assert $ == $4A86
    jp func_3ad9
    .assert $ == $4A89

; State 2: the reward at once.
func_15_4a89:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $4A8D
    .inside $4A98
    .dw func_15_4a9f, func_15_4aac, func_15_4ac3, func_15_4ad9
    .dw func_15_4aea, func_15_4af5, func_15_4b5a, func_15_4b92
    .db $FF, $FF
    .assert $ == $4A9F

; The show happens where the controlled character stands now.
func_15_4a9f:
    call func_23a0
    .assert $ == $4AA2
    ld l, scripted_object + obj_counter
    ld [hl], 30
    ld hl, first_character_record
    jp func_222f
    .assert $ == $4AAC

; The blinking picture (id $84); with no record free, again 60 frames on.
func_15_4aac:
    .inside $4AAD
    call func_2387
    .assert $ == $4AAF
    ret nz
    ld [hl], 60
    call func_3ac6
    .assert $ == $4AB5
    ret nz
    ld [hl], $84
    ld l, scripted_object + obj_y
    ld [hl], $28
    ld l, scripted_object + obj_x
    ld [hl], $58
    .inside $4AC1
    jp func_23a0
    .assert $ == $4AC3

func_15_4ac3:
    .inside $4AC4
    call func_2387
    .assert $ == $4AC6
    ret nz
    ld [hl], 20
    ld a, [first_character_record + obj_y]
    ld b, a
func_15_4acd:
    ld a, [first_character_record + obj_x]
    ld c, a
    ld a, $78
    call func_291f
    .assert $ == $4AD6
    jp func_23a0
    .assert $ == $4AD9

func_15_4ad9:
    .inside $4ADA
    call func_2387
    .assert $ == $4ADC
    ret nz
    ld [hl], 20
    call func_3171
    .assert $ == $4AE2
.sound:
    ld a, $B4
    call func_0c74
    .assert $ == $4AE7
    jp func_23a0
    .assert $ == $4AEA

func_15_4aea:
    .inside $4AEB
    call func_2387
    .assert $ == $4AED
    ret nz
    ld a, 2
    call func_315c
    .assert $ == $4AF3
    jr func_15_4ad9.sound
    .assert $ == $4AF5

; The reward, by its kind, once the fades are over.
func_15_4af5:
    ld a, [palette_fade_kind]
    and a
    ret nz
func_15_4afa:
    call func_15_49fe
    .assert $ == $4AFD
    ld a, c
    rst $00
    .assert $ == $4AFF
    .dw func_15_4b23, func_15_4b28, func_15_4b33, func_15_4b44, func_15_4b09
    .assert $ == $4B09

func_15_4b09:
    ld a, [item_2c_level]
    and 3
    ld hl, item_2c_reward_params
    rst $10
    .assert $ == $4B12
    ld c, [hl]
    ld b, $2C
    jr func_15_4b4f
    .assert $ == $4B17

item_2c_reward_params:
    .db $03, $03, $04, $04
; Byte 1 of each entry is the param of item levels 0-3; byte 0 is unused.
level_reward_params:
    .db $03, $01, $03, $01, $05, $02, $05, $02
    .assert $ == $4B23

; Kinds 0 and 1: the table's item, its param by the item's level (no bound:
; a level above 3 reads past the table).
func_15_4b23:
    ld a, [item_05_level]
    jr func_15_4b28.level
func_15_4b28:
    ld a, [item_01_level]
.level:
    ld hl, level_reward_params + 1
func_15_4b2e:
    rst $18
    .assert $ == $4B2F
    ld a, [hl]
    .inside $4B32
    jp func_15_4b44.param
    .assert $ == $4B33

; Kind 2: the capacity of item 3 goes up by $20 (not decimal adjusted),
; also when no record was free for the item, and is filled.
func_15_4b33:
    ld bc, $6100
    call func_15_4b4f
func_15_4b39:
    ld hl, item_03_capacity
    ld a, [hl]
    add a, $20
    ld [hl-], a
    ld [hl], a
    jp func_17b1
    .assert $ == $4B44

; Kind 3: item $19 with param 1, whatever the table's byte B says.
func_15_4b44:
    ld bc, $1901
    jr func_15_4b4f
    .db $FF, $FF, $FF
.param:
    and 3
    ld c, a
    .assert $ == $4B4F
; The item object, made or not; then on to the wait.
func_15_4b4f:
    call func_15_4b98
    .assert $ == $4B52
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], 30
    jp func_23a0
    .assert $ == $4B5A

; Counted only on frames without a text box.
func_15_4b5a:
    call func_1832
    .assert $ == $4B5D
    .inside $4B5E
    call func_2387
    .assert $ == $4B60
    ret nz
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 7
    jr z, func_15_4b73.refill
    and a
    jr nz, code_reward_finish
    ; number 0: a second item 5, by the level as it is now
    ld a, [item_05_level]
    add a, 2
    ld c, a
    ld b, $05
func_15_4b73:
    call func_15_4b98
    .assert $ == $4B76
    call func_23a0
    .assert $ == $4B79
    ld l, scripted_object + obj_counter
    ld [hl], 90
    ret
.refill:
    call func_17e5
    .assert $ == $4B81
code_reward_finish:
    ld a, 2
    ld [room_vars], a
    ld bc, $5509
func_15_4b89:
    call func_184b
    .assert $ == $4B8C
    call func_15_4b9f
    .assert $ == $4B8F
    jp func_3ad9
    .assert $ == $4B92

func_15_4b92:
    .inside $4B93
    call func_2387
    .assert $ == $4B95
    ret nz
    jr code_reward_finish
    .assert $ == $4B98

; An item pickup object (sub_id B, param C) where this object stands; NZ
; and none when no record is free.
func_15_4b98:
    call func_271b
    .assert $ == $4B9B
    ret nz
    .inside $4B9E
    jp func_21fd
    .assert $ == $4B9F

; Number sub_id given; no hidden reward waits any more.
func_15_4b9f:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    add a, $6E
    call func_30cd
    .assert $ == $4BA7
    ld a, $2C
    jp func_30d3
    .assert $ == $4BAC

    .org $7F5C
; NZ when reward C (flag A = 0x6E + C) was given, or when C is 10 or more.
code_reward_given:
    push af
    ld a, c
    cp 10
    jr nc, .outside
    pop af
    jp func_30c7
.outside:
    add sp, 2               ; the flag number is not needed; Z clear
    ret
    .assert $ <= $7F6C

    .org $7F99
; The appearance's object, id $11. With no record free for it the giver
; gives itself the signal the object would give at its end, so the hidden
; reward still waits for the next reveal and the code's script, which waits
; with the play frozen for the giver's own signal, goes on. In free room, in
; two pieces: the step's room is full.
code_giver_appearance:
    call func_24af
    ret z
    jp code_giver_no_appearance
    .assert $ <= $7FA0

    .org $7FF9
code_giver_no_appearance:
    ld a, 1
    ld [room_vars], a
    ret
    .assert $ <= $8000
