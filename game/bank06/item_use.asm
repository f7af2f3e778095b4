; The item-use records of pages D2-D5: the service routine (end them all,
; re-mark their buttons, the per-frame upkeep), the button checks that make
; them, the page rules and the run of each live record through its
; handler.
    .include "shared_names.inc"
    .bank 6

    .org $4822
; C = the service: 0 end every record, 1 re-mark the buttons, 2 upkeep.
func_06_4822:
    ld a, c
    rst $00
    .dw .end_all, func_06_4842, func_06_4865
    .assert $ == $482A
; Service 0: each page ended, in use or not. DE kept.
.end_all:
    push de
    ld d, $D2
.end_page:
    call func_06_49e7
    inc d
    ld a, d
    cp $D6
    jr nz, .end_page
    xor a
    ld [front_attack_type], a
    ld [forced_item_state], a
    ld [pull_item_state], a
    pop de
    ret
    .assert $ == $4842

; Service 1, after the item menu: the button that holds each record's item
; (B before A), 0 for a free record or an item on neither.
func_06_4842:
    ld h, $D2
.page:
    ld l, player_object + obj_enabled
    ld a, [hl+]
    and a
    jr z, .mark
    ld a, [item_list]       ; the B button's item
    cp [hl]
    ld a, 2
    jr z, .mark
    ld a, [item_list + 1]   ; the A button's
    cp [hl]
    ld a, 1
    jr z, .mark
    xor a
.mark:
    inc l
    inc l
    ld [hl], a              ; param
    inc h
    ld a, h
    cp $D6
    jr nz, .page
    ret
    .assert $ == $4865

; Service 2, once a frame from the character's state code: the upkeep, a
; forced start or the button checks, then every live record runs.
func_06_4865:
    xor a
    ld [front_attack_type], a
    ld hl, item_block_timer
    ld a, [hl]
    and a
    jr z, .timer
    dec [hl]
.timer:
    ld hl, item_reaction_flags
    ld a, [hl]
    and $0F                 ; the start bits last one frame
    ld [hl], a
    ld a, [forced_item_state]
    bit 7, a
    jr z, .buttons
    inc a
    jr nz, .run
; A start of item 0x05 on page D200 was asked for.
    call func_06_4822.end_all
    ld hl, $D200
    ld c, $F1
    ld de, $FF05
    call func_06_4925
    ld a, $80
    ld [forced_item_state], a
    jr .run
.buttons:
    ld a, [items_disabled]
    and a
    jp nz, func_06_497f
    ld a, [player_frame_status]
    ld hl, player_airborne
    or [hl]
    rla
    jr c, .run
    ld a, [item_block_frame]
    ld hl, carry_state
    or [hl]
    jr nz, .run
    ld a, [player_face_up]
    inc a
    jr z, .run
    ld a, [ground_effect_state]
    and a
    jr z, .both
    ld a, [room_properties]
    bit 5, a                ; side view: the B button still works
    .assert $ == $48C2
    jr z, .run
.b_jump:
    jr .b_only
.both:
    ld de, $0181            ; the A button, its slot C681
    call func_06_48f3
.b_only:
    ld de, $0280            ; the B button, C680
    call func_06_48f3
.run:
    ld de, $D200
.record:
    ld a, [de]
    and a
    call nz, func_06_4994
    .assert $ == $48DA
.next:
    ld e, 0
    inc d
    ld a, d
    cp $D6
    jr nz, .record
    xor a
    ldh [active_object_class], a
    ld d, $D0
    ld a, d
    ldh [active_object_page], a
    ret
    .assert $ <= $48F3

    .org $48F3
; The button of mask D and slot C6xx at E: its item (item 0x02 for an empty
; slot while an override or a bare-handed item asks for it) gets a record
; when its input is set and its page rule gives a page.
func_06_48f3:
    ld h, high(item_list)
    ld l, e
    ld a, [hl]
    and a
    jr nz, .item
    ld a, [default_item_override]
    and a
    jr nz, .default
    ld a, [equipped_item]
    cp $0B
    jr z, .both_empty
    cp $3D
    ret nz
.both_empty:
    ld l, low(item_list)
    ld a, [hl+]
    or [hl]
    ret nz
.default:
    ld a, $02
.item:
    cp $20
    ret nc
    ld e, a
    ld hl, item_use_table
    rst $18                 ; HL += 2 x A
    ld a, [hl+]
    ld c, a                 ; the rule byte
    ld l, [hl]
    ld h, high(player_input_held)
    ld a, [hl]
    and d
    ret z
    call func_06_4931
    ret nz
    .assert $ == $4925
; The record at HL: enabled from the rule's priority, id E, param D.
func_06_4925:
    ld a, c
    and $F0
    inc a
    ld [hl+], a
    ld [hl], e
    inc l
    inc l
    ld [hl], d
    ret
    .assert $ <= $4931

    .org $4931
; The page for item E under rule C: Z with HL = the record, NZ refused.
func_06_4931:
    ld a, c
    and $0F
    rst $00
    .dw .never, .d3_or_d4, .one_alike, .d2, .d2_free, .d5
    .assert $ == $4941
.d2_free:
    ld a, [$D200]
    and a
    ret nz
.one_alike:
    ld hl, $D301            ; the ids, enabled or not
    ld a, e
    cp [hl]
    jr z, .never
    inc h
    cp [hl]
    jr z, .never
    .assert $ == $4951
.d3_or_d4:
    ld hl, $D300
    ld a, [hl]
    and a
    ret z
    inc h
    ld a, [hl]
    and a
    ret
    .assert $ == $495B
; D200 whatever holds it, unless that has the higher priority.
.d2:
    ld a, [$D200]
    ld b, a
    ld a, c
    and $F0
    inc a
    cp b
    ret c
    ld h, $D2
    .assert $ == $4967
    call func_06_49f5
    xor a
    ld [pull_item_state], a
    ld [forced_item_state], a
    ld hl, $D200
    ret
    .assert $ <= $4977
    .org $4977
.d5:
    ld hl, $D500
    ld a, [hl]
    and a
    ret
    .assert $ == $497D
.never:
    or d                    ; the button mask: never 0
    ret
    .assert $ == $497F

; Items are off: A or B only picks up what is in front.
func_06_497f:
    ld a, [carry_state]
    and a
    ret nz
    ld a, [player_input_pressed]
    and $03
    ret z
    call .take
    ret nc
    ld a, $83
    ld [carry_state], a
    ret
    .assert $ == $4994

; Runs the record on page D (E = 0): its page bit of player_frame_status
; goes, and its handler by id.
func_06_4994:
    ld a, e
    ldh [active_object_class], a
    ld a, d
    ldh [active_object_page], a
    .assert $ == $499A
    call func_06_53de
    cpl
    ld hl, player_frame_status
    and [hl]
    ld [hl], a
    jp .known               ; the id looked at in the free room first
.dispatch:
    rst $00
    .assert $ == $49A7
; The handler of each id 0x00-0x1F; 0x08 and 0x16 run interpreted at first.
object00_handler_table_d2:
    .dw func_06_4a6b, func_06_49fc, func_06_4a6b, func_06_4ea7 ; 00-03
    .dw func_06_4aa1, func_06_4aa1, func_06_4e0f, func_06_4a40 ; 04-07
    .dw func_06_51cd, func_06_49e7, func_06_4aa1, func_06_49e7 ; 08-0B
    .dw func_06_4a4b, func_06_4e89, func_06_4c83, func_06_4d6d ; 0C-0F
    .dw func_06_49e7, func_06_4c83, func_06_49e7, func_06_4d25 ; 10-13
    .dw func_06_49e7, func_06_4dd1, func_06_4f26, func_06_5134 ; 14-17
    .dw func_06_49e7, func_06_4d6d, func_06_49e7, func_06_49e7 ; 18-1B
    .dw func_06_49e7, func_06_49e7, func_06_4a4e, func_06_49e7 ; 1C-1F
    .assert $ == $49E7

    .org $5508
; By item id: [priority (bits 4-7), page rule (bits 0-3)][the input tested,
; low byte in page CC: 0x45 held, 0x46 newly pressed].
item_use_table:
    .db $00, $45, $05, $45, $03, $46, $23, $46
    .db $00, $46, $63, $46, $02, $46, $33, $46
    .db $53, $46, $00, $46, $00, $46, $00, $46
    .db $73, $46, $02, $46, $05, $46, $00, $46
    .db $00, $46, $00, $46, $00, $46, $43, $46
    .db $00, $46, $13, $46, $13, $45, $01, $46
    .db $00, $46, $02, $46, $00, $46, $00, $46
    .db $00, $46, $00, $46, $03, $46, $00, $46
    .assert $ == $5548

; The id, in the free room at the bank's end: the handler table has words
; for ids 0x00-0x1F alone, counted without bit 7 as the RST 00 reads them,
; and a record of a higher id is left alone rather than sent through the
; code that follows it.
    .org $7FA0
func_06_4994.known:
    ld e, player_object + obj_id
    ld a, [de]
    and $7F
    cp $20
    ret nc
    jp func_06_4994.dispatch
    .assert $ <= $7FB0

; What it picks up, in the free room at the bank's end: its id is kept.
    .org $7FF4
func_06_497f.take:
    call func_1c5d
    ret nc
    jp held_object_taken
    .assert $ <= $7FFB
