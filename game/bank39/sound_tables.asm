; The sound driver's tables in its own bank: the headers of the sounds,
; the id table that leads to them, and the lone end bytes that stand for
; a channel a sound leaves silent. Only the bytes known here are placed;
; an .org steps over the rest (the other ids and headers, and the sequence
; pointers of headers 39:515D and 39:57A8).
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

; Music D6-DD, one header for eight ids: the four music channels, each
; on an end byte of bank 3E (pointers not given).
    .org $515D
sound_header_d6:
    .db $00
    .org $5160
    .db $01
    .org $5163
    .db $04
    .org $5166
    .db $06
    .org $5169
    .db $FF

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

; Channels 3, 2, 5 and 7, all at priority 16 (pointers not given).
    .org $57A8
sound_header_9d:
    .db $F3
    .org $57AB
    .db $F2
    .org $57AE
    .db $F5
    .org $57B1
    .db $F7
    .org $57B4
    .db $FF

; Three bytes per id 00-E1: the bank offset from the driver's bank, then
; the header. The rows of DF-E1 are the first three entries of header DE,
; read as rows: each leads to the empty header at 5A86.
    .org $57CF
sound_id_table:
    .db 1                   ; 00, never started: the bytes of 01
    .dw sound_header_01
    .db 1                   ; 01
    .dw sound_header_01
    .org sound_id_table + 3 * $06
    .db 0
    .dw sound_header_06
    .org sound_id_table + 3 * $4C
    .db 1
    .dw sound_header_4c
    .db 1                   ; 4D
    .dw sound_header_4d
    .org sound_id_table + 3 * $5F
    .db 1
    .dw sound_header_5f
    .org sound_id_table + 3 * $6A
    .db 1
    .dw sound_header_6a
    .org sound_id_table + 3 * $86
    .db 1
    .dw sound_header_86
    .org sound_id_table + 3 * $9D
    .db 1
    .dw sound_header_9d
    .org sound_id_table + 3 * $D6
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

; Two end bytes: the header of ids DF-E1 and a sequence, and a second
; sequence.
    .org $5A86
sound_end_bytes:
    .db $FF, $FF
