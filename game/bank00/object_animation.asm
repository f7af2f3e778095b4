; Object animation by class: a start (animation number in A) and a tick per
; class, reading the anim_sequence tables of the class's bank. An entry is
; [duration][frame][parameter]; a duration 0xFF jumps back by 256 - c bytes
; (c the byte after it) to an entry used as it is. The scripted records
; ($40) read bank 0x14 and map the caller's bank back; the secondary
; records ($C0) read bank 0x15 and leave bank 0x10 mapped for their
; behaviours; the characters ($00) have the work done by bank 0x06. The
; frame offset of an entry picks a word of the id's frame list, whose bits
; 15-14 are written as 01 (layout bank 0x13).
    .include "shared_names.inc"
    .bank 0

; One tick of the scripted record of page D: at the end of its entry's
; time the next entry becomes current.
    .org $25B8
func_25b8:
    ld h, d
    ld l, scripted_object + obj_anim_counter
    dec [hl]
    ret nz
    ldh a, [rom_bank_shadow]
    push af
    ld a, $14
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld l, scripted_object + obj_anim_pointer
    jr func_25cb.word
    .assert $ == $25CB

; Start animation A of the scripted record of page D; its first entry is
; current at once. The number is doubled in 8 bits.
func_25cb:
    add a, a
    ld c, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $14
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld e, scripted_object + obj_id
    ld a, [de]
    ld hl, $5325            ; 14:5325 object40_animation_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, c
    rst $10
.word:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]             ; duration
    cp $FF
    jr nz, .entry
    ld b, $FF
    ld c, [hl]
    add hl, bc              ; a jump to another jump is not followed
    ld a, [hl+]
.entry:
    ld e, scripted_object + obj_anim_counter
    ld [de], a
    ld a, [hl+]
    ld c, a                 ; frame offset
    ld b, $00
    ld a, [hl+]
    inc e
    ld [de], a              ; anim_param
    inc e
    ld a, l
    ld [de], a              ; anim_pointer: the entry after this one
    inc e
    ld a, h
    ld [de], a
    ld e, scripted_object + obj_id
    ld a, [de]
    ld hl, $54F5            ; 14:54F5 object40_frame_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc
    ld e, scripted_object + obj_sprite_layout_pointer
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    and $3F
    or $40
    ld [de], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $261D, "the scripted animation runs into the solid contact"

; One tick of the secondary record of page D; reading an entry leaves bank
; 0x10 mapped.
    .org $28BF
func_28bf:
    ld h, d
    ld l, secondary_object + obj_anim_counter
    dec [hl]
    ret nz
    ld a, $15
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld l, secondary_object + obj_anim_pointer
    jr func_28cf.word
    .assert $ == $28CF

; Start animation A of the secondary record of page D; bank 0x10 mapped
; afterwards.
func_28cf:
    add a, a
    ld c, a
    ld a, $15
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld e, secondary_object + obj_id
    ld a, [de]
    ld hl, $718F            ; 15:718F objectc0_animation_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, c
    rst $10
.word:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]             ; duration
    cp $FF
    jr nz, .entry
    ld b, $FF
    ld c, [hl]
    add hl, bc
    ld a, [hl+]
.entry:
    ld e, secondary_object + obj_anim_counter
    ld [de], a
    ld a, [hl+]
    ld c, a
    ld b, $00
    ld a, [hl+]
    inc e
    ld [de], a
    inc e
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld e, secondary_object + obj_id
    ld a, [de]
    ld hl, $7237            ; 15:7237 objectc0_frame_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc
    ld e, secondary_object + obj_sprite_layout_pointer
    ld a, [hl+]
    ld [de], a
    inc e
    ld a, [hl]
    and $3F
    or $40
    ld [de], a
    ld a, $10               ; the secondary behaviours' bank
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $291F, "the secondary animation runs into the spawners"

; One tick of the character record of page D, by bank 0x06.
    .org $2A36
func_2a36:
    ld h, d
    ld l, player_object + obj_anim_counter
    dec [hl]
    ret nz
    ldh a, [rom_bank_shadow]
    push af
    ld a, $06
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld l, player_object + obj_anim_pointer
    call func_06_4428       ; the next entry
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2A51

; Start animation A of the character record of page D (kept in local_30),
; by bank 0x06.
func_2a51:
    ld e, player_object + obj_local_30
    ld [de], a
    add a, a
    ld c, a
    ld b, $00
    ldh a, [rom_bank_shadow]
    push af
    ld a, $06
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_06_441d
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2A6C

; The current frame graphics of the two characters, by bank 0x06.
func_2a6c:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $06
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_06_44bf
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $2A80, "the character graphics run into the pushing test"
