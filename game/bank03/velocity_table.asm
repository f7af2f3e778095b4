; velocity_table: the 8.8 movement per frame for the 32 angles, one row of
; 40 words for each speed 5, 10, ... 120 (k = 1-24): word i of row k is
; -32 x k x cos(2 pi i / 32), truncated toward zero. Angle a finds its y
; delta in word a and its x delta in word a + 8, a quarter turn on, which
; the last eight words keep inside the row.
    .bank 3
    .org $409B
velocity_table:
    ; speed 5
    .dw $FFE0, $FFE1, $FFE3, $FFE6, $FFEA, $FFEF, $FFF4, $FFFA
    .dw $0000, $0006, $000C, $0011, $0016, $001A, $001D, $001F
    .dw $0020, $001F, $001D, $001A, $0016, $0011, $000C, $0006
    .dw $0000, $FFFA, $FFF4, $FFEF, $FFEA, $FFE6, $FFE3, $FFE1
    .dw $FFE0, $FFE1, $FFE3, $FFE6, $FFEA, $FFEF, $FFF4, $FFFA
    ; speed 10
    .dw $FFC0, $FFC2, $FFC5, $FFCB, $FFD3, $FFDD, $FFE8, $FFF4
    .dw $0000, $000C, $0018, $0023, $002D, $0035, $003B, $003E
    .dw $0040, $003E, $003B, $0035, $002D, $0023, $0018, $000C
    .dw $0000, $FFF4, $FFE8, $FFDD, $FFD3, $FFCB, $FFC5, $FFC2
    .dw $FFC0, $FFC2, $FFC5, $FFCB, $FFD3, $FFDD, $FFE8, $FFF4
    ; speed 15
    .dw $FFA0, $FFA2, $FFA8, $FFB1, $FFBD, $FFCB, $FFDC, $FFEE
    .dw $0000, $0012, $0024, $0035, $0043, $004F, $0058, $005E
    .dw $0060, $005E, $0058, $004F, $0043, $0035, $0024, $0012
    .dw $0000, $FFEE, $FFDC, $FFCB, $FFBD, $FFB1, $FFA8, $FFA2
    .dw $FFA0, $FFA2, $FFA8, $FFB1, $FFBD, $FFCB, $FFDC, $FFEE
    ; speed 20
    .dw $FF80, $FF83, $FF8A, $FF96, $FFA6, $FFB9, $FFD0, $FFE8
    .dw $0000, $0018, $0030, $0047, $005A, $006A, $0076, $007D
    .dw $0080, $007D, $0076, $006A, $005A, $0047, $0030, $0018
    .dw $0000, $FFE8, $FFD0, $FFB9, $FFA6, $FF96, $FF8A, $FF83
    .dw $FF80, $FF83, $FF8A, $FF96, $FFA6, $FFB9, $FFD0, $FFE8
    ; speed 25
    .dw $FF60, $FF64, $FF6D, $FF7B, $FF8F, $FFA8, $FFC3, $FFE1
    .dw $0000, $001F, $003D, $0058, $0071, $0085, $0093, $009C
    .dw $00A0, $009C, $0093, $0085, $0071, $0058, $003D, $001F
    .dw $0000, $FFE1, $FFC3, $FFA8, $FF8F, $FF7B, $FF6D, $FF64
    .dw $FF60, $FF64, $FF6D, $FF7B, $FF8F, $FFA8, $FFC3, $FFE1
    ; speed 30
    .dw $FF40, $FF44, $FF4F, $FF61, $FF79, $FF96, $FFB7, $FFDB
    .dw $0000, $0025, $0049, $006A, $0087, $009F, $00B1, $00BC
    .dw $00C0, $00BC, $00B1, $009F, $0087, $006A, $0049, $0025
    .dw $0000, $FFDB, $FFB7, $FF96, $FF79, $FF61, $FF4F, $FF44
    .dw $FF40, $FF44, $FF4F, $FF61, $FF79, $FF96, $FFB7, $FFDB
    ; speed 35
    .dw $FF20, $FF25, $FF32, $FF46, $FF62, $FF84, $FFAB, $FFD5
    .dw $0000, $002B, $0055, $007C, $009E, $00BA, $00CE, $00DB
    .dw $00E0, $00DB, $00CE, $00BA, $009E, $007C, $0055, $002B
    .dw $0000, $FFD5, $FFAB, $FF84, $FF62, $FF46, $FF32, $FF25
    .dw $FF20, $FF25, $FF32, $FF46, $FF62, $FF84, $FFAB, $FFD5
    ; speed 40
    .dw $FF00, $FF05, $FF14, $FF2C, $FF4B, $FF72, $FF9F, $FFCF
    .dw $0000, $0031, $0061, $008E, $00B5, $00D4, $00EC, $00FB
    .dw $0100, $00FB, $00EC, $00D4, $00B5, $008E, $0061, $0031
    .dw $0000, $FFCF, $FF9F, $FF72, $FF4B, $FF2C, $FF14, $FF05
    .dw $FF00, $FF05, $FF14, $FF2C, $FF4B, $FF72, $FF9F, $FFCF
    ; speed 45
    .dw $FEE0, $FEE6, $FEF6, $FF11, $FF35, $FF60, $FF92, $FFC8
    .dw $0000, $0038, $006E, $00A0, $00CB, $00EF, $010A, $011A
    .dw $0120, $011A, $010A, $00EF, $00CB, $00A0, $006E, $0038
    .dw $0000, $FFC8, $FF92, $FF60, $FF35, $FF11, $FEF6, $FEE6
    .dw $FEE0, $FEE6, $FEF6, $FF11, $FF35, $FF60, $FF92, $FFC8
    ; speed 50
    .dw $FEC0, $FEC7, $FED9, $FEF6, $FF1E, $FF4F, $FF86, $FFC2
    .dw $0000, $003E, $007A, $00B1, $00E2, $010A, $0127, $0139
    .dw $0140, $0139, $0127, $010A, $00E2, $00B1, $007A, $003E
    .dw $0000, $FFC2, $FF86, $FF4F, $FF1E, $FEF6, $FED9, $FEC7
    .dw $FEC0, $FEC7, $FED9, $FEF6, $FF1E, $FF4F, $FF86, $FFC2
    ; speed 55
    .dw $FEA0, $FEA7, $FEBB, $FEDC, $FF08, $FF3D, $FF7A, $FFBC
    .dw $0000, $0044, $0086, $00C3, $00F8, $0124, $0145, $0159
    .dw $0160, $0159, $0145, $0124, $00F8, $00C3, $0086, $0044
    .dw $0000, $FFBC, $FF7A, $FF3D, $FF08, $FEDC, $FEBB, $FEA7
    .dw $FEA0, $FEA7, $FEBB, $FEDC, $FF08, $FF3D, $FF7A, $FFBC
    ; speed 60
    .dw $FE80, $FE88, $FE9E, $FEC1, $FEF1, $FF2B, $FF6E, $FFB6
    .dw $0000, $004A, $0092, $00D5, $010F, $013F, $0162, $0178
    .dw $0180, $0178, $0162, $013F, $010F, $00D5, $0092, $004A
    .dw $0000, $FFB6, $FF6E, $FF2B, $FEF1, $FEC1, $FE9E, $FE88
    .dw $FE80, $FE88, $FE9E, $FEC1, $FEF1, $FF2B, $FF6E, $FFB6
    ; speed 65
    .dw $FE60, $FE68, $FE80, $FEA7, $FEDA, $FF19, $FF61, $FFAF
    .dw $0000, $0051, $009F, $00E7, $0126, $0159, $0180, $0198
    .dw $01A0, $0198, $0180, $0159, $0126, $00E7, $009F, $0051
    .dw $0000, $FFAF, $FF61, $FF19, $FEDA, $FEA7, $FE80, $FE68
    .dw $FE60, $FE68, $FE80, $FEA7, $FEDA, $FF19, $FF61, $FFAF
    ; speed 70
    .dw $FE40, $FE49, $FE63, $FE8C, $FEC4, $FF08, $FF55, $FFA9
    .dw $0000, $0057, $00AB, $00F8, $013C, $0174, $019D, $01B7
    .dw $01C0, $01B7, $019D, $0174, $013C, $00F8, $00AB, $0057
    .dw $0000, $FFA9, $FF55, $FF08, $FEC4, $FE8C, $FE63, $FE49
    .dw $FE40, $FE49, $FE63, $FE8C, $FEC4, $FF08, $FF55, $FFA9
    ; speed 75
    .dw $FE20, $FE2A, $FE45, $FE71, $FEAD, $FEF6, $FF49, $FFA3
    .dw $0000, $005D, $00B7, $010A, $0153, $018F, $01BB, $01D6
    .dw $01E0, $01D6, $01BB, $018F, $0153, $010A, $00B7, $005D
    .dw $0000, $FFA3, $FF49, $FEF6, $FEAD, $FE71, $FE45, $FE2A
    .dw $FE20, $FE2A, $FE45, $FE71, $FEAD, $FEF6, $FF49, $FFA3
    ; speed 80
    .dw $FE00, $FE0A, $FE27, $FE57, $FE96, $FEE4, $FF3D, $FF9D
    .dw $0000, $0063, $00C3, $011C, $016A, $01A9, $01D9, $01F6
    .dw $0200, $01F6, $01D9, $01A9, $016A, $011C, $00C3, $0063
    .dw $0000, $FF9D, $FF3D, $FEE4, $FE96, $FE57, $FE27, $FE0A
    .dw $FE00, $FE0A, $FE27, $FE57, $FE96, $FEE4, $FF3D, $FF9D
    ; speed 85
    .dw $FDE0, $FDEB, $FE0A, $FE3C, $FE80, $FED2, $FF30, $FF96
    .dw $0000, $006A, $00D0, $012E, $0180, $01C4, $01F6, $0215
    .dw $0220, $0215, $01F6, $01C4, $0180, $012E, $00D0, $006A
    .dw $0000, $FF96, $FF30, $FED2, $FE80, $FE3C, $FE0A, $FDEB
    .dw $FDE0, $FDEB, $FE0A, $FE3C, $FE80, $FED2, $FF30, $FF96
    ; speed 90
    .dw $FDC0, $FDCC, $FDEC, $FE22, $FE69, $FEC0, $FF24, $FF90
    .dw $0000, $0070, $00DC, $0140, $0197, $01DE, $0214, $0234
    .dw $0240, $0234, $0214, $01DE, $0197, $0140, $00DC, $0070
    .dw $0000, $FF90, $FF24, $FEC0, $FE69, $FE22, $FDEC, $FDCC
    .dw $FDC0, $FDCC, $FDEC, $FE22, $FE69, $FEC0, $FF24, $FF90
    ; speed 95
    .dw $FDA0, $FDAC, $FDCF, $FE07, $FE53, $FEAF, $FF18, $FF8A
    .dw $0000, $0076, $00E8, $0151, $01AD, $01F9, $0231, $0254
    .dw $0260, $0254, $0231, $01F9, $01AD, $0151, $00E8, $0076
    .dw $0000, $FF8A, $FF18, $FEAF, $FE53, $FE07, $FDCF, $FDAC
    .dw $FDA0, $FDAC, $FDCF, $FE07, $FE53, $FEAF, $FF18, $FF8A
    ; speed 100
    .dw $FD80, $FD8D, $FDB1, $FDEC, $FE3C, $FE9D, $FF0C, $FF84
    .dw $0000, $007C, $00F4, $0163, $01C4, $0214, $024F, $0273
    .dw $0280, $0273, $024F, $0214, $01C4, $0163, $00F4, $007C
    .dw $0000, $FF84, $FF0C, $FE9D, $FE3C, $FDEC, $FDB1, $FD8D
    .dw $FD80, $FD8D, $FDB1, $FDEC, $FE3C, $FE9D, $FF0C, $FF84
    ; speed 105
    .dw $FD60, $FD6D, $FD94, $FDD2, $FE25, $FE8B, $FEFF, $FF7D
    .dw $0000, $0083, $0101, $0175, $01DB, $022E, $026C, $0293
    .dw $02A0, $0293, $026C, $022E, $01DB, $0175, $0101, $0083
    .dw $0000, $FF7D, $FEFF, $FE8B, $FE25, $FDD2, $FD94, $FD6D
    .dw $FD60, $FD6D, $FD94, $FDD2, $FE25, $FE8B, $FEFF, $FF7D
    ; speed 110
    .dw $FD40, $FD4E, $FD76, $FDB7, $FE0F, $FE79, $FEF3, $FF77
    .dw $0000, $0089, $010D, $0187, $01F1, $0249, $028A, $02B2
    .dw $02C0, $02B2, $028A, $0249, $01F1, $0187, $010D, $0089
    .dw $0000, $FF77, $FEF3, $FE79, $FE0F, $FDB7, $FD76, $FD4E
    .dw $FD40, $FD4E, $FD76, $FDB7, $FE0F, $FE79, $FEF3, $FF77
    ; speed 115
    .dw $FD20, $FD2F, $FD59, $FD9D, $FDF8, $FE68, $FEE7, $FF71
    .dw $0000, $008F, $0119, $0198, $0208, $0263, $02A7, $02D1
    .dw $02E0, $02D1, $02A7, $0263, $0208, $0198, $0119, $008F
    .dw $0000, $FF71, $FEE7, $FE68, $FDF8, $FD9D, $FD59, $FD2F
    .dw $FD20, $FD2F, $FD59, $FD9D, $FDF8, $FE68, $FEE7, $FF71
    ; speed 120
    .dw $FD00, $FD0F, $FD3B, $FD82, $FDE1, $FE56, $FEDB, $FF6B
    .dw $0000, $0095, $0125, $01AA, $021F, $027E, $02C5, $02F1
    .dw $0300, $02F1, $02C5, $027E, $021F, $01AA, $0125, $0095
    .dw $0000, $FF6B, $FEDB, $FE56, $FDE1, $FD82, $FD3B, $FD0F
    .dw $FD00, $FD0F, $FD3B, $FD82, $FDE1, $FE56, $FEDB, $FF6B
    .assert $ == $481B, "24 rows of 80 bytes"
