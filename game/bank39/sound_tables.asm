; The sound driver's tables in its own bank: the headers of the sounds,
; the id table that leads to them, and the lone end bytes that stand for
; a channel a sound leaves silent. Only the bytes known here are placed;
; an .org steps over the rest (the other headers). Headers 39:515D and
; 39:57A8, whose sequences are not known here, stand on end bytes, and the
; id rows not known here are stand-ins.
;
; A header entry is (priority - 1) << 4 | logical channel, then the
; sequence's address in the sound's bank; FF ends the list.
    .include "shared_names.inc"
    .bank $39

; Music 01: channels 0, 1, 4 and 6 in bank 3A.
    .org $511C
sound_header_01:
    .db $00
    .dw $4674
    .db $01
    .dw $4438
    .db $04
    .dw $4869
    .db $06
    .dw $4000               ; the bank's end byte: no noise part
    .db $FF
    .assert $ == $5129

; Music D6-DD, one header for eight ids and the music ids whose four
; channels all end at once: each on the end byte of bank 3E.
    .org $515D
sound_header_d6:
    .db $00
    .dw $4000
    .db $01
    .dw $4000
    .db $04
    .dw $4000
    .db $06
    .dw $4000
    .db $FF
    .assert $ == $516A

; Music 06, in the driver's own bank.
    .org $54EB
sound_header_06:
    .db $00
    .dw $7EF9
    .db $01
    .dw $7E1A
    .db $04
    .dw $7FC8
    .db $06
    .dw sound_end_bytes + 1
    .db $FF

; Effects.
    .assert $ == $54F8
sound_header_4c:
    .db $72                 ; channel 2, priority 8
    .dw $5538
    .db $73
    .dw $5544
    .db $75
    .dw $5550
    .db $77
    .dw $555B
    .db $FF
    .assert $ == $5505
sound_header_4d:
    .db $B2                 ; channel 2, priority 12
    .dw $5520
    .db $FF

    .org $5556
sound_header_5f:
    .db $05                 ; channel 5, priority 1
    .dw $5685
    .db $FF

    .org $5582
sound_header_6a:
    .db $07                 ; channel 7, priority 1
    .dw $5717
    .db $FF

    .org $55FE
sound_header_86:
    .db $F2                 ; channel 2, priority 16
    .dw $631C
    .db $FF

; Channels 3, 2, 5 and 7, all at priority 16; their sequences are not
; known here, so each stands on the end byte of bank 3A.
    .org $57A8
sound_header_9d:
    .db $F3
    .dw $4000
    .db $F2
    .dw $4000
    .db $F5
    .dw $4000
    .db $F7
    .dw $4000
    .db $FF
    .assert $ == $57B5

; Three bytes per id 00-E1: the bank offset from the driver's bank, then
; the header. The rows of DF-E1 are the first three entries of header DE,
; read as rows: each leads to the empty header at 5A86. The music ids and
; effects known to give every channel an end byte lead to a header of end
; bytes (D6's, or the one at 5A88): music stops as after command F0, an
; effect stops one of priority 1 on channel 2. The other rows not known
; here are the image's stand-ins, in the form of DF's row (bank offset 0,
; the empty header): such an id takes no channel and only ends a fade and
; sets the master volume, as every start does. The game's ROM has its own
; rows there.
    .org $57CF
sound_id_table:
    .db 1                   ; 00, never started: the bytes of 01
    .dw sound_header_01
    .db 1                   ; 01
    .dw sound_header_01
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 02
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 03
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 04
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 05
    .assert $ == sound_id_table + 3 * $06
    .db 0
    .dw sound_header_06
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 07
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 08
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 09
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 0A
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 0B
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 0C
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 0D
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 0E
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 0F
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 10
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 11
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 12
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 13
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 14
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 15
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 16
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 17
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 18
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 19
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 1A
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 1B
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 1C
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 1D
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 1E
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 1F
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 20
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 21
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 22
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 23
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 24, music that stops
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 25
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 26
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 27
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 28
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 29
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 2A
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 2B
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 2C
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 2D
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 2E
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 2F
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 30, music that stops
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 31
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 32
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 33
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 34
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 35
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 36
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 37, music that stops
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 38
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 39
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 3A, music that stops
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 3B, music that stops
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 3C
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 3D
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 3E
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 3F
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 40
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 41, music that stops
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 42, music that stops
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 43, music that stops
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 44, music that stops
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 45, music that stops
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 46
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 47, music that stops
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 48, music that stops
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 49, music that stops
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 4A
    .db 5, low(sound_header_d6), high(sound_header_d6) ; 4B, music that stops
    .assert $ == sound_id_table + 3 * $4C
    .db 1
    .dw sound_header_4c
    .db 1                   ; 4D
    .dw sound_header_4d
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 4E
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 4F
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 50
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 51
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 52
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 53
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 54
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 55
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 56
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 57
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 58
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 59
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 5A
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 5B
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 5C
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 5D
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 5E
    .assert $ == sound_id_table + 3 * $5F
    .db 1
    .dw sound_header_5f
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 60
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 61
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 62
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 63
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 64
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 65
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 66
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 67
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 68
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 69
    .assert $ == sound_id_table + 3 * $6A
    .db 1
    .dw sound_header_6a
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 6B
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 6C
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 6D
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 6E
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 6F
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 70
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 71
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 72
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 73
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 74
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 75
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 76
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 77
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 78
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 79
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 7A
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 7B
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 7C
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 7D
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 7E
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 7F
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 80
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 81
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 82
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 83
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 84
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 85
    .assert $ == sound_id_table + 3 * $86
    .db 1
    .dw sound_header_86
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 87
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 88
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 89
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 8A
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 8B
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 8C
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 8D
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 8E
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 8F
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 90
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 91
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 92
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 93
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 94
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 95
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 96
    .db 0, low(sound_header_end_effect), high(sound_header_end_effect) ; 97, an effect that stops
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 98
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 99
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 9A
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 9B
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 9C
    .assert $ == sound_id_table + 3 * $9D
    .db 1
    .dw sound_header_9d
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 9E
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; 9F
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; A0
    .db 0, low(sound_header_end_effect), high(sound_header_end_effect) ; A1, an effect that stops
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; A2
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; A3
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; A4
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; A5
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; A6
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; A7
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; A8
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; A9
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; AA
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; AB
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; AC
    .db 0, low(sound_header_end_effect), high(sound_header_end_effect) ; AD, an effect that stops
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; AE
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; AF
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; B0
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; B1
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; B2
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; B3
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; B4
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; B5
    .db 0, low(sound_header_end_effect), high(sound_header_end_effect) ; B6, an effect that stops
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; B7
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; B8
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; B9
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; BA
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; BB
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; BC
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; BD
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; BE
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; BF
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; C0
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; C1
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; C2
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; C3
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; C4
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; C5
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; C6
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; C7
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; C8
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; C9
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; CA
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; CB
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; CC
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; CD
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; CE
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; CF
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; D0
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; D1
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; D2
    .db 0, low(sound_end_bytes), high(sound_end_bytes) ; D3
    .db 0, low(sound_header_end_effect), high(sound_header_end_effect) ; D4, an effect that stops
    .db 0, low(sound_header_end_effect), high(sound_header_end_effect) ; D5, an effect that stops
    .assert $ == sound_id_table + 3 * $D6
    .db 5                   ; D6-DD
    .dw sound_header_d6
    .db 5
    .dw sound_header_d6
    .db 5
    .dw sound_header_d6
    .db 5
    .dw sound_header_d6
    .db 5
    .dw sound_header_d6
    .db 5
    .dw sound_header_d6
    .db 5
    .dw sound_header_d6
    .db 5
    .dw sound_header_d6
    .db 0                   ; DE, what command F0 starts
    .dw sound_header_de
    .assert $ == $5A6C
; Header DE: the four music channels on the end byte, so each stops at
; its first tick.
sound_header_de:
    .db $00
    .dw sound_end_bytes
    .db $01
    .dw sound_end_bytes
    .db $04
    .dw sound_end_bytes
    .db $06
    .dw sound_end_bytes
    .db $FF
    .assert sound_header_de + 9 == sound_id_table + 3 * $E2

; Two end bytes: the header of ids DF-E1 and of the stand-in rows, and a
; sequence; and a second sequence.
    .org $5A86
sound_end_bytes:
    .db $FF, $FF

; The effects that give channel 2 an end byte at priority 1: they stop an
; effect of priority 1 there and end at the next tick.
sound_header_end_effect:
    .db $02
    .dw sound_end_bytes + 1
    .db $FF
