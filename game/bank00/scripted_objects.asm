; The scripted objects (class 0x40) of all sixteen pages, once a frame: the
; loop restricted to records that may run during a freeze, the choice
; between the two loops, the unrestricted loop, and the dispatch that maps
; the bank of a record's id and jumps to its handler, which returns to the
; loop. The next page is taken from active_object_page after each handler,
; so a handler may move the walk.
    .include "shared_names.inc"
    .bank 0

; While frozen: a live record runs when bit 7 of its enabled byte is set or
; it has not set itself up yet (state 0).
    .org $3AE7
func_3ae7:
    ld a, scripted_object
    ldh [active_object_class], a
    ld a, high(object_records)
.page:
    ldh [active_object_page], a
    ld d, a
    ld e, scripted_object + obj_enabled
    ld a, [de]
    and a
    jr z, .next
    rlca
    jr c, .run
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    jr nz, .next
.run:
    call func_3b36
.next:
    ldh a, [active_object_page]
    inc a
    cp high(object_records_end)
    jr c, .page
    ret
    .assert $ == $3B0A

; The restricted loop during a screen transition of kind 8, a freeze by bit
; 1 of freeze_flags or an open text box; else every live record runs.
func_3b0a:
    ld a, [screen_transition]
    cp 8
    jr z, func_3ae7
    ld a, [freeze_flags]
    and 2
    jr nz, func_3ae7
    ld a, [text_box_open]
    and a
    jr nz, func_3ae7
    .assert $ == $3B1E
func_3b1e:
    ld a, scripted_object
    ldh [active_object_class], a
    ld a, high(object_records)
.page:
    ldh [active_object_page], a
    ld d, a
    ld e, scripted_object + obj_enabled
    ld a, [de]
    and a
    call nz, func_3b36
    ldh a, [active_object_page]
    inc a
    cp high(object_records_end)
    jr c, .page
    ret
    .assert $ == $3B36

; The record of page D: the bank of its id mapped (shadow first), then its
; handler with D = page, E = 0x41, B = the bank. Ids past the table's last
; entry run nothing, as a free record: their word would be the code after
; the table.
func_3b36:
    ld e, scripted_object + obj_id
    ld a, [de]
    ld b, $08
    sub $5E
    jr c, .map
    inc b                   ; 0x5E-0x88: bank 0x09
    sub $89 - $5E
    jr c, .map
    inc b                   ; 0x89-0xC7: bank 0x0A
    sub $C8 - $89
    jr c, .map
    ld b, $0F               ; 0xC8-0xD7
    sub $D8 - $C8
    jp nc, scripted_object_last_bank
.map:
    ld a, b
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [de]
    ld hl, object40_handler_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp hl
    .assert $ <= $3B60

    .org $3B60
; The handler of each id 0x00-0xE7, in the bank its id maps; 3AD9 is the
; home bank's deleter.
object40_handler_table:
    .dw $4000, $4000, $4000, $4000, $4000, $4000, $4000, $4000 ; 00
    .dw $4000, $4000, $4000, $4000, $4000, $3AD9, $3AD9, $40A0 ; 08
    .dw $4110, $4147, $414F, $427E, $42E1, $5138, $443B, $44E3 ; 10
    .dw $4548, $3AD9, $3AD9, $3AD9, $457E, $45A0, $4627, $516C ; 18
    .dw $52D4, $53C3, $54E8, $5665, $56B5, $5A0E, $5A0E, $5AFC ; 20
    .dw $5BEB, $56B5, $5C9B, $5E2F, $56B5, $56B5, $5E9A, $56B5 ; 28
    .dw $5F88, $60CD, $6316, $56B5, $6379, $6392, $56B5, $56B5 ; 30
    .dw $56B5, $56B5, $56B5, $66FE, $56B5, $56B5, $6828, $56B5 ; 38
    .dw $6B1D, $6B1D, $6CDD, $6D18, $6DEC, $6EB7, $47B0, $4AC1 ; 40
    .dw $6F59, $7075, $4D5A, $71CB, $7280, $736E, $7518, $7720 ; 48
    .dw $4F64, $7A3D, $7B05, $7B2A, $7BDC, $7C2B, $5115, $7D22 ; 50
    .dw $7D9F, $7E4B, $7E90, $7F25, $7F6E, $7F9B, $4BCE, $4D04 ; 58
    .dw $4000, $3AD9, $4F4E, $5081, $50EB, $5160, $556C, $56CC ; 60
    .dw $5804, $591D, $5BE6, $60EE, $6785, $678D, $6B22, $4340 ; 68
    .dw $6C3A, $6C8E, $6F8C, $705F, $71E5, $7299, $7326, $7498 ; 70
    .dw $4416, $4478, $4528, $74F2, $75FA, $46BF, $4865, $49AD ; 78
    .dw $76EB, $772D, $79B2, $7ABA, $7B61, $7C1F, $7C57, $7D14 ; 80
    .dw $7E26, $4000, $4BDA, $4BDA, $4C6A, $4BDA, $4F29, $4F58 ; 88
    .dw $4F91, $41E7, $523F, $525F, $5346, $5421, $55C5, $57E4 ; 90
    .dw $42A8, $5850, $588B, $5B12, $5BEC, $5D2E, $5EE2, $42F0 ; 98
    .dw $433D, $6075, $6129, $61D6, $63EA, $6440, $671D, $676F ; A0
    .dw $67E7, $68B5, $6943, $696F, $43A0, $6A39, $6AF3, $6D5A ; A8
    .dw $6DF3, $6E6C, $6E7E, $6F89, $702A, $7329, $469D, $4B24 ; B0
    .dw $73A6, $743C, $7582, $75B9, $77F1, $77F1, $77F1, $7907 ; B8
    .dw $4B35, $7962, $79DE, $79FB, $7A32, $7AB4, $7B51, $4B89 ; C0
    .dw $7884, $78EA, $7945, $7ABD, $7D1D, $7DCF, $7400, $75CF ; C8
    .dw $75F8, $76DD, $76F7, $776C, $7821, $7E89, $7F27, $7F9A ; D0
    .dw $65D2, $49C4, $4BAC, $65FE, $6669, $6A94, $6ADF, $6CEA ; D8
    .dw $4C06, $6DDC, $4C5C, $6E28, $6EEA, $4D56, $6F5E, $7166 ; E0
    .assert $ == $3D30

; The bank of the ids from 0xD8 on and the end of the table, which do not
; fit the dispatch's room: in the home bank's free room, below the tests'.
    .org $3F60
scripted_object_last_bank:
    ld b, $15               ; 0xD8-0xE7
    cp $E8 - $D8
    ret nc                  ; back to the loop, no bank mapped
    jp func_3b36.map
    .assert $ <= $3F70
