; The companions' terrain (D = the record's page): the eight-point wall
; probe with the tiles that mean something of their own to them, the walk
; step with its tile action, the blocking bits along and against the
; motion, the cell ahead, and the push that keeps the controlled character
; out of a solid companion.
    .include "shared_names.inc"
    .bank 5

    .org $4418
func_05_4418:
    ld hl, first_character_record
    jp func_1d3d
    .assert $ == $441E
func_05_441e:
    call func_05_4439
    call func_05_5c88
    ld h, d
    ld l, obj_z
    ld a, [hl]
    and a
    ret nz                  ; in the air or sunk: no tile action
    .assert $ == $442A
func_05_442a:
    ld bc, $0500
    call func_1423
    ld a, $13
    jp func_2b3d
    .assert $ <= $4439

    .org $4439
; The probe points in bit order 7 to 0; the starting 1 leaves the
; accumulator after the eighth.
func_05_4439:
    ld h, d
    ld l, obj_y
    ld b, [hl]
    ld l, obj_x
    ld c, [hl]
    ld a, 1
    ldh [hram_temp + 1], a
    ld hl, probe_step_table
.next:
    ld a, [hl+]
    add a, b
    ld b, a
    ld a, [hl+]
    add a, c
    ld c, a
    push hl
    call func_05_4471
    ld hl, hram_temp + 1
    rl [hl]
    pop hl
    jr nc, .next
    ldh a, [hram_temp + 1]
    ld h, d
    ld l, obj_local_33
    ld [hl], a
    ret
    .assert $ <= $4461

    .org $4461
probe_step_table:
    .db $FB, $FD, $00, $07, $0D, $F9, $00, $07
    .db $F5, $F7, $09, $00, $F7, $0B, $09, $00
    .assert $ == $4471

; Carry when the point (B, C) blocks this record.
func_05_4471:
    call func_1435          ; L = the cell
    ld h, a                 ; the tile
    and $FE
    cp $DE
    jr z, .blocked
    ld a, h
    cp $DD
    jr nz, .others
    ld a, 3                 ; its bottom half
    jp func_14cd
.others:
    ld e, obj_id
    ld a, [de]
    cp $0C
    jr z, .swimmer
    cp $0B
    jr nz, .map
    ld e, obj_z
    ld a, [de]
    rla
    jr nc, .map
    ld a, h                 ; in the air 0xD9 and 0xDA are free
    sub $D9
    cp 2
    jr c, .free
.map:
    jp func_1517
.swimmer:
    ld a, h
    cp $FE
    jr c, .map
.free:
    and a
    ret
.blocked:
    scf
    ret
    .assert $ <= $44AA

; The cell ahead by direction from the caller's table: B = tile, A = its
; collision byte, HL its address.
    .org $44AA
func_05_44aa:
    ld e, obj_direction
    ld a, [de]
    rst $18
    .assert $ == $44AE
func_05_44ae:
    ld b, [hl]
    inc hl
    ld c, [hl]
    call func_1423
    ld b, a
    dec h                   ; the collision map
    ld a, [hl]
    ret
    .assert $ <= $44B9

; The blocking bits against the motion; the angle is left as it was.
    .org $44B9
func_05_44b9:
    ld h, d
    ld l, obj_angle
    ld a, [hl]
    cp $FF
    ret z
    add a, $10
    and $1F
    ld [hl], a
    push hl
    call func_05_44db
    pop hl
    ld b, a
    ld a, [hl]
    add a, $10
    and $1F
    ld [hl], a
    ld a, b
    and a
    ret
    .assert $ == $44D4

; The blocking bits along the motion; A = 0xFF and Z for no motion.
func_05_44d4:
    ld h, d
    ld l, obj_angle
    ld a, [hl]
    cp $FF
    ret z
    .assert $ == $44DB
; Moving up-left the vertical part is the bottom edge: only 0x00-0x07 take
; the top.
func_05_44db:
    ld c, a
    ld l, obj_local_33
    ld b, 0
    and $0F
    cp 8
    jr z, .horizontal       ; straight right or left
    ld a, c
    add a, a
    swap a
    and 3
    ld a, $C0
    jr z, .vertical
    ld a, $30
.vertical:
    and [hl]
    ld b, a
.horizontal:
    ld a, c
    and $0F
    jr z, .done             ; straight up or down
    bit 4, c
    ld a, $03
    jr z, .side
    ld a, $0C
.side:
    and [hl]
    or b
    ld b, a
.done:
    ld a, b
    and a
    ret
    .assert $ <= $450E

; While the cell ahead is free counter2 runs down; until it is out the
; caller's step ends here too.
    .org $493B
func_05_493b:
    call func_05_44aa
    and a
    ret nz
    ld h, d
    ld l, obj_counter2
    dec [hl]
    ret z
    pop hl
    ret
    .assert $ <= $4948

    .org $4961
func_05_4961:
    ld bc, $0500
    call func_1423
    ld a, $05
    jp func_2b3d
    .assert $ <= $496F

    .org $7B9E
func_05_7b9e:
    call func_05_4418
    call func_2a36
    jp func_05_48ef
    .assert $ == $7BA7
