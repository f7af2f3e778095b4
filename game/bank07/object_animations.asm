; The animations of the player-side records of pages D6-DF: by id a list
; of sequences (one word per animation number) and a list of frames (one
; word per frame offset / 2, each a sprite layout in bank 0x12). No list
; stores its length: a number past its end reads the words that follow,
; and a sequence without a jump runs on into the next one.
    .include "shared_names.inc"
    .bank 7

    .org $6401
; By id 0x00-0x2F (0x2C-0x2F have no handler).
object_d6_animation_table:
    .dw $64C1, $64C1, $64C1, $64C1, $64C5, $64C5, $64D5, $64C5 ; 00-07
    .dw $64C5, $64FF, $64E5, $64C5, $64C5, $64D7, $64FF, $64C5 ; 08-0F
    .dw $64FF, $64FF, $64FF, $64C5, $64FF, $64FF, $64C5, $64FF ; 10-17
    .dw $64F1, $64FF, $64F7, $64FF, $64FF, $64FF, $64FF, $64FF ; 18-1F
    .dw $64FF, $6501, $6501, $6505, $6501, $6505, $6505, $64C5 ; 20-27
    .dw $6507, $6507, $650B, $650D, $650D, $650D, $650D, $650D ; 28-2F
    .assert $ == $6461
; By id, as above.
object_d6_frame_table:
    .dw $665A, $665A, $665A, $665A, $6668, $6668, $6678, $6668 ; 00-07
    .dw $66F0, $6730, $6708, $66C2, $66A2, $6680, $6730, $66B2 ; 08-0F
    .dw $6730, $665A, $6730, $6700, $6730, $6730, $66E4, $6730 ; 10-17
    .dw $671C, $66C2, $6726, $6730, $6730, $6730, $66C2, $6730 ; 18-1F
    .dw $66C2, $66CA, $66D6, $66DE, $66D6, $66D6, $66D6, $66E8 ; 20-27
    .dw $6730, $6730, $6734, $6738, $6738, $6738, $6738, $6738 ; 28-2F
    .assert $ == $64C1

; The animation lists: the sequence of animation 0, 1, ...
    .dw $6515, $6536 ; 64C1
    .dw $654B, $654E, $6551, $6554, $6557, $655A, $655D, $6560 ; 64C5
    .dw $6563 ; 64D5
    .dw $6571, $6579, $6581, $6589, $6591, $6599, $65A1 ; 64D7
    .dw $654B, $654E, $65F1, $6603, $6615, $6627 ; 64E5
    .dw $6639, $6642, $6645 ; 64F1
    .dw $6648, $6651, $6654, $6657 ; 64F7
    .dw $65B6 ; 64FF
    .dw $65C7, $65D6 ; 6501
    .dw $65DE ; 6505
    .dw $654B, $654E ; 6507
    .dw $65E9 ; 650B
    .dw $6515, $6515, $6515, $6515 ; 650D
    .assert $ == $6515

; The sequences: duration, frame offset, parameter; 0xFF, o jumps back to
; o - 0x100 bytes from the offset byte.
    .assert $ == $6515
    .db $50, $00, $00, $04, $02, $00, $04, $00, $00, $04, $02, $00
    .db $04, $00, $00, $04, $02, $00, $04, $00, $00, $04, $02, $00
    .db $04, $00, $00, $04, $02, $00, $7F, $00, $01
    .assert $ == $6536
    .db $04, $04, $06, $04, $06, $06, $03, $04, $06, $07, $08, $0A
    .db $08, $0A, $0F, $08, $0C, $40, $80, $0C, $FF
    .assert $ == $654B
    .db $7F, $00, $00
    .assert $ == $654E
    .db $7F, $02, $00
    .assert $ == $6551
    .db $7F, $04, $00
    .assert $ == $6554
    .db $7F, $06, $00
    .assert $ == $6557
    .db $7F, $08, $00
    .assert $ == $655A
    .db $7F, $0A, $00
    .assert $ == $655D
    .db $7F, $0C, $00
    .assert $ == $6560
    .db $7F, $0E, $00
    .assert $ == $6563
    .db $02, $00, $00, $02, $02, $00, $02, $04, $00, $02, $06, $01
    .db $FF, $F3
    .assert $ == $6571
    .db $06, $00, $00, $06, $02, $00, $FF, $F9
    .assert $ == $6579
    .db $06, $04, $00, $06, $06, $00, $FF, $F9
    .assert $ == $6581
    .db $06, $08, $00, $06, $0A, $00, $FF, $F9
    .assert $ == $6589
    .db $06, $0C, $00, $06, $0E, $00, $FF, $F9
    .assert $ == $6591
    .db $06, $10, $00, $06, $12, $00, $FF, $F9
    .assert $ == $6599
    .db $06, $14, $00, $06, $16, $00, $FF, $F9
    .assert $ == $65A1
    .db $04, $18, $06, $04, $1A, $06, $03, $18, $06, $07, $1C, $0A
    .db $08, $1E, $0F, $08, $20, $00, $80, $20, $FF
    .assert $ == $65B6
    .db $01, $00, $00, $02, $00, $00, $02, $02, $00, $02, $04, $80
    .db $02, $06, $40, $FF, $F6
    .assert $ == $65C7
    .db $01, $00, $00, $03, $02, $00, $03, $04, $00, $03, $06, $00
    .db $7F, $06, $FF
    .assert $ == $65D6
    .db $08, $08, $00, $08, $0A, $00, $FF, $F9
    .assert $ == $65DE
    .db $01, $00, $00, $03, $02, $00, $03, $04, $00, $FF, $F9
    .assert $ == $65E9
    .db $08, $00, $00, $08, $02, $00, $FF, $F9
    .assert $ == $65F1
    .db $01, $04, $00, $04, $06, $00, $04, $04, $00, $04, $06, $00
    .db $04, $04, $00, $7F, $06, $80
    .assert $ == $6603
    .db $01, $08, $00, $04, $0A, $00, $04, $08, $00, $04, $0A, $00
    .db $04, $08, $00, $7F, $0A, $80
    .assert $ == $6615
    .db $01, $0C, $00, $04, $0E, $00, $04, $0C, $00, $04, $0E, $00
    .db $04, $0C, $00, $7F, $0E, $80
    .assert $ == $6627
    .db $01, $10, $00, $04, $12, $00, $04, $10, $00, $04, $12, $00
    .db $04, $10, $00, $7F, $12, $80
    .assert $ == $6639
    .db $03, $00, $00, $03, $02, $00, $03, $04, $00
    .assert $ == $6642
    .db $7F, $06, $01
    .assert $ == $6645
    .db $7F, $08, $02
    .assert $ == $6648
    .db $02, $00, $48, $02, $02, $48, $02, $04, $48
    .assert $ == $6651
    .db $7F, $06, $98
    .assert $ == $6654
    .db $7F, $08, $9E
    .assert $ == $6657
    .db $7F, $08, $96
    .assert $ == $665A

; The frame lists: a sprite layout of bank 0x12 per even frame offset.
    .assert $ == $665A
    .dw $4F41, $4F46, $5017, $5020, $5136, $5157, $5178
    .assert $ == $6668
    .dw $4F69, $4FFC, $4FB4, $500E, $4F6E, $5005, $4FAB, $4FF3
    .assert $ == $6678
    .dw $4F99, $4F4B, $4FA2, $4F41
    .assert $ == $6680
    .dw $4F5A, $4F5F, $5029, $5032, $4F41, $4F4B, $503B, $5044, $504D
    .dw $5056, $505F, $5068, $5017, $5020, $5136, $5157, $5178
    .assert $ == $66A2
    .dw $508C, $5095, $511C, $509E, $50A7, $50B0, $5129, $50B9
    .assert $ == $66B2
    .dw $5199, $519E, $51A7, $51B0, $51B9, $51BE, $51C7, $51D0
    .assert $ == $66C2
    .dw $4F41, $4F99, $4FC6, $4FBD
    .assert $ == $66CA
    .dw $4F41, $4FBD, $4F87, $4F99, $4FAB, $4FB4
    .assert $ == $66D6
    .dw $4F41, $5083, $4F87, $4F99
    .assert $ == $66DE
    .dw $4F41, $4FAB, $4FB4
    .assert $ == $66E4
    .dw $4F87, $4FAB
    .assert $ == $66E8
    .dw $4F5A, $5071, $4F64, $507A
    .assert $ == $66F0
    .dw $50C2, $50CB, $4F78, $4F82, $50D4, $50DD, $4F73, $4F7D
    .assert $ == $6700
    .dw $4F55, $50E6, $4F50, $50EF
    .assert $ == $6708
    .dw $4F87, $4FAB, $4F90, $4FA2, $4FE1, $4FEA, $4F87, $4F99, $4FCF
    .dw $4FD8
    .assert $ == $671C
    .dw $5083, $4F87, $4F99, $50F8, $4F87
    .assert $ == $6726
    .dw $5101, $510A, $5113, $5083, $4F41
    .assert $ == $6730
    .dw $4FAB, $4FCF
    .assert $ == $6734
    .dw $4FAB, $4FB4
    .assert $ == $6738
    .dw $4F40, $4F40, $4F40, $4F40
    .assert $ == $6740
