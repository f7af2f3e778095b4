; Object-placement lists of bank 0x11 known byte for byte: the lists that
; scenes and behaviours run through 3048, a room's list with its sub-list,
; a few sub-lists and their known bytes, two words of the scene table and
; of the room tables, the empty room list, and the bank's filler. The other
; lists and table words are not known and are not placed here; tests bring
; their own.
    .include "shared_names.inc"

    .bank $11

    .org $4000
; The satellites of the orbit scene (id 0x11): one record every 0x10 of
; sub_id, all at the circle's centre.
orbit_satellite_list:
    .db $F2
    .db $11, $01, $78, $58
    .db $11, $11, $78, $58
    .db $11, $21, $78, $58
    .db $11, $31, $78, $58
    .db $11, $41, $78, $58
    .db $11, $51, $78, $58
    .db $11, $61, $78, $58
    .db $11, $71, $78, $58
    .db $FF
    .assert $ == $4022

; The play cutscenes' figures: first one placed figure and three id-0xB0
; figures, later three more id-0xB0 figures.
cutscene_figures_list:
    .db $F2, $44, $00, $42, $78
    .db $F1, $B0, $08, $B0, $09, $B0, $0A
    .db $FF
    .assert $ == $402F
cutscene_later_figures_list:
    .db $F1, $B0, $0B, $B0, $0C, $B0, $0D
    .db $FF
    .assert $ == $4037

    .org $43A9
; Creatures of room 0x5A of group 0 by area variant: three of id 0x18 in
; variant 1, two of id 0x0B in variant 3.
room_00_5a_creatures:
    .db $F0, $02
    .db $F6, $60, $18, $00
    .db $F0, $08
    .db $F6, $40, $0B, $01
    .db $FE
    .assert $ == $43B6
; A sub-list that opens with a gate for variant 1 and holds no other gate;
; only these two bytes of it are known.
gated_sublist_43b6:
    .db $F0, $02
    .assert $ == $43B8

    .org $4550
; A kind-7 command without records.
creatureless_sublist_4550:
    .db $F7, $00
    .db $FE
    .assert $ == $4553

    .org $4C33
; The end of the sub-list at 4C2B, behind its two kind-6 commands (whose
; eight bytes are not known): two bytes read as kind-8 commands without
; records, then the sub-list's end.
sublist_4c2b_tail:
    .db $58, $88
    .db $FE
    .assert $ == $4C36

    .org $545C
; The start of a sub-list: a kind-8 command with no records, then a
; kind-7 command whose flags and records are not known.
sublist_545c_head:
    .db $F8
    .db $F7
    .assert $ == $545E

; Thirteen words, one list per scripted scene; only entries 7 and 12 are
; known.
    .org $5744
scene_placement_table:
    .org $5752
    .dw $57EB               ; 7: the scattering walkers' scene
    .org $575C
    .dw $580D               ; 12
    .assert $ == $575E

; Words of the per-group room tables (group 0 at 5B4B, groups 1-3 at 5D4B):
; only these two are known.
    .org $5B4B + 2 * $5A
    .dw room_00_5a_list     ; group 0, room 0x5A
    .org $5D4B + 2 * $AA
    .dw $6669               ; groups 1-3, room 0xAA
    .assert $ == $5EA1

    .org $634B
; The list of every room that starts with no objects.
empty_room_list:
    .db $FF

    .org $64F5
; Group 0, room 0x5A: in area variant 2 only, one scripted object, then the
; creatures' sub-list.
room_00_5a_list:
    .db $F0, $04
    .db $F2, $1F, $04, $48, $48
    .db $F3
    .dw room_00_5a_creatures
    .db $FF
    .assert $ == $6500

    .org $7047
; The shop: the keeper (id 0x30) and five items for sale (id 0x81) in a
; column.
shop_items_list:
    .db $F2
    .db $30, $0C, $28, $50
    .db $81, $00, $28, $28
    .db $81, $04, $38, $28
    .db $81, $0A, $48, $28
    .db $81, $0C, $58, $28
    .db $81, $0D, $68, $28
    .db $FF
    .assert $ == $7061

    .org $7DD9
; The window picture cutscene: five hittable objects of id 0x5B, not
; counted as the room's creatures.
window_picture_creatures_list:
    .db $F7, $02
    .db $5B, $00, $34, $44
    .db $5B, $00, $30, $56
    .db $5B, $00, $30, $68
    .db $5B, $00, $30, $7A
    .db $5B, $00, $34, $8C
    .db $FF
    .assert $ == $7DF0
; Its scenes' figures, for the states that place them: 3, 5, 2 and 4.
window_picture_state_3_list:
    .db $F2
    .db $74, $00, $28, $78
    .db $B1, $07, $F8, $F8
    .db $FF
    .assert $ == $7DFA
window_picture_state_5_list:
    .db $F2
    .db $74, $01, $F8, $68
    .db $74, $03, $78, $68
    .db $74, $08, $A8, $50
    .db $74, $09, $A8, $80
    .db $74, $05, $F8, $68
    .db $74, $06, $18, $98
    .db $FF
    .assert $ == $7E14
window_picture_state_2_list:
    .db $F2
    .db $B1, $01, $00, $00
    .db $B2, $00, $58, $60
    .db $B1, $03, $48, $88
    .db $B1, $03, $38, $58
    .db $B1, $03, $28, $78
    .db $B1, $03, $28, $88
    .db $FF
    .assert $ == $7E2E
window_picture_state_4_list:
    .db $F2
    .db $B1, $08, $F8, $00
    .db $B1, $09, $F8, $00
    .db $B1, $0D, $28, $78
    .db $B1, $0E, $28, $88
    .db $FF
    .assert $ == $7E40

; The wave scene's end with the item: two id-0xB3 objects at one place.
item_wave_objects_list:
    .db $F2
    .db $B3, $01, $48, $50
    .db $B3, $03, $48, $50
    .db $FF
    .assert $ == $7E4A

    .org $7E4E
; The talkable group: seven figures of id 0x4E.
talkable_group_list:
    .db $F2
    .db $4E, $00, $29, $18
    .db $4E, $01, $59, $52
    .db $4E, $02, $49, $74
    .db $4E, $03, $59, $74
    .db $4E, $04, $68, $38
    .db $4E, $05, $45, $58
    .db $4E, $06, $10, $48
    .db $FF
    .assert $ == $7E6C

; The copy game: the master at its place, then the nine performers, whose
; y is their ring cell and x their number.
copy_game_figures_list:
    .db $F2
    .db $6A, $01, $38, $88
    .db $6A, $02, $21, $00
    .db $6A, $02, $41, $01
    .db $6A, $02, $61, $02
    .db $6A, $02, $63, $03
    .db $6A, $02, $65, $04
    .db $6A, $02, $56, $05
    .db $6A, $02, $16, $06
    .db $6A, $02, $14, $07
    .db $6A, $02, $12, $08
    .db $FF
    .assert $ == $7E96

; The counted tiles' watcher: object 0x1E reads its y and x as a cell and a
; bit number; one secondary object 0x08 at the centre of cell 0x00.
counted_tiles_list:
    .db $F2
    .db $1E, $14, $07, $00
    .db $F8
    .db $08, $00, $00
    .db $FF
    .assert $ == $7EA0

    .org $7EB0
; Read by nothing; the loader's tails follow from 7F80.
    .ds $7F80 - $7EB0, $11
    .org $7FB5
    .ds $8000 - $7FB5, $11
