; Item-use ids 0x04, 0x05 and 0x0A: the swing with its linked record at
; D600, the charge while the button stays held, the spin on its release and
; the recoil when the charge meets something.
    .include "shared_names.inc"
    .bank 6

    .org $4AA1
func_06_4aa1:
    call func_06_53f0
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_4ab6, func_06_4aea, func_06_4b64, func_06_4ba3
    .dw func_06_4be4, func_06_4bfb, func_06_4b18
    .assert $ == $4AB6

; State 0: the set-up. The forced start neither turns the character nor
; takes the health cost of item 0x32.
func_06_4ab6:
    ld hl, forced_item_state
    bit 7, [hl]
    jr nz, .linked
    ld [hl], 0
    call func_2aab
.cost:
    ld a, [player_health]
    cp 5
    jr c, .linked
    ld a, $32
    call func_236b
    jr nz, .linked
    ld h, d
    ld l, player_object + obj_local_3a
    ld [hl], $F8
.linked:
    ld hl, object_records + $0600
    ld a, [hl]
    and a
    jr z, .mark
    ld b, object_record_size
    .inside $4AE0
    call func_044b
.mark:
    ld h, d
.enabled:
    ld l, player_object + obj_enabled
    set 7, [hl]             ; no start rule 3 replaces it
    jp func_06_4a4e.start   ; the common start, then the linked record
    .assert $ <= $4AEA

    .org $4AEA
; State 1: the swing. Bit 7 of the pose's param ends it, bit 5 may fire.
func_06_4aea:
    ld a, [forced_item_state]
    rla
    jp c, func_06_4ba3.spin
    call func_06_4414
    ld h, d
    ld l, player_object + obj_anim_param
    ld a, [hl]
    and a
    ret z
    ld l, player_object + obj_local_3a
    bit 7, [hl]
    jr nz, .param
    ld l, player_object + obj_enabled
    res 7, [hl]
.param:
    ld l, player_object + obj_anim_param
    ld a, [hl]
    rla
    jr c, func_06_4b18
    bit 5, [hl]
    ret z
    res 5, [hl]
    ld a, [item_05_level]
    cp 2
    ret c
    jp func_06_4c4b
    .assert $ == $4B18

; State 6 and the follow-up test: a touch ends it (applying the health cost
; to a party of odd type), a held button charges.
func_06_4b18:
    ld a, [object_records + $0600 + player_object + obj_collision_result]
    and a
    jp nz, .touched
    ld a, [controlled_object_page]
    rra
    jp c, func_06_4c17
    .assert $ == $4B26
    call func_06_53e8
.released:
    jp z, func_06_4c17
    ld a, 1
    ld [forced_item_state], a
    ld hl, object_records + $0600 + player_object + obj_state
    ld [hl], 2
    ld l, player_object + obj_collision_flags
    ld [hl], $89
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 2
    inc l
    xor a
    ld [hl+], a             ; sub_state
    ld [hl], $28            ; counter
    ld l, player_object + obj_local_3a
    ld [hl], a
    ld l, player_object + obj_local_3f
    ld [hl], a
    jp func_06_53b8         ; it turns and walks while charging
.touched:
    rra
    jp nc, func_06_4c17
    ld h, d
    ld l, player_object + obj_local_3a
    ld a, [hl]
    and a
    jp z, func_06_4c17
    ld [hl], 0
    ld hl, first_character_record + obj_damage_taken
    add [hl]
    ld [hl], a
    jp func_06_4c17
    .assert $ <= $4B64

    .org $4B64
; State 2: charging, 41 runs (11 with item 0x16).
func_06_4b64:
    ld a, [controlled_object_page]
    rra
    jp c, func_06_4c17
    .assert $ == $4B6B
    call func_06_53e8
    jr z, func_06_4b18.released
    call func_06_4c1e
    ld a, $16
    call func_236b
    ld c, 1
    jr nz, .step
    ld c, 4
.step:
    ld e, player_object + obj_counter
    ld a, [de]
    sub c
    ld [de], a
    ret nc
    ld a, $31
    call func_236b
    jr nz, .charged
    call func_06_4c66       ; item 0x31 fires and recoils
    jp func_06_4c3a
.charged:
    ld h, d
    ld l, player_object + obj_state
    ld a, 3
    ld [hl], a
    ld [object_records + $0600 + player_object + obj_state], a
    ld l, player_object + obj_enabled
    set 7, [hl]
    ld a, $4F
    jp func_0c74
    .assert $ <= $4BA3

    .org $4BA3
; State 3: charged; the release spins.
func_06_4ba3:
    call func_06_4c1e
    .assert $ == $4BA6
    call func_06_53e8
    ret nz
    .assert $ == $4BAA
.spin:
    ld a, 2
    ld [forced_item_state], a
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 4
    inc l
    inc l                   ; counter: the spin's steps
    ld a, $2F
    call func_236b
    ld a, 5
    jr nz, .steps
    ld a, 9
.steps:
    ld [hl], a
    ld l, player_object + obj_local_3f
    ld [hl], $0F
    ld a, [first_character_record + obj_direction]
    add $28
    call func_06_4408
    ld h, d
    ld l, player_object + obj_anim_param
    res 6, [hl]
    ld hl, object_records + $0600 + player_object + obj_state
    ld [hl], 4
    ld l, player_object + obj_local_3a
    sla [hl]                ; the linked record's hit doubled
    .assert $ == $4BDC
    call func_06_53af
    ld a, $6B
    .inside $4BE0
    jp func_0c74
    .assert $ == $4BE4

; State 4: spinning, one step at each bit-7 event.
func_06_4be4:
    call func_06_4414
    ld h, d
    ld l, player_object + obj_anim_param
    bit 7, [hl]
    ret z
    res 7, [hl]
    ld l, player_object + obj_counter
    dec [hl]
    ret nz
    ld a, 5
    ld [object_records + $0600 + player_object + obj_state], a
    jr func_06_4c17
    .assert $ <= $4BFB

    .org $4BFB
; State 5: the recoil; sub_id 1 goes on to the follow-up test.
func_06_4bfb:
    call func_06_4414
    ld h, d
    ld l, player_object + obj_anim_param
    bit 7, [hl]
    ret z
    ld l, player_object + obj_sub_id
    ld a, [hl]
    and a
    jr z, func_06_4c17
    ld l, player_object + obj_state
    ld a, 6
    ld [hl], a
    ld [object_records + $0600 + player_object + obj_state], a
    xor a
    ld [object_records + $0600 + player_object + obj_collision_result], a
    ret
    .assert $ == $4C17

; The end of this item: forced_item_state too.
func_06_4c17:
    xor a
    ld [forced_item_state], a
    jp func_06_49e7
    .assert $ == $4C1E

; The abort test of states 2 and 3: returns to the state, or skips its rest
; for the recoil; sub_id 1 when the linked record met a party of type 4 or
; the character pushes against a wall it faces.
func_06_4c1e:
    ld h, d
    ld l, player_object + obj_sub_id
    ld [hl], 0
    ld a, [object_records + $0600 + player_object + obj_collision_result]
    cp 4
    jr z, .follow_up
    and a
    jr nz, .abort
    call func_2a80
    ret nc
.follow_up:
    inc [hl]
.abort:
    pop hl                  ; the state's rest is skipped
    xor a
    ld [object_records + $0600 + player_object + obj_collision_flags], a
    jr func_06_4c3a
    .assert $ <= $4C3A

    .org $4C3A
; The recoil: pose priority 8, state 5, the direction held, animation 0x1F.
func_06_4c3a:
    ld h, d
    ld l, player_object + obj_local_3f
    ld [hl], 8
    ld l, player_object + obj_state
    ld [hl], 5
    .assert $ == $4C43
    call func_06_53af
    ld a, $1F
    jp func_06_4408
    .assert $ == $4C4B

; The fire test: at full health (less 8 with item 0x17, 0x0C with 0x18) a
; record 0x27.
func_06_4c4b:
    ld a, [equipped_item]
    ld c, 8
    cp $17
    jr z, .health
    ld c, $0C
    cp $18
    jr z, .health
    ld c, 0
.health:
    ld a, [player_health_max]
    ld b, a
    ld a, [player_health]
    add c
    cp b
    ret c
    .assert $ == $4C66
; Record 0x27 on a free page of D7-DB, unless one exists: D000's direction,
; angle and position.
func_06_4c66:
    ld bc, $2700
    ld e, 1
    call func_06_5368
    ret c
    inc [hl]
    inc l
    ld [hl], $27
    inc l
    ld [hl], 0
    ld l, player_object + obj_direction
    push de                 ; state 2 goes on with its page
    ld de, first_character_record + obj_direction
    ld b, 8
    call func_045b
    pop de
    ret
    .assert $ <= $4C83
