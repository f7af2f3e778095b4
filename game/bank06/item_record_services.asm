; The small services the item-use records of pages D2-D5 share: the other
; live records, the effect record made and linked, the free pages of
; D7-DB, the page bits, the button test and whether the first character
; stands free to act.
    .include "shared_names.inc"
    .bank 6

    .org $52C2
; Ends every item-use record but the one on page D. No caller in the game.
func_06_52c2:
    call func_06_52d0
    ret z
    .assert $ == $52C6
    call func_06_49f5
    jr func_06_52c2
    .assert $ <= $52D0

    .org $52D0
; The first live item-use record of D2-D5 other than page D: NZ, A = its
; enabled, HL = it. None: Z, A = 0, H = 0xD6. BC, DE kept.
func_06_52d0:
    ld hl, $D200
.page:
    ld a, h
    cp d
    jr z, .next
    ld a, [hl]
    and a
    ret nz
; The search goes on from page H + 1.
.next:
    inc h
    ld a, h
    cp $D6
    jr nz, .page
    xor a
    ret
    .assert $ == $52E2

    .org $532F
; The effect record of the item-use record on page D, of its own id and
; sub_id 0; 06:5335 with B = id and C = sub_id. E = the limit of alike
; records on D7-DB. Carry: none made. Made: carry clear, A = B = 0,
; HL = the effect record + 0x17, E = 0x19.
func_06_532f:
    ld h, d
    ld l, player_object + obj_id
    ld b, [hl]
    ld c, 0
    .assert $ == $5335
func_06_5335:
    ld h, d
    ld l, player_object + obj_related_object2 + 1
    ld a, [hl]
    cp $01                  ; this item makes none
    scf
    ret z
    cp $D0
    jr nz, .fixed
    .assert $ == $5341
    call func_06_5368
    ret c
    jr .make
; A fixed page is taken whatever it holds.
.fixed:
    ld h, a
    ld l, player_object + obj_enabled
.make:
    inc [hl]
    inc l
    ld [hl], b
    inc l
    ld [hl], c
    inc l
    xor a
    ld [hl+], a             ; param, state, sub_state
    ld [hl+], a
    ld [hl], a
    push de
    ld l, player_object + obj_direction
    ld de, first_character_record + obj_direction
    ld b, 8                 ; direction, angle, y, x and z with fractions
.copy:
    ld a, [de]
    inc e
    ld [hl+], a
    dec b
    jr nz, .copy
    pop de
    jp .link
    .assert $ <= $5368

    .org $5368
; Records of id B and sub_id C on D7-DB: carry at the E-th. Else the first
; free page of D7-DB: Z, carry clear, HL = it; carry when none is free.
func_06_5368:
    ld hl, $D701
.page:
    ld a, [hl+]
    cp b
    jr nz, .other
    ld a, [hl]
    cp c
    jr nz, .other
    dec e
    scf
    ret z
.other:
    dec l
    inc h
    ld a, h
    cp $DC
    jr nz, .page
    call func_2c40
    ret z
    scf
    ret
    .assert $ == $5383

; A = B = the free pages of D7-DB, Z when none; HL = DC00.
func_06_5383:
    ld hl, $D700
    ld b, l
.page:
    ld a, [hl]
    and a
    jr nz, .used
    inc b
.used:
    inc h
    ld a, h
    cp $DC
    jr nz, .page
    ld a, b
    and a
    ret
    .assert $ <= $5396

; The page bits. Each leaves HL at the variable and A its new value; BC
; and DE kept. The bit n + 4 is the bit-mask table's entry n + 4.
    .org $5396
; Bits n and n + 4 of item_reaction_flags set.
func_06_5396:
    call func_06_53de
    set 2, l
    or [hl]
    ld hl, item_reaction_flags
    or [hl]
    ld [hl], a
    ret
    .assert $ == $53A2

; Cleared.
func_06_53a2:
    call func_06_53de
    set 2, l
    or [hl]
    cpl
    ld hl, item_reaction_flags
    and [hl]
    ld [hl], a
    ret
    .assert $ == $53AF

; Bit n of player_direction_lock set.
func_06_53af:
    call func_06_53de
    ld hl, player_direction_lock
    or [hl]
    ld [hl], a
    ret
    .assert $ == $53B8

; Bit n of player_pose_owner_flags set,
    .org $53C2
func_06_53c2:
    call func_06_53de
    ld hl, player_pose_owner_flags
    or [hl]
    ld [hl], a
    ret
    .assert $ == $53CB

; and cleared.
func_06_53cb:
    call func_06_53de
    cpl
    ld hl, player_pose_owner_flags
    and [hl]
    ld [hl], a
    ret
    .assert $ == $53D5

; Bit n of player_frame_status set. No caller in the game.
func_06_53d5:
    call func_06_53de
    ld hl, player_frame_status
    or [hl]
    ld [hl], a
    ret
    .assert $ == $53DE

; A = the bit of page D (the bit-mask table at 00:00F8, entry D - 0xD2),
; HL = its address.
func_06_53de:
    ld a, d
    sub $D2
    .inside $53E2
    ld hl, $00F8
    add l
    ld l, a
    ld a, [hl]
    ret
    .assert $ == $53E8

; Z when the record's button (param) is not held; HL = D:03.
func_06_53e8:
    ld h, d
    ld l, player_object + obj_param
    .assert $ == $53EB
; The same against the mask at HL.
func_06_53eb:
    ld a, [player_input_held]
    and [hl]
    ret
    .assert $ == $53F0

    .org $5416
; NZ with A = 1 when the second character is controlled; else A =
; player_airborne OR ground_effect_state (HL at the latter).
func_06_5416:
    ld a, [controlled_object_page]
    and 1
    ret nz
    ld hl, player_airborne
    ld a, [hl+]
    or [hl]
    ret
    .assert $ == $5422

; Carry when player_ground_type is 1 or 2.
func_06_5422:
    .inside $5423
    ld a, [player_ground_type]
    dec a
    cp 2
    ret
    .assert $ == $5429

; The effect record's tail (free room): linked both ways.
    .org $7F20
func_06_5335.link:
    ld l, player_object + obj_related_object
    xor a
    ld [hl+], a
    ld [hl], d
    ld e, player_object + obj_related_object2
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    xor a
    ret
    .assert $ <= $7F30
