; Animations of the hittable records, read by the home bank's animation
; player with this bank mapped: by id a word at object80_animation_table,
; the id's list (a sequence address per animation number). Entries are
; frames shown, frame byte, event byte; FF n jumps to the entry at the
; offset byte + n - 256. The listing gives the words of ids 0x34, 0x35 and
; 0x7B, the lists of 0x34 and 0x35 and their sequences but the one at 7448;
; the rest is the game's data, brought by tests.
    .include "shared_names.inc"
    .bank $0C

    .org $6DF7
object80_animation_table:   ; by id 0x00-0x7F
    .org $6E5F
    .dw $712F, $713B        ; 0x34, 0x35
    .org $6EED
    .dw $723B               ; 0x7B

    .org $712F
; Id 0x34, animations 0-5.
    .dw $75E2, $7485, $7480, $75EB, $75F7, $75FF
; Id 0x35: even numbers face 0, odd ones face 1.
    .dw $7607, $7610, $7448, $7619, $7621, $7630, $7627, $7636
    .assert $ == $714B

    .org $7480
    .db $7F, $00, $00, $FF, $FC
    .db $7F, $02, $00, $FF, $FC
    .assert $ == $748A

; Each sequence without a jump runs on into the next one.
    .org $75E2
    .db $10, $04, $00, $10, $00, $00, $7F, $02, $01
    .db $08, $02, $00, $10, $00, $00, $10, $04, $00, $7F, $04, $01 ; 75EB
    .db $18, $02, $00, $0C, $00, $00, $FF, $F9                     ; 75F7
    .db $04, $06, $00, $04, $08, $00, $FF, $F9                     ; 75FF
    .db $0A, $00, $00, $0A, $02, $00, $7F, $02, $01                ; 7607
    .db $10, $04, $00, $10, $06, $00, $7F, $06, $01                ; 7610
    .db $10, $0E, $00, $10, $10, $00, $FF, $F9                     ; 7619
    .db $02, $08, $00, $10, $0C, $01                               ; 7621
    .db $0A, $02, $02, $0A, $00, $00, $7F, $00, $03                ; 7627
    .db $02, $0E, $00, $10, $12, $01                               ; 7630
    .db $0A, $06, $02, $0A, $04, $00, $7F, $04, $03                ; 7636
    .assert $ == $763F
