; Stand-ins for the VBlank job of background-map columns: the job routine,
; which sets up a column copy from the job's operands, and the 32 column
; copies it jumps to, one per column of the map at 9800.
    .include "shared_names.inc"
    .bank 4

    .org $45C0
; Entered by a jump with the job's operand pointer on the stack: VBK =
; operand 1, B = 0xCD, E = operand 2, D = 0x98, C = the low byte of the
; address after the four operands; on to the copy at operands 3-4.
func_04_45c0:
    pop hl
    ld a, [hl+]
    ldh [$4F], a
    ld e, [hl]
    inc hl
    ld a, [hl+]
    ld c, l
    inc c
    ld h, [hl]
    ld l, a
    ld b, $CD
    ld d, $98
    jp hl
    .assert $ <= $45D0

; Copy k: the 32 bytes from B:E on, in order, to 9800 + 0x20 x row + k for
; rows 0-31; then on to the job loop at 0A5A with HL = C400 + C.

    .org $4000
func_04_4000:
    push bc
    ld h, d
    ld l, $00
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $402E
func_04_402e:
    push bc
    ld h, d
    ld l, $01
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $405C
func_04_405c:
    push bc
    ld h, d
    ld l, $02
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $408A
column_copy_3:
    push bc
    ld h, d
    ld l, $03
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $40B8
column_copy_4:
    push bc
    ld h, d
    ld l, $04
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $40E6
column_copy_5:
    push bc
    ld h, d
    ld l, $05
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4114
column_copy_6:
    push bc
    ld h, d
    ld l, $06
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4142
column_copy_7:
    push bc
    ld h, d
    ld l, $07
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4170
body_04_4170:
    push bc
    ld h, d
    ld l, $08
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $419E
column_copy_9:
    push bc
    ld h, d
    ld l, $09
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $41CC
column_copy_10:
    push bc
    ld h, d
    ld l, $0A
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $41FA
column_copy_11:
    push bc
    ld h, d
    ld l, $0B
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4228
column_copy_12:
    push bc
    ld h, d
    ld l, $0C
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4256
column_copy_13:
    push bc
    ld h, d
    ld l, $0D
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4284
column_copy_14:
    push bc
    ld h, d
    ld l, $0E
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $42B2
column_copy_15:
    push bc
    ld h, d
    ld l, $0F
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $42E0
body_04_42e0:
    push bc
    ld h, d
    ld l, $10
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $430E
column_copy_17:
    push bc
    ld h, d
    ld l, $11
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $433C
column_copy_18:
    push bc
    ld h, d
    ld l, $12
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $436A
column_copy_19:
    push bc
    ld h, d
    ld l, $13
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4398
column_copy_20:
    push bc
    ld h, d
    ld l, $14
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $43C6
column_copy_21:
    push bc
    ld h, d
    ld l, $15
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $43F4
column_copy_22:
    push bc
    ld h, d
    ld l, $16
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4422
column_copy_23:
    push bc
    ld h, d
    ld l, $17
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4450
column_copy_24:
    push bc
    ld h, d
    ld l, $18
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $447E
column_copy_25:
    push bc
    ld h, d
    ld l, $19
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $44AC
column_copy_26:
    push bc
    ld h, d
    ld l, $1A
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $44DA
column_copy_27:
    push bc
    ld h, d
    ld l, $1B
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4508
column_copy_28:
    push bc
    ld h, d
    ld l, $1C
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4536
column_copy_29:
    push bc
    ld h, d
    ld l, $1D
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4564
column_copy_30:
    push bc
    ld h, d
    ld l, $1E
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A

    .org $4592
func_04_4592:
    push bc
    ld h, d
    ld l, $1F
    ld d, b
    ld b, 32
.row:
    ld a, [de]
    inc e
    ld [hl], a
    ld a, l
    add a, $20
    ld l, a
    jr nc, .same
    inc h
.same:
    dec b
    jr nz, .row
    pop bc
    ld h, high(vblank_job_queue)
    ld l, c
    jp $0A5A
