; What the item-use records of pages D2-D5 share: the common start with its
; table, the linked record or the end, the direction lock given back, the
; cancel check and the state that plays the pose to its end.
    .include "shared_names.inc"
    .bank 6

    .org $4DC7
; A handler state: the pose to its end. The test comes before the tick, so
; the record ends in the run after the one that loaded a param of 0x80 up.
func_06_4dc7:
    ld e, player_object + obj_anim_param
    ld a, [de]
    rla
    jp c, func_06_49e7
    jp func_06_4414
    .assert $ == $4DD1

    .org $52E2
; The common start of the item-use record on page D: it takes the direction
; lock and the pose, state 1, the linked-record page, the pose priority, the
; reaction bits of a flagged kind and the start animation. Leaves E = 0x31.
func_06_52e2:
    call func_06_53af
    call func_06_53c2
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 1
    ld l, player_object + obj_id
    ld a, [hl]
    ld hl, item_object_setup_table
    rst $18                 ; HL += 2 x A
    ld a, [hl+]
    ld c, [hl]              ; the animation
    ld b, a
    and $0F
    cp 1                    ; 1: this id makes none
    jr z, .page
    or $D0                  ; 0: any free record of D7-DB
.page:
    ld h, d
    ld l, player_object + obj_related_object2 + 1
    ld [hl-], a
    ld [hl], 0
    ld a, b
    swap a
    and 7
    ld l, player_object + obj_local_3f
    ld [hl], a
    bit 7, b
    .assert $ == $530F
    call nz, func_06_5396
    ld a, [controlled_object_page]
    rra
    ld a, c
    jr nc, .start
    cp $20                  ; the second character's poses are 4 further
    jr c, .start
    cp $24
    jr nc, .start
    add 4
.start:
    jp func_06_4408
    .assert $ == $5326

; The linked record, at most one alike; 06:5328 with the limit in E. A
; refused record ends the item-use record, and a caller that called rather
; than jumped goes on after that.
func_06_5326:
    ld e, 1
func_06_5328:
    call func_06_532f
    ret nc
    jp func_06_49e7
    .assert $ == $532F

    .org $53B8
; Gives back the direction lock of page D.
func_06_53b8:
    call func_06_53de
    cpl
    ld hl, player_direction_lock
    and [hl]
    ld [hl], a
    ret
    .assert $ == $53C2

    .org $53F0
; The cancel check: returns when the record may go on; otherwise ends it
; and returns to the runner past the handler. Only a block caught in the
; first run makes the refusal sound.
func_06_53f0:
    ld a, [player_frame_status]
    rla                     ; bit 7: item use off
    jr c, .cancel
    ld a, [player_face_up]
    inc a
    jr z, .cancel
    ld a, [item_block_frame]
    ld hl, item_block_timer
    or [hl]
    ret z
    ld e, player_object + obj_state
    ld a, [de]
    and a
    ld a, $5A
    call z, func_0c74
.cancel:
    xor a
    ld [forced_item_state], a
    pop hl                  ; the handler's return
    jp func_06_49e7
    .assert $ <= $5416

    .org $5548
; By id: [flagged kind (bit 7), pose priority (bits 4-6), linked-record page
; code (bits 0-3)][start animation]. Holds the rows of ids 0x00-0x1E; the
; last row's bytes (80 00) lie under the routine at 06:5586.
item_object_setup_table:
    .db $00, $00, $00, $00, $D6, $21, $30, $12
    .db $D6, $22, $E6, $22, $B0, $21, $D6, $22
    .db $60, $00, $80, $00, $F6, $21, $80, $00
    .db $F6, $23, $30, $21, $70, $1B, $C6, $21
    .db $80, $00, $70, $1E, $80, $00, $C6, $21
    .db $80, $00, $B0, $1A, $40, $14, $80, $00
    .db $80, $00, $A0, $21, $80, $00, $80, $00
    .db $80, $00, $80, $00, $E6, $22
    .assert $ == $5586
