; Text numbers into read positions, and the text stream's reader: the byte
; reader that runs on across bank ends, the stack of positions that embedded
; texts return to, and the follow-up selection from the row table.
    .include "shared_names.inc"
    .bank $3F

; HL = the first byte (4000-7FFF) of text text_group:text_entry, A = its
; bank, also in text_bank; BC = the entry's offset word; DE kept. The index
; reader brings the caller's bank back.
    .org $4F88
func_3f_4f88:
    push de
    ld hl, text_index_pointer
    ld a, [hl+]
    ld e, a
    ld d, [hl]
    ld h, d
    ld l, e
    ld a, [text_group]
    rst $18
    call func_1936
    ld c, a
    call func_1936
    ld b, a
    ld h, d
    ld l, e
    add hl, bc              ; the group's entry table
    ld a, [text_entry]
    rst $18
    call func_1936
    ld c, a
    call func_1936
    ld b, a
    ld hl, text_base_table
    ld a, [text_group]
    cp $2C
    jr c, .region
    ld hl, text_base_table_high
.region:
    ld a, [text_variant]
    add a, a
    add a, a
    rst $10
    ld a, [hl+]
    ld e, a
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc
    jr nc, .in_window
    ld a, e                 ; a carry out of bit 15 is four banks on
    add a, 4
    jr .bank
.in_window:
    ld a, h
    rlca
    rlca
    and $03
    add a, e
.bank:
    ld [text_bank], a
    ld e, a
    ld a, h
    and $3F
    or $40
    ld h, a
    ld a, e
    pop de
    ret
    .assert $ <= $4FE2

; Per text variant: [bank][base, low first][unused]; groups below 0x2C,
; then the rest.
    .org $4FE2
text_base_table:
    .db $1C, $82, $33, $00
    .db $1C, $82, $33, $00
    .db $1C, $82, $33, $00
    .db $1C, $82, $33, $00
    .db $1C, $82, $33, $00
    .db $1C, $82, $33, $00
text_base_table_high:
    .db $1F, $BC, $07, $00
    .db $1F, $BC, $07, $00
    .db $1F, $82, $33, $00
    .db $1F, $82, $33, $00
    .db $1F, $82, $33, $00
    .db $1F, $82, $33, $00
    .assert $ == $5012
; Per text variant: where its text index lies (address, bank).
text_index_pointer_table:
    .db $00, $5C, $1C
    .db $00, $5C, $1C
    .db $00, $5C, $1C
    .db $00, $5C, $1C
    .db $00, $5C, $1C
    .db $00, $5C, $1C
    .assert $ == $5024

; Starts text text_group:text_entry: text_pointer = HL = its read position
; past a leading box position (0C 20-23), a leading selector (08 row) taken
; at once. DE kept; A and BC not.
func_3f_5024:
    push de
.start:
    call func_3f_4f88
    call func_1922
    cp $08
    jr z, .selector
    cp $0C
    jr nz, .store
    call func_3f_5701
    call func_1922
    ld b, a
    and $FC
    cp $20
    jr nz, .not_position
    ld a, [text_box_flags]
    bit 3, a                ; the box keeps its position
    jr nz, .skip
    ld a, b
    and $07
    ld [text_box_position], a
.skip:
    call func_3f_5701
    jr .store
.not_position:
    call func_3f_4f88       ; back on the 0C, in the bank it began in
.store:
    ld a, l
    ld [text_pointer], a
    ld a, h
    ld [text_pointer + 1], a
    pop de
    ret
.selector:
    call func_3f_5701
    call func_1922
    call func_3f_5334
    cp $FF
    jr z, func_3f_5073
    ld [text_entry], a
    jr .start
    .assert $ <= $5073

    .org $5073
; No text to show: straight to the closing step, without waiting.
func_3f_5073:
    ld hl, text_box_substate
    ld [hl], $0F
    inc l
    set 3, [hl]             ; text_engine_flags
    inc l
    ld [hl], 0              ; text_line_end
    xor a
    ld [text_box_state], a
    pop de
    ret
    .assert $ <= $5084

; The follow-up of the row number at text_pointer (H = its page). The
; position is not advanced in text_pointer, but text_bank may be.
    .org $532C
func_3f_532c:
    ld l, low(text_pointer)
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_3f_56fe
    .assert $ == $5334
; A = the entry of row A for its selector's value (0xFF: none); HL = its
; address, BC = the selector's. No bound on the value.
func_3f_5334:
    ld hl, text_follow_up_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    ld b, a
    ld a, [bc]
    rst $10
    ld a, [hl]
    ret
    .assert $ <= $5343

; Pushes the return position HL with text_bank and text_group; the oldest
; of eight falls off. BC, DE, HL kept.
    .org $56AE
func_3f_56ae:
    push bc
    push de
    push hl
    ld hl, text_return_stack + $1B
    ld de, text_return_stack + $1F
    ld b, $1C
.move:
    ld a, [hl-]
    ld [de], a
    dec e
    dec b
    jr nz, .move
    ld a, [text_group]
    ld [de], a
    dec e
    pop hl
    ld a, h
    ld [de], a
    dec e
    ld a, l
    ld [de], a
    dec e
    ld a, [text_bank]
    ld [de], a
    pop de
    pop bc
    ret
    .assert $ <= $56D3

; Pops the newest position into text_bank, text_pointer and text_group;
; HL = its address, 0x0000 from an empty stack. A = 0; BC, DE kept.
    .org $56D3
func_3f_56d3:
    push bc
    push de
    ld hl, text_return_stack
    ld a, [hl+]
    ld [text_bank], a
    ld a, [hl+]
    ld [text_pointer], a
    ld c, a
    ld a, [hl+]
    ld [text_pointer + 1], a
    ld b, a
    ld a, [hl+]
    ld [text_group], a
    push bc
    ld de, text_return_stack
    ld b, $1C
.move:
    ld a, [hl]              ; each byte cleared as it moves: the last entry
    ld [hl], 0              ; ends up empty
    inc l
    ld [de], a
    inc e
    dec b
    jr nz, .move
    xor a
    pop hl
    pop de
    pop bc
    ret
    .assert $ <= $56FE

; A = the text byte at HL in text_bank, and on to the next (below).
    .org $56FE
func_3f_56fe:
    call func_1922
    .assert $ == $5701
; HL to the next text byte: after 7FFF comes 4000 of the next bank. A, BC,
; DE kept.
func_3f_5701:
    inc l
    ret nz
    inc h
    bit 7, h
    ret z
    ld h, $40
    push af
    ld a, [text_bank]
    inc a
    ld [text_bank], a
    pop af
    ret
    .assert $ <= $5713

; Follow-up rows: [selector address][entries by the selector's value]. Only
; the row words, the selectors and the entries named below are given here:
; row 0 (02, 03), row 12's option 1 (FF) and row 15's first and last (FF).
; Row 17 lies in the code at 59B1 and row 16 reads into it.
    .org $5944
text_follow_up_table:
    .dw $5968, $596C, $5970, $5974, $5978, $597C, $5980, $5984
    .dw $5988, $598C, $5990, $5994, $5998, $599C, $59A2, $59A8
    .dw $59AE, $59B1
    .assert $ == $5968
    .dw text_choice_result
    .db $02, $03
    .org $596C
    .dw text_choice_result
    .org $5970
    .dw text_choice_result
    .org $5974
    .dw text_choice_result
    .org $5978
    .dw text_choice_result
    .org $597C
    .dw text_choice_result
    .org $5980
    .dw text_choice_result
    .org $5984
    .dw text_choice_result
    .org $5988
    .dw text_choice_result
    .org $598C
    .dw text_choice_result
    .org $5990
    .dw text_choice_result
    .org $5994
    .dw text_choice_result
    .org $5998
    .dw text_choice_result
    .org $599B
    .db $FF
    .org $599C
    .dw text_follow_up_selector
    .org $59A2
    .dw text_follow_up_selector
    .org $59A8
    .dw text_follow_up_selector
    .db $FF
    .org $59AD
    .db $FF
    .org $59AE
    .dw $02A5
