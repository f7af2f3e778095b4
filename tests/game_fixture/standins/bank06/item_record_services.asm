; Stand-ins for the small services of the item-use records of pages D2-D5:
; the search for another live one, the linked record and its page search,
; the count of free records, the page bits, the button test and the test
; whether the first character may act on the ground. They do their work.
    .include "shared_names.inc"
    .bank 6

    .org $52D0
; The first enabled item-use record of D2-D5 other than page D: NZ, A = its
; enabled, HL = it. None: Z, A = 0, H = 0xD6.
func_06_52d0:
    ld hl, $D100
.next:
    inc h
    ld a, h
    sub $D6
    ret z
    ld a, h
    cp d
    jr z, .next
    ld a, [hl]
    and a
    jr z, .next
    ret
    .assert $ <= $52E2

    .org $532F
; The linked record of the item-use record on page D, of its own id, sub_id 0.
func_06_532f:
    ld h, d
    ld l, player_object + obj_id
    ld b, [hl]
    ld c, 0
    .assert $ == $5335
; The linked record: B = id, C = sub_id, E = the limit for a free one. The
; page is the high byte of related_object2: 0x01 none (carry), 0xD0 a free
; record of D7-DB, any other that page's record whatever it holds. Made:
; A = 0, carry clear, H = its page.
func_06_5335:
    ld h, d
    ld l, player_object + obj_related_object2 + 1
    ld a, [hl]
    cp 1
    jr z, .refused
    cp $D0
    jr nz, .fixed
    call func_06_5368
    ret c
    jr .make
.fixed:
    ld h, a
    ld l, 0
.make:
    inc [hl]                ; enabled + 1
    inc l
    ld [hl], b
    inc l
    ld [hl], c
    inc l
    xor a
    ld [hl+], a             ; param, state, sub_state
    ld [hl+], a
    ld [hl], a
    ld l, player_object + obj_related_object
    ld [hl+], a
    ld [hl], d
    ld a, h
    ld h, d
    ld l, player_object + obj_related_object2
    ld [hl], 0
    inc l
    ld [hl], a
    jp linked_record_position
.refused:
    scf
    ret
    .assert $ <= $5368

    .org $5368
; B = id, C = sub_id, E = count: carry when E records of D7-DB match; else
; the first free one of them: Z, carry clear, HL = it; carry when none.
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
    .assert $ <= $5383

    .org $5383
; A = B = the records of D7-DB with enabled 0, Z when none; HL = DC00.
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

    .org $5396
; Sets bits n and n + 4 of item_reaction_flags for page D2 + n.
func_06_5396:
    call func_06_53de
    jp reaction_bits_set
    .assert $ <= $53A2

    .org $53A2
; Clears them.
func_06_53a2:
    call func_06_53de
    jp reaction_bits_clear
    .assert $ <= $53AF

    .org $53AF
; Sets bit n of player_direction_lock.
func_06_53af:
    call func_06_53de
    ld hl, player_direction_lock
    or [hl]
    ld [hl], a
    ret
    .assert $ == $53B8

    .org $53C2
; Sets bit n of player_pose_owner_flags.
func_06_53c2:
    call func_06_53de
    ld hl, player_pose_owner_flags
    or [hl]
    ld [hl], a
    ret
    .assert $ == $53CB

; Clears it.
func_06_53cb:
    call func_06_53de
    cpl
    ld hl, player_pose_owner_flags
    and [hl]
    ld [hl], a
    ret
    .assert $ <= $53D5

    .org $53DE
; A = the bit of page D (1 << (D - 0xD2), from 00:00F8), HL = its address.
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

; A = player_input_held AND the record's param; Z when none is held.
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
; NZ with A = 1 when D100 is controlled; else A = player_airborne OR
; ground_effect_state (HL at the latter), NZ when either is set.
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
    .assert $ <= $5429

; The tails of the reaction-bit routines (free room): A = the page bit.
    .org $7FC0
reaction_bits_set:
    ld l, a
    swap a
    or l
    ld hl, item_reaction_flags
    or [hl]
    ld [hl], a
    ret
reaction_bits_clear:
    ld l, a
    swap a
    or l
    cpl
    ld hl, item_reaction_flags
    and [hl]
    ld [hl], a
    ret

; The tail of the linked-record maker (free room): A = the record's page;
; D000's direction, angle and position bytes into it.
linked_record_position:
    ld h, a
    push de
    ld l, player_object + obj_direction
    ld de, first_character_record + obj_direction
    ld b, 8
.byte:
    ld a, [de]
    inc e
    ld [hl+], a
    dec b
    jr nz, .byte
    pop de
    xor a
    ret
    .assert $ <= $8000
