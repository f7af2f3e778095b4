; Id 0x30, a character that its object script carries: the script, picked
; by sub_id, sets the state, and the handler offers standing, hopping in
; place or toward the character, settling, and reactions that bits of the
; first room_vars byte trigger. The entry has no translation: the bytes
; before it decode across it.
    .include "shared_names.inc"
    .bank $08

; The last bytes of id 0x2E's script table, which the translation decodes
; straight across the entry.
    .org $5F83
func_08_5f83:
    .db $55
    .dw $55F5, $55EA
    .assert $ == $5F88

script_character:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_5f98, func_08_5fda, func_08_5ff3, func_08_6014, func_08_601f, func_08_602b
    .assert $ == $5F98

; Set-up. Sub_id 0x25 is there only in the save variant with game flag
; 0x0D. The script runs twice at once; only the second end deletes.
func_08_5f98:
    call script_character_variant
    call func_15e9
    ld e, scripted_object + obj_invincible_counter
    xor a
    ld [de], a
    ld e, scripted_object + obj_angle
    ld a, $FF
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp $25
    jr nz, .script
    call func_196b
    jp z, func_3ad9
    ld a, $0D
    call func_30c7
    jp z, func_3ad9
    ld e, scripted_object + obj_local_3e
    ld a, 3
    ld [de], a
    ld a, $25
.script:
    add a, a
    ld hl, script_character_scripts
    rst $10
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_250c
    call func_250c
    jp c, func_3ad9
    jp func_1e27
    .assert $ == $5FDA

; Standing: in map group 1 the cell under the record is kept clear.
func_08_5fda:
    ld a, [map_group]
    dec a
    jr nz, .fall
    call func_1432
    xor a
    ld [hl], a
.fall:
    ld c, $20
    call func_1f04
    call func_250c
    jp c, func_3ad9
    jp func_2646
    .assert $ == $5FF3

; Hopping in place, a touch reported in room_vars. The script's end does
; not delete here.
func_08_5ff3:
    call func_1bee
    call c, func_08_600e
.hop:
    call func_25b8
    call func_25b8
    call func_250c
    ld c, $60
    call func_1f04
    ret nz
    ld bc, $FE00
    jp func_2358
    .assert $ == $600E

func_08_600e:
    ld hl, room_vars
    set 1, [hl]
    ret
    .assert $ == $6014

; Hopping toward the character, at the speed the script set.
func_08_6014:
    call func_1e5a
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_1fdb
    jr func_08_5ff3.hop
    .assert $ == $601F

; Settling: no animation and no drawing change.
func_08_601f:
    ld c, $20
    call func_1f04
    call func_250c
    jp c, func_3ad9
    ret
    .assert $ == $602B

; Reactions: the highest set bit of room_vars picks one; bit 3 settles.
func_08_602b:
    call func_250c
    call sub_state_below_4
    rst $00
    .dw func_08_603a, func_08_6056, func_08_6064, func_08_6064
    .assert $ == $603A

func_08_603a:
    ld a, [room_vars]
    call func_01ea
    ret nc
    cp 3
    jr z, .settle
    inc a
    ld e, scripted_object + obj_sub_state
    ld [de], a
    add a, 3
    jp func_25cb
.settle:
    ld e, scripted_object + obj_state
    ld a, 4
    ld [de], a
    ret
    .assert $ <= $6056

; A new trigger restarts at once, so the animation only runs on while
; room_vars is 0.
    .org $6056
func_08_6056:
    call func_25b8
.trigger:
    ld a, [room_vars]
    and a
    ret z
    ld e, scripted_object + obj_sub_state
    xor a
    ld [de], a
    jr func_08_603a
    .assert $ == $6064

; The animation data hands out x steps in anim_param, each used once.
func_08_6064:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    jr z, func_08_6056.trigger
    ld b, a
    xor a
    ld [de], a
    ld e, scripted_object + obj_x
    ld a, [de]
    add a, b
    ld [de], a
    jr func_08_6056.trigger
    .assert $ <= $6077

; The script of each sub_id, bank 0x0B.
    .org $607F
script_character_scripts:
    .dw $55F8, $55FF, $55FF, $5609, $560C, $5612, $5618, $562B
    .dw $563E, $564C, $565A, $5668, $567F, $5699, $56A3, $56AD
    .dw $56B0, $56E7, $56F8, $56FC, $5716, $571C, $5723, $572D
    .dw $5730, $5733, $573D, $5740, $5743, $5749, $574F, $5755
    .dw $5758, $575E, $576D, $5770, $5773, $5776, $57BD
    .assert $ == $60CD
