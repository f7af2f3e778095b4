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
; The handler of each id 0x00-0xE7, in the bank its id maps. An image
; without a handler's listing takes its address from the names it is
; assembled with.
object40_handler_table:
    .dw func_08_4000, func_08_4000, func_08_4000, func_08_4000 ; 00-03
    .dw func_08_4000, func_08_4000, func_08_4000, func_08_4000 ; 04-07
    .dw func_08_4000, func_08_4000, func_08_4000, func_08_4000 ; 08-0B
    .dw func_08_4000, func_3ad9, func_3ad9, func_08_40a0 ; 0C-0F
    .dw func_08_4110, func_08_4147, func_08_414f, func_08_427e ; 10-13
    .dw func_08_42e1, func_08_5138, func_08_443b, func_08_44e3 ; 14-17
    .dw func_08_4548, func_3ad9, func_3ad9, func_3ad9 ; 18-1B
    .dw func_08_457e, func_08_45a0, func_08_4627, func_08_516c ; 1C-1F
    .dw func_08_52d4, func_08_53c3, func_08_54e8, func_08_5665 ; 20-23
    .dw func_08_56b5, func_08_5a0e, func_08_5a0e, func_08_5afc ; 24-27
    .dw func_08_5beb, func_08_56b5, func_08_5c9b, func_08_5e2f ; 28-2B
    .dw func_08_56b5, func_08_56b5, func_08_5e9a, func_08_56b5 ; 2C-2F
    .dw script_character, func_08_60cd, func_08_6316, func_08_56b5 ; 30-33
    .dw func_08_6379, func_08_6392, func_08_56b5, func_08_56b5 ; 34-37
    .dw func_08_56b5, func_08_56b5, func_08_56b5, func_08_66fe ; 38-3B
    .dw func_08_56b5, func_08_56b5, func_08_6828, func_08_56b5 ; 3C-3F
    .dw func_08_6b1d, func_08_6b1d, func_08_6cdd, func_08_6d18 ; 40-43
    .dw func_08_6dec, func_08_6eb7, func_08_47b0, func_08_4ac1 ; 44-47
    .dw body_08_6f59, func_08_7075, func_08_4d5a, func_08_71cb ; 48-4B
    .dw func_08_7280, func_08_736e, func_08_7518, func_08_7720 ; 4C-4F
    .dw func_08_4f64, func_08_7a3d, func_08_7b05, func_08_7b2a ; 50-53
    .dw func_08_7bdc, func_08_7c2b, func_08_5115, func_08_7d22 ; 54-57
    .dw func_08_7d9f, func_08_7e4b, body_08_7e90, body_08_7f25 ; 58-5B
    .dw func_08_7f6e, func_08_7f9b, func_09_4bce, func_09_4d04 ; 5C-5F
    .dw func_09_4000, func_3ad9, func_09_4f4e, func_09_5081 ; 60-63
    .dw func_09_50eb, func_09_5160, func_09_556c, func_09_56cc ; 64-67
    .dw func_09_5804, func_09_591d, func_09_5be6, func_09_60ee ; 68-6B
    .dw func_09_6785, func_09_678d, func_09_6b22, func_09_4340 ; 6C-6F
    .dw func_09_6c3a, func_09_6c8e, func_09_6f8c, func_09_705f ; 70-73
    .dw func_09_71e5, func_09_7299, func_09_7326, func_09_7498 ; 74-77
    .dw func_09_4416, func_09_4478, func_09_4528, func_09_74f2 ; 78-7B
    .dw func_09_75fa, func_09_46bf, func_09_4865, func_09_49ad ; 7C-7F
    .dw func_09_76eb, func_09_772d, func_09_79b2, func_09_7aba ; 80-83
    .dw func_09_7b61, func_09_7c1f, func_09_7c57, func_09_7d14 ; 84-87
    .dw func_09_7e26, func_0a_4000, func_0a_4bda, func_0a_4bda ; 88-8B
    .dw func_0a_4c6a, func_0a_4bda, func_0a_4f29, func_0a_4f58 ; 8C-8F
    .dw func_0a_4f91, func_0a_41e7, func_0a_523f, func_0a_525f ; 90-93
    .dw func_0a_5346, func_0a_5421, func_0a_55c5, prop_handler ; 94-97
    .dw func_0a_42a8, func_0a_5850, func_0a_588b, func_0a_5b12 ; 98-9B
    .dw func_0a_5bec, func_0a_5d2e, func_0a_5ee2, func_0a_42f0 ; 9C-9F
    .dw func_0a_433d, func_0a_6075, func_0a_6129, func_0a_61d6 ; A0-A3
    .dw func_0a_63ea, scene_figure_handler, func_0a_671d, func_0a_676f ; A4-A7
    .dw func_0a_67e7, func_0a_68b5, func_0a_6943, func_0a_696f ; A8-AB
    .dw func_0a_43a0, func_0a_6a39, func_0a_6af3, func_0a_6d5a ; AC-AF
    .dw fixed_animated_prop, figure_entry, figure_alt_entry, func_0a_6f89 ; B0-B3
    .dw func_0a_702a, func_0a_7329, func_0a_469d, func_0a_4b24 ; B4-B7
    .dw func_0a_73a6, func_0a_743c, func_0a_7582, func_0a_75b9 ; B8-BB
    .dw func_0a_77f1, func_0a_77f1, func_0a_77f1, func_0a_7907 ; BC-BF
    .dw func_0a_4b35, func_0a_7962, func_0a_79de, func_0a_79fb ; C0-C3
    .dw func_0a_7a32, func_0a_7ab4, func_0a_7b51, func_0a_4b89 ; C4-C7
    .dw func_0f_7884, func_0f_78ea, func_0f_7945, func_0f_7abd ; C8-CB
    .dw func_0f_7d1d, func_0f_7dcf, func_0f_7400, func_0f_75cf ; CC-CF
    .dw func_0f_75f8, func_0f_76dd, func_0f_76f7, func_0f_776c ; D0-D3
    .dw func_0f_7821, func_0f_7e89, func_0f_7f27, func_0f_7f9a ; D4-D7
    .dw conditional_talkers_d8, func_15_49c4, func_15_4bac, func_15_65fe ; D8-DB
    .dw room_logic_objects_handler, func_15_6a94, func_15_6adf, func_15_6cea ; DC-DF
    .dw func_15_4c06, func_15_6ddc, func_15_4c5c, func_15_6e28 ; E0-E3
    .dw func_15_6eea, func_15_4d56, func_15_6f5e, func_15_7166 ; E4-E7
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
