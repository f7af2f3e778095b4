; The VBlank job of background-map columns: the job routine takes a
; column copy's operands from its record (VBK, the source's low byte, the
; copy routine) and jumps to one of 32 unrolled copies, one per column of
; the map at 9800, which write the 32 bytes from CD00 + the low byte down
; the column and go on with the next job.
    .include "shared_names.inc"
    .bank 4

    .org $4000

; Copy 0: B:E the source, D = 0x98, C = the low byte of the next job.
func_04_4000:
    ld h, b
    ld l, e
    ld b, 4                 ; four passes of eight rows
.pass:
    ld e, $00
    ld a, [hl+]
    ld [de], a
    ld e, $20
    ld a, [hl+]
    ld [de], a
    ld e, $40
    ld a, [hl+]
    ld [de], a
    ld e, $60
    ld a, [hl+]
    ld [de], a
    ld e, $80
    ld a, [hl+]
    ld [de], a
    ld e, $A0
    ld a, [hl+]
    ld [de], a
    ld e, $C0
    ld a, [hl+]
    ld [de], a
    ld e, $E0
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $402E

; Copy 1.
func_04_402e:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $01
    ld a, [hl+]
    ld [de], a
    ld e, $21
    ld a, [hl+]
    ld [de], a
    ld e, $41
    ld a, [hl+]
    ld [de], a
    ld e, $61
    ld a, [hl+]
    ld [de], a
    ld e, $81
    ld a, [hl+]
    ld [de], a
    ld e, $A1
    ld a, [hl+]
    ld [de], a
    ld e, $C1
    ld a, [hl+]
    ld [de], a
    ld e, $E1
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $405C

; Copy 2.
func_04_405c:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $02
    ld a, [hl+]
    ld [de], a
    ld e, $22
    ld a, [hl+]
    ld [de], a
    ld e, $42
    ld a, [hl+]
    ld [de], a
    ld e, $62
    ld a, [hl+]
    ld [de], a
    ld e, $82
    ld a, [hl+]
    ld [de], a
    ld e, $A2
    ld a, [hl+]
    ld [de], a
    ld e, $C2
    ld a, [hl+]
    ld [de], a
    ld e, $E2
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $408A

; Copy 3.
func_04_408a:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $03
    ld a, [hl+]
    ld [de], a
    ld e, $23
    ld a, [hl+]
    ld [de], a
    ld e, $43
    ld a, [hl+]
    ld [de], a
    ld e, $63
    ld a, [hl+]
    ld [de], a
    ld e, $83
    ld a, [hl+]
    ld [de], a
    ld e, $A3
    ld a, [hl+]
    ld [de], a
    ld e, $C3
    ld a, [hl+]
    ld [de], a
    ld e, $E3
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $40B8

; Copy 4.
func_04_40b8:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $04
    ld a, [hl+]
    ld [de], a
    ld e, $24
    ld a, [hl+]
    ld [de], a
    ld e, $44
    ld a, [hl+]
    ld [de], a
    ld e, $64
    ld a, [hl+]
    ld [de], a
    ld e, $84
    ld a, [hl+]
    ld [de], a
    ld e, $A4
    ld a, [hl+]
    ld [de], a
    ld e, $C4
    ld a, [hl+]
    ld [de], a
    ld e, $E4
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $40E6

; Copy 5.
func_04_40e6:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $05
    ld a, [hl+]
    ld [de], a
    ld e, $25
    ld a, [hl+]
    ld [de], a
    ld e, $45
    ld a, [hl+]
    ld [de], a
    ld e, $65
    ld a, [hl+]
    ld [de], a
    ld e, $85
    ld a, [hl+]
    ld [de], a
    ld e, $A5
    ld a, [hl+]
    ld [de], a
    ld e, $C5
    ld a, [hl+]
    ld [de], a
    ld e, $E5
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4114

; Copy 6.
func_04_4114:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $06
    ld a, [hl+]
    ld [de], a
    ld e, $26
    ld a, [hl+]
    ld [de], a
    ld e, $46
    ld a, [hl+]
    ld [de], a
    ld e, $66
    ld a, [hl+]
    ld [de], a
    ld e, $86
    ld a, [hl+]
    ld [de], a
    ld e, $A6
    ld a, [hl+]
    ld [de], a
    ld e, $C6
    ld a, [hl+]
    ld [de], a
    ld e, $E6
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4142

; Copy 7.
func_04_4142:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $07
    ld a, [hl+]
    ld [de], a
    ld e, $27
    ld a, [hl+]
    ld [de], a
    ld e, $47
    ld a, [hl+]
    ld [de], a
    ld e, $67
    ld a, [hl+]
    ld [de], a
    ld e, $87
    ld a, [hl+]
    ld [de], a
    ld e, $A7
    ld a, [hl+]
    ld [de], a
    ld e, $C7
    ld a, [hl+]
    ld [de], a
    ld e, $E7
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4170

; Copy 8.
func_04_4170:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $08
    ld a, [hl+]
    ld [de], a
    ld e, $28
    ld a, [hl+]
    ld [de], a
    ld e, $48
    ld a, [hl+]
    ld [de], a
    ld e, $68
    ld a, [hl+]
    ld [de], a
    ld e, $88
    ld a, [hl+]
    ld [de], a
    ld e, $A8
    ld a, [hl+]
    ld [de], a
    ld e, $C8
    ld a, [hl+]
    ld [de], a
    ld e, $E8
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $419E

; Copy 9.
func_04_419e:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $09
    ld a, [hl+]
    ld [de], a
    ld e, $29
    ld a, [hl+]
    ld [de], a
    ld e, $49
    ld a, [hl+]
    ld [de], a
    ld e, $69
    ld a, [hl+]
    ld [de], a
    ld e, $89
    ld a, [hl+]
    ld [de], a
    ld e, $A9
    ld a, [hl+]
    ld [de], a
    ld e, $C9
    ld a, [hl+]
    ld [de], a
    ld e, $E9
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $41CC

; Copy 10.
func_04_41cc:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $0A
    ld a, [hl+]
    ld [de], a
    ld e, $2A
    ld a, [hl+]
    ld [de], a
    ld e, $4A
    ld a, [hl+]
    ld [de], a
    ld e, $6A
    ld a, [hl+]
    ld [de], a
    ld e, $8A
    ld a, [hl+]
    ld [de], a
    ld e, $AA
    ld a, [hl+]
    ld [de], a
    ld e, $CA
    ld a, [hl+]
    ld [de], a
    ld e, $EA
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $41FA

; Copy 11.
func_04_41fa:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $0B
    ld a, [hl+]
    ld [de], a
    ld e, $2B
    ld a, [hl+]
    ld [de], a
    ld e, $4B
    ld a, [hl+]
    ld [de], a
    ld e, $6B
    ld a, [hl+]
    ld [de], a
    ld e, $8B
    ld a, [hl+]
    ld [de], a
    ld e, $AB
    ld a, [hl+]
    ld [de], a
    ld e, $CB
    ld a, [hl+]
    ld [de], a
    ld e, $EB
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4228

; Copy 12.
func_04_4228:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $0C
    ld a, [hl+]
    ld [de], a
    ld e, $2C
    ld a, [hl+]
    ld [de], a
    ld e, $4C
    ld a, [hl+]
    ld [de], a
    ld e, $6C
    ld a, [hl+]
    ld [de], a
    ld e, $8C
    ld a, [hl+]
    ld [de], a
    ld e, $AC
    ld a, [hl+]
    ld [de], a
    ld e, $CC
    ld a, [hl+]
    ld [de], a
    ld e, $EC
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4256

; Copy 13.
func_04_4256:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $0D
    ld a, [hl+]
    ld [de], a
    ld e, $2D
    ld a, [hl+]
    ld [de], a
    ld e, $4D
    ld a, [hl+]
    ld [de], a
    ld e, $6D
    ld a, [hl+]
    ld [de], a
    ld e, $8D
    ld a, [hl+]
    ld [de], a
    ld e, $AD
    ld a, [hl+]
    ld [de], a
    ld e, $CD
    ld a, [hl+]
    ld [de], a
    ld e, $ED
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4284

; Copy 14.
func_04_4284:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $0E
    ld a, [hl+]
    ld [de], a
    ld e, $2E
    ld a, [hl+]
    ld [de], a
    ld e, $4E
    ld a, [hl+]
    ld [de], a
    ld e, $6E
    ld a, [hl+]
    ld [de], a
    ld e, $8E
    ld a, [hl+]
    ld [de], a
    ld e, $AE
    ld a, [hl+]
    ld [de], a
    ld e, $CE
    ld a, [hl+]
    ld [de], a
    ld e, $EE
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $42B2

; Copy 15.
func_04_42b2:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $0F
    ld a, [hl+]
    ld [de], a
    ld e, $2F
    ld a, [hl+]
    ld [de], a
    ld e, $4F
    ld a, [hl+]
    ld [de], a
    ld e, $6F
    ld a, [hl+]
    ld [de], a
    ld e, $8F
    ld a, [hl+]
    ld [de], a
    ld e, $AF
    ld a, [hl+]
    ld [de], a
    ld e, $CF
    ld a, [hl+]
    ld [de], a
    ld e, $EF
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $42E0

; Copy 16.
func_04_42e0:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $10
    ld a, [hl+]
    ld [de], a
    ld e, $30
    ld a, [hl+]
    ld [de], a
    ld e, $50
    ld a, [hl+]
    ld [de], a
    ld e, $70
    ld a, [hl+]
    ld [de], a
    ld e, $90
    ld a, [hl+]
    ld [de], a
    ld e, $B0
    ld a, [hl+]
    ld [de], a
    ld e, $D0
    ld a, [hl+]
    ld [de], a
    ld e, $F0
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $430E

; Copy 17.
func_04_430e:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $11
    ld a, [hl+]
    ld [de], a
    ld e, $31
    ld a, [hl+]
    ld [de], a
    ld e, $51
    ld a, [hl+]
    ld [de], a
    ld e, $71
    ld a, [hl+]
    ld [de], a
    ld e, $91
    ld a, [hl+]
    ld [de], a
    ld e, $B1
    ld a, [hl+]
    ld [de], a
    ld e, $D1
    ld a, [hl+]
    ld [de], a
    ld e, $F1
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $433C

; Copy 18.
func_04_433c:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $12
    ld a, [hl+]
    ld [de], a
    ld e, $32
    ld a, [hl+]
    ld [de], a
    ld e, $52
    ld a, [hl+]
    ld [de], a
    ld e, $72
    ld a, [hl+]
    ld [de], a
    ld e, $92
    ld a, [hl+]
    ld [de], a
    ld e, $B2
    ld a, [hl+]
    ld [de], a
    ld e, $D2
    ld a, [hl+]
    ld [de], a
    ld e, $F2
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $436A

; Copy 19.
func_04_436a:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $13
    ld a, [hl+]
    ld [de], a
    ld e, $33
    ld a, [hl+]
    ld [de], a
    ld e, $53
    ld a, [hl+]
    ld [de], a
    ld e, $73
    ld a, [hl+]
    ld [de], a
    ld e, $93
    ld a, [hl+]
    ld [de], a
    ld e, $B3
    ld a, [hl+]
    ld [de], a
    ld e, $D3
    ld a, [hl+]
    ld [de], a
    ld e, $F3
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4398

; Copy 20.
func_04_4398:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $14
    ld a, [hl+]
    ld [de], a
    ld e, $34
    ld a, [hl+]
    ld [de], a
    ld e, $54
    ld a, [hl+]
    ld [de], a
    ld e, $74
    ld a, [hl+]
    ld [de], a
    ld e, $94
    ld a, [hl+]
    ld [de], a
    ld e, $B4
    ld a, [hl+]
    ld [de], a
    ld e, $D4
    ld a, [hl+]
    ld [de], a
    ld e, $F4
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $43C6

; Copy 21.
func_04_43c6:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $15
    ld a, [hl+]
    ld [de], a
    ld e, $35
    ld a, [hl+]
    ld [de], a
    ld e, $55
    ld a, [hl+]
    ld [de], a
    ld e, $75
    ld a, [hl+]
    ld [de], a
    ld e, $95
    ld a, [hl+]
    ld [de], a
    ld e, $B5
    ld a, [hl+]
    ld [de], a
    ld e, $D5
    ld a, [hl+]
    ld [de], a
    ld e, $F5
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $43F4

; Copy 22.
func_04_43f4:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $16
    ld a, [hl+]
    ld [de], a
    ld e, $36
    ld a, [hl+]
    ld [de], a
    ld e, $56
    ld a, [hl+]
    ld [de], a
    ld e, $76
    ld a, [hl+]
    ld [de], a
    ld e, $96
    ld a, [hl+]
    ld [de], a
    ld e, $B6
    ld a, [hl+]
    ld [de], a
    ld e, $D6
    ld a, [hl+]
    ld [de], a
    ld e, $F6
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4422

; Copy 23.
func_04_4422:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $17
    ld a, [hl+]
    ld [de], a
    ld e, $37
    ld a, [hl+]
    ld [de], a
    ld e, $57
    ld a, [hl+]
    ld [de], a
    ld e, $77
    ld a, [hl+]
    ld [de], a
    ld e, $97
    ld a, [hl+]
    ld [de], a
    ld e, $B7
    ld a, [hl+]
    ld [de], a
    ld e, $D7
    ld a, [hl+]
    ld [de], a
    ld e, $F7
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4450

; Copy 24.
func_04_4450:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $18
    ld a, [hl+]
    ld [de], a
    ld e, $38
    ld a, [hl+]
    ld [de], a
    ld e, $58
    ld a, [hl+]
    ld [de], a
    ld e, $78
    ld a, [hl+]
    ld [de], a
    ld e, $98
    ld a, [hl+]
    ld [de], a
    ld e, $B8
    ld a, [hl+]
    ld [de], a
    ld e, $D8
    ld a, [hl+]
    ld [de], a
    ld e, $F8
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $447E

; Copy 25.
func_04_447e:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $19
    ld a, [hl+]
    ld [de], a
    ld e, $39
    ld a, [hl+]
    ld [de], a
    ld e, $59
    ld a, [hl+]
    ld [de], a
    ld e, $79
    ld a, [hl+]
    ld [de], a
    ld e, $99
    ld a, [hl+]
    ld [de], a
    ld e, $B9
    ld a, [hl+]
    ld [de], a
    ld e, $D9
    ld a, [hl+]
    ld [de], a
    ld e, $F9
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $44AC

; Copy 26.
func_04_44ac:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $1A
    ld a, [hl+]
    ld [de], a
    ld e, $3A
    ld a, [hl+]
    ld [de], a
    ld e, $5A
    ld a, [hl+]
    ld [de], a
    ld e, $7A
    ld a, [hl+]
    ld [de], a
    ld e, $9A
    ld a, [hl+]
    ld [de], a
    ld e, $BA
    ld a, [hl+]
    ld [de], a
    ld e, $DA
    ld a, [hl+]
    ld [de], a
    ld e, $FA
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $44DA

; Copy 27.
func_04_44da:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $1B
    ld a, [hl+]
    ld [de], a
    ld e, $3B
    ld a, [hl+]
    ld [de], a
    ld e, $5B
    ld a, [hl+]
    ld [de], a
    ld e, $7B
    ld a, [hl+]
    ld [de], a
    ld e, $9B
    ld a, [hl+]
    ld [de], a
    ld e, $BB
    ld a, [hl+]
    ld [de], a
    ld e, $DB
    ld a, [hl+]
    ld [de], a
    ld e, $FB
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4508

; Copy 28.
func_04_4508:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $1C
    ld a, [hl+]
    ld [de], a
    ld e, $3C
    ld a, [hl+]
    ld [de], a
    ld e, $5C
    ld a, [hl+]
    ld [de], a
    ld e, $7C
    ld a, [hl+]
    ld [de], a
    ld e, $9C
    ld a, [hl+]
    ld [de], a
    ld e, $BC
    ld a, [hl+]
    ld [de], a
    ld e, $DC
    ld a, [hl+]
    ld [de], a
    ld e, $FC
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4536

; Copy 29.
func_04_4536:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $1D
    ld a, [hl+]
    ld [de], a
    ld e, $3D
    ld a, [hl+]
    ld [de], a
    ld e, $5D
    ld a, [hl+]
    ld [de], a
    ld e, $7D
    ld a, [hl+]
    ld [de], a
    ld e, $9D
    ld a, [hl+]
    ld [de], a
    ld e, $BD
    ld a, [hl+]
    ld [de], a
    ld e, $DD
    ld a, [hl+]
    ld [de], a
    ld e, $FD
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4564

; Copy 30.
func_04_4564:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $1E
    ld a, [hl+]
    ld [de], a
    ld e, $3E
    ld a, [hl+]
    ld [de], a
    ld e, $5E
    ld a, [hl+]
    ld [de], a
    ld e, $7E
    ld a, [hl+]
    ld [de], a
    ld e, $9E
    ld a, [hl+]
    ld [de], a
    ld e, $BE
    ld a, [hl+]
    ld [de], a
    ld e, $DE
    ld a, [hl+]
    ld [de], a
    ld e, $FE
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $4592

; Copy 31.
func_04_4592:
    ld h, b
    ld l, e
    ld b, 4
.pass:
    ld e, $1F
    ld a, [hl+]
    ld [de], a
    ld e, $3F
    ld a, [hl+]
    ld [de], a
    ld e, $5F
    ld a, [hl+]
    ld [de], a
    ld e, $7F
    ld a, [hl+]
    ld [de], a
    ld e, $9F
    ld a, [hl+]
    ld [de], a
    ld e, $BF
    ld a, [hl+]
    ld [de], a
    ld e, $DF
    ld a, [hl+]
    ld [de], a
    ld e, $FF
    ld a, [hl+]
    ld [de], a
    inc d
    dec b
    jr nz, .pass
    ld l, c
    ld h, high(vblank_job_queue)
    jp func_0a5a
    .assert $ == $45C0

; The job 0x12 record whose operand pointer is on the stack: VBK = byte 1,
; B:E = CD00 + byte 2, D = 0x98, C = the low byte after the record; on to
; the copy routine of bytes 3-4.
func_04_45c0:
    pop hl
    ld a, [hl+]
    ldh [$4F], a
    ld e, [hl]
    inc hl
    ld b, high(wram_bounce_buffer)
    ld d, $98
    ld a, [hl+]
    ld h, [hl]
    inc l
    ld c, l
    ld l, a
    jp hl
    .assert $ == $45D0
