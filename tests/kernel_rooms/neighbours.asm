; Stand-ins for the routines and tables of other subsystems that the room,
; script-step and hittable-object routines use, written from what those
; routines promise. Most only log their call: entry n of the log at
; C300 + 16n holds [bank][address lo][hi][A][B][C][D][E][H][L][rom_bank_shadow]
; [SVBK], and C2F0 counts the entries. C2F1-C2F3 hold what some stand-ins
; return. The restarts, the far call, bit_mask_table and the saturating
; increments are the fixture's shared stand-ins.
    .bank 0

; A random byte: here the one a test left at C2F2.
    .org $042F
func_042f:
    ld a,[$C2F2]
    ret

    .org $05B6
func_05b6:                  ; graphics copy group A
    push hl
    push af
    ld hl,func_05b6
    ld a,0
    call log_call
    pop af
    pop hl
    ret

    .org $09A8
room_flags_page_table:
    .db $C7,$C8,$C8,$C8,$C9,$CA,$C9,$CA

    .org $0C74
func_0c74:                  ; sound request A
    push hl
    push af
    ld hl,func_0c74
    ld a,0
    call log_call
    pop af
    pop hl
    ret

    .org $13D7
func_13d7:                  ; unpack 0x30 colours from HL to DE
    push hl
    push af
    ld hl,func_13d7
    ld a,0
    call log_call
    pop af
    pop hl
    ret

; A = the room tile at the current record's y + B, x + C; B, C = that point,
; HL = its cell in room_tile_map; DE kept.
    .org $1423
func_1423:
    ldh a,[$AC]
    add $0B
    ld l,a
    ld h,d
    ld a,[hl]
    add b
    ld b,a
    inc l
    inc l
    ld a,[hl]
    add c
    ld c,a
    swap a
    and $0F
    ld l,a
    ld a,b
    and $F0
    or l
    ld l,a
    ld h,$CF
    ld a,[hl]
    ret

; A = L = the collision byte of tile A (WRAM bank 3, DB00 + A); SVBK = 0.
    .org $155C
func_155c:
    ld l,a
    ld h,$DB
    ld a,3
    ldh [$70],a
    ld l,[hl]
    xor a
    ldh [$70],a
    ld a,l
    ret

    .org $1569
func_1569:                  ; the collision map from the tile map
    push hl
    push af
    ld hl,func_1569
    ld a,0
    call log_call
    pop af
    pop hl
    ret

; tile_points += A, saturating at 0xFFFF; HL kept.
    .org $17FA
func_17fa:
    push hl
    ld hl,$C65C
    add [hl]
    ld [hl+],a
    jr nc,.done
    inc [hl]
    jr nz,.done
    ld a,$FF
    ld [hl-],a
    ld [hl],a
.done:
    pop hl
    ret

; HL = the current room's room_flags byte, A = its value; BC kept.
    .org $1956
func_1956:
    ld a,[$CC49]
    ld hl,room_flags_page_table
    add l
    ld l,a
    ld h,[hl]
    ld a,[$CC4C]
    ld l,a
    ld a,[hl]
    ret

; The record D:(E AND 0xC0) out of object_block_list (16 pairs from CCCA).
    .org $1B07
func_1b07:
    push bc
    ld hl,$CCCA
    ld b,16
.pair:
    ld a,[hl+]
    cp d
    jr nz,.next
    ld a,[hl]
    xor e
    and $C0
    jr nz,.next
    ld [hl],0
    dec hl
    ld [hl],0
    inc hl
.next:
    inc hl
    dec b
    jr nz,.pair
    pop bc
    ret

    .org $1FDB
func_1fdb:                  ; one frame along angle at speed
    push hl
    push af
    ld hl,func_1fdb
    ld a,0
    call log_call
    pop af
    pop hl
    ret

; y, x and z of the current record into the record whose block holds HL.
    .org $21FD
func_21fd:
    push bc
    ld a,l
    and $C0
    add $0B
    ld c,a
    ld b,h
    ldh a,[$AC]
    add $0B
    ld e,a
    ld a,[de]
    ld [bc],a
    inc c
    inc c
    inc e
    inc e
    ld a,[de]
    ld [bc],a
    inc c
    inc c
    inc e
    inc e
    ld a,[de]
    ld [bc],a
    pop bc
    ret

; Fall and bounce with gravity C: carry once the bounce is over, here bit 0
; of C2F1.
    .org $232B
func_232b:
    push hl
    push af
    ld hl,func_232b
    ld a,0
    call log_call
    pop af
    pop hl
    ld a,[$C2F1]
    rra
    ret

; Script commands from HL: the end byte 0x00 gives carry with HL on it;
; any other byte stands for one command that ends the frame.
    .org $24D2
func_24d2:
    push hl
    push af
    ld hl,func_24d2
    ld a,0
    call log_call
    pop af
    pop hl
    ld a,[hl]
    and a
    scf
    ret z
    inc hl
    xor a
    ret

; A = entry section_grid_position (or entry A) of floor grid section_floor
; (WRAM bank 2, DC00 + 0x40 x floor); 0xFF8B = the entry; SVBK = 0; BC, DE
; kept.
    .org $2D65
func_2d65:
    ld a,[$CC56]
    .assert $ == $2D68
func_2d68:
    ldh [$8B],a
    push bc
    ld c,a
    ld a,[$CC57]
    ld l,a
    ld h,0
    add hl,hl
    add hl,hl
    add hl,hl
    add hl,hl
    add hl,hl
    add hl,hl
    ld b,0
    add hl,bc
    ld bc,$DC00
    add hl,bc
    ld a,2
    ldh [$70],a
    ld l,[hl]
    xor a
    ldh [$70],a
    ld a,l
    pop bc
    ret

; Game flags from C6CA: test (NZ = set) and set flag A; HL = C6CA, BC kept.
    .org $30C7
func_30c7:
    ld hl,$C6CA
    jp flag_test
    .org $30CD
func_30cd:
    ld hl,$C6CA
    jp flag_set

    .org $30E3
func_30e3:                  ; mark the record on page D defeated in the room
    push hl
    push af
    ld hl,func_30e3
    ld a,0
    call log_call
    pop af
    pop hl
    ret

    .org $3217
func_3217:                  ; palette fade kind 8
    push hl
    push af
    ld hl,func_3217
    ld a,0
    call log_call
    pop af
    pop hl
    ret

    .org $328A
func_328a:                  ; room tables of bank 0x04
    push hl
    push af
    ld hl,func_328a
    ld a,0
    call log_call
    pop af
    pop hl
    ret

    .org $381A
func_381a:                  ; the room's area and graphics record
    push hl
    push af
    ld hl,func_381a
    ld a,0
    call log_call
    pop af
    pop hl
    ret

    .org $3836
func_3836:                  ; rebuild the room maps
    push hl
    push af
    ld hl,func_3836
    ld a,0
    call log_call
    pop af
    pop hl
    ret

    .org $3A06
func_3a06:                  ; the bank-0x04 room map steps
    push hl
    push af
    ld hl,func_3a06
    ld a,0
    call log_call
    pop af
    pop hl
    ret

; A class-0xC0 record: the first free one from page D0 up gets enabled = 1;
; Z, A = 0, HL = its id byte. None free: NZ, A = 0xE0. BC, DE kept.
    .org $3EA7
func_3ea7:
    ld hl,$D0C0
.record:
    ld a,[hl]
    and a
    jr z,.free
    inc h
    ld a,h
    cp $E0
    jr nz,.record
    and a
    ret
.free:
    ld [hl],1
    inc hl
    xor a
    ret

; The stand-ins' own helpers.
    .org $3F00
; Logs a call: A = bank, HL = address of the stand-in, which pushed the
; caller's HL and then AF before calling.
log_call:
    push de
    push bc
    push hl
    ld b,a
    ld a,[$C2F0]
    swap a
    ld e,a
    ld d,$C3
    ld a,b
    ld [de],a
    inc e
    pop hl
    ld a,l
    ld [de],a
    inc e
    ld a,h
    ld [de],a
    inc e
    ld hl,sp+7              ; the caller's A
    ld a,[hl]
    ld [de],a
    inc e
    ld hl,sp+1              ; B, C
    ld a,[hl-]
    ld [de],a
    inc e
    ld a,[hl]
    ld [de],a
    inc e
    ld hl,sp+3              ; D, E
    ld a,[hl-]
    ld [de],a
    inc e
    ld a,[hl]
    ld [de],a
    inc e
    ld hl,sp+9              ; H, L
    ld a,[hl-]
    ld [de],a
    inc e
    ld a,[hl]
    ld [de],a
    inc e
    ldh a,[$97]
    ld [de],a
    inc e
    ldh a,[$70]
    and 7
    ld [de],a
    ld hl,$C2F0
    inc [hl]
    pop bc
    pop de
    ret

; HL = base + A / 8, A = the mask of bit A AND 7.
flag_bit:
    push bc
    ld c,a
    rrca
    rrca
    rrca
    and $1F
    add l
    ld l,a
    jr nc,.mask
    inc h
.mask:
    ld a,c
    and 7
    ld b,0
    ld c,a
    push hl
    ld hl,bit_mask_table
    add hl,bc
    ld a,[hl]
    pop hl
    pop bc
    ret

flag_test:
    push hl
    call flag_bit
    and [hl]
    pop hl
    ret

flag_set:
    push hl
    call flag_bit
    or [hl]
    ld [hl],a
    pop hl
    ret

; ---------------------------------------------------------------------------
; Bank 0x01: room set-up, camera and palette routines.
    .bank $01
    .org $4027
func_01_4027:
    push hl
    push af
    ld hl,func_01_4027
    ld a,$01
    call log_call
    pop af
    pop hl
    ret
    .org $40F5
func_01_40f5:
    push hl
    push af
    ld hl,func_01_40f5
    ld a,$01
    call log_call
    pop af
    pop hl
    ret
    .org $41BF
func_01_41bf:
    push hl
    push af
    ld hl,func_01_41bf
    ld a,$01
    call log_call
    pop af
    pop hl
    ret
    .org $4214
func_01_4214:
    push hl
    push af
    ld hl,func_01_4214
    ld a,$01
    call log_call
    pop af
    pop hl
    ret
    .org $423B
func_01_423b:
    push hl
    push af
    ld hl,func_01_423b
    ld a,$01
    call log_call
    pop af
    pop hl
    ret
    .org $4289
func_01_4289:
    push hl
    push af
    ld hl,func_01_4289
    ld a,$01
    call log_call
    pop af
    pop hl
    ret
    .org $474F
func_01_474f:
    push hl
    push af
    ld hl,func_01_474f
    ld a,$01
    call log_call
    pop af
    pop hl
    ret
    .org $47AB
func_01_47ab:
    push hl
    push af
    ld hl,func_01_47ab
    ld a,$01
    call log_call
    pop af
    pop hl
    ret
    .org $4956
func_01_4956:
    push hl
    push af
    ld hl,func_01_4956
    ld a,$01
    call log_call
    pop af
    pop hl
    ret
    .org $4964
func_01_4964:
    push hl
    push af
    ld hl,func_01_4964
    ld a,$01
    call log_call
    pop af
    pop hl
    ret
    .org $5683
func_01_5683:
    push hl
    push af
    ld hl,func_01_5683
    ld a,$01
    call log_call
    pop af
    pop hl
    ret

; Bank 0x06: the tile in front (carry and C as C2F1 and C2F3 say) and the
; one-time hint (NZ and carry, which its wrapper does not pass on).
    .bank $06
    .org $4000
func_06_4000:
    push hl
    push af
    ld hl,func_06_4000
    ld a,$06
    call log_call
    pop af
    pop hl
    ld a,[$C2F3]
    ld c,a
    ld a,[$C2F1]
    rra
    ret
    .org $42E6
func_06_42e6:
    push hl
    push af
    ld hl,func_06_42e6
    ld a,$06
    call log_call
    pop af
    pop hl
    ld a,1
    and a
    scf
    ret

; Bank 0x3F: the first-frame set-up of a hittable record (A and the flags it
; leaves are lost in the far call).
    .bank $3F
    .org $4368
func_3f_4368:
    push hl
    push af
    ld hl,func_3f_4368
    ld a,$3F
    call log_call
    pop af
    pop hl
    ld a,5
    scf
    ret
