; Command lists of scripted scenes in bank 0x14 known byte for byte: the
; two object scripts of id 0x4F that script command 0x83 copies to C300 and
; runs there, and the tile-command list of the struck toggle's scene
; (object 0x6B, sub_id 0x11). The bank's other lists, scripts and
; animations are not known and are not placed here.
    .include "shared_names.inc"

    .bank $14

    .org $4A6D
; Sub_id 1: in from below, four texts, then scene step 0x0B. Its record's
; local_30 stays 0, so each text command names group and entry.
scene_4f_arrival_script:
    .db $88, $E0, $80       ; y, x
    .db $F6                 ; wait 30
    .db $8B, $28            ; speed: a pixel a frame
    .db $89, $00            ; up
    .db $8F, $02            ; animation 2
    .db $8C, $58            ; move 0x58 frames
    .db $8F, $01
    .db $F8                 ; wait 60
    .db $98, $1E, $00       ; text 0x1E00
    .db $F3                 ; wait 10
    .db $98, $1E, $02
    .db $F3
    .db $98, $1E, $03
    .db $F3
    .db $98, $1E, $04
    .db $F3
    .db $91
    .dw room_scene_step
    .db $0B
    .db $00                 ; end
    .assert $ == $4A91

; Sub_id 5: down from the top, one text, then bit 1 of room_vars toggled.
scene_4f_descent_script:
    .db $88, $00, $60       ; y, x
    .db $8B, $14            ; speed: half a pixel a frame
    .db $89, $10            ; down
    .db $8C, $80            ; move 0x80 frames
    .db $8F, $10            ; animation 0x10
    .db $F8                 ; wait 60
    .db $98, $17, $1A       ; text 0x171A
    .db $F8
    .db $A9
    .db $00
    .assert $ == $4AA3

    .org $4E12
; The struck toggle's scene: four cells half drawn, then set, each step
; after a wait and a sound.
toggle_scene_tile_commands:
    .db $01, $28            ; wait 0x28
    .db $02, $70            ; sound 0x70
    .db $04, $43, $FD, $2D, $03 ; cell, base, overlay, mode
    .db $04, $44, $FD, $2D, $01
    .db $04, $53, $FD, $2E, $03
    .db $04, $54, $FD, $2E, $01
    .db $01, $28
    .db $02, $70
    .db $03, $43, $2D       ; cell, tile
    .db $03, $44, $2D
    .db $03, $53, $2E
    .db $03, $54, $2E
    .db $01, $28
    .db $02, $4D
    .db $00                 ; end
    .assert $ == $4E3F
