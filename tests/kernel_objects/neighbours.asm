; Stand-ins for the routines of other subsystems that the object, room and
; display services call, written from their contracts, and the data the
; tests draw with. Most stand-ins append what they see to a log at C100
; (index in C1FF); C0FE is a scenario byte the tests set. The restarts, the
; far call and the memory utilities are the fixture's shared stand-ins.
    .bank 0

; ---------------------------------------------------------------------------
; Home-bank neighbours
; ---------------------------------------------------------------------------

    .org $0C74
; Sound request A: logged as 0C, A. BC and DE kept.
sound_request:
    push af
    ld a, $0C
    call log_a
    pop af
    call log_a
    ret

    .org $208A
; Centre of cell C: B = y, C = x, A = x; carry and Z clear.
cell_centre:
    ld a, c
    and $F0
    or $08
    ld b, a
    ld a, c
    swap a
    and $F0
    or $08
    ld c, a
    and a
    ret

    .org $2495
; Collision radii of the current record: B, C.
set_radii:
    ldh a, [$AC]
    or $26
    ld l, a
    ld h, d
    ld [hl], b
    inc l
    ld [hl], c
    ret

    .org $30C7
; Test game flag A: NZ when set, HL = global_flags.
test_game_flag:
    push bc
    ld c, a
    srl a
    srl a
    srl a
    add a, $CA
    ld l, a
    ld h, $C6
    ld a, c
    and $07
    ld b, a
    ld a, [hl]
    inc b
.shift:
    dec b
    jr z, .bit
    rrca
    jr .shift
.bit:
    and $01
    ld hl, $C6CA
    pop bc
    ret

    .org $36B7
; Tileset and metatiles: logged; leaves bank 0x17 mapped and SVBK 0.
load_tileset:
    ld a, $36
    call log_a
    ld a, $17
    ldh [$97], a
    ld [$2222], a
    xor a
    ldh [$70], a
    ret

    .org $3894
; Room layout: room_tile_map = a pattern of the cell index; leaves bank 5.
decode_layout:
    ld a, $38
    call log_a
    ld hl, $CF00
.cell:
    ld a, l
    xor $5A
    ld [hl+], a
    ld a, l
    cp $C0
    jr nz, .cell
    ld a, $05
    ldh [$97], a
    ld [$2222], a
    ret

    .org $3A52
; Tile change: logged as 3A, A, C; BC not kept.
tile_change:
    push af
    ld a, $3A
    call log_a
    pop af
    call log_a
    ld a, c
    call log_a
    ld bc, $DEAD
    or a
    ret

    .org $3AC6
; A class-0x40 record from page D2 up: Z and HL = its id, NZ when none.
new_scripted_record:
    ld bc, $BEEF
    ld hl, $D240
.page:
    ld a, [hl]
    and a
    jr z, .free
    inc h
    ld a, h
    cp $E0
    jr nz, .page
    or a
    ret
.free:
    ld [hl], $01
    inc hl
    xor a
    ret

    .org $3D9E
; Tile command 1: logged, then back to the list runner.
tile_command_1:
    ld a, $D1
    call log_a
    pop hl
    ret

    .org $3DE1
; Tile command 7.
tile_command_7:
    ld a, $D7
    call log_a
    pop hl
    ret

    .org $3F00
; Appends A to the log; every register and flag kept.
log_a:
    push hl
    push af
    ld hl, $C1FF
    ld a, [hl]
    inc [hl]
    ld l, a
    pop af
    ld [hl], a
    pop hl
    ret

; Logs the mapped bank as the game's shadow names it.
log_bank:
    push af
    ldh a, [$97]
    call log_a
    pop af
    ret

; ---------------------------------------------------------------------------
; Banked neighbours
; ---------------------------------------------------------------------------

    .bank $02
    .org $403E
; Room mark of the group: logged as 40, bank, A (= E of the far call).
mark_room:
    push af
    ld a, $40
    call log_a
    call log_bank
    pop af
    call log_a
    ret

    .bank $04
    .org $5D94
; Map changes by group: logged, one cell changed.
group_changes:
    ld a, $5D
    call log_a
    call log_bank
    ld a, $77
    ld [$CF10], a
    ret

    .org $6C6D
; Area record: logged.
area_record:
    ld a, $6C
    call log_a
    call log_bank
    ret

    .org $6CFF
; Variant rooms: carry = bit 0 of the scenario byte; logged.
variant_room:
    ld a, $6D
    call log_a
    ld a, [$C0FE]
    rra
    ret

    .bank $08
    .org $57DB
; List B: carry when the sub-id of the scripted object on page D equals B.
in_list:
    call log_bank
    ld h, d
    ld l, $42
    ld a, [hl]
    cp b
    ld a, $66
    jr nz, .no
    scf
    ret
.no:
    and a
    ret

    .bank $0A
    .org $432D
; Scripted object creation: logged as 43, bank, B, C, D, 0xFF8B, 0xFF8D;
; returns with carry and A = 0x55 to show the wrapper drops them.
create_object:
    ld a, $43
    call log_a
    call log_bank
    ld a, b
    call log_a
    ld a, c
    call log_a
    ld a, d
    call log_a
    ldh a, [$8B]
    call log_a
    ldh a, [$8D]
    call log_a
    ld a, $55
    scf
    ret

; ---------------------------------------------------------------------------
; Layouts for the drawing tests (sprite_layout: count, then dy, dx, tile,
; attributes)
; ---------------------------------------------------------------------------

    .bank $12
    .org $4100
; Three sprites in a row; the drawing tests read the tiles to tell them.
layout_three:
    .db 3
    .db $00, $00, $01, $00
    .db $00, $08, $02, $21
    .db $00, $10, $03, $42
    .org $4120
; One sprite.
layout_one:
    .db 1
    .db $F8, $FC, $10, $05
    .org $4140
; Nothing to draw.
layout_empty:
    .db 0
    .org $4160
; Offsets that leave the screen through 8-bit wrap: only the last one shows.
layout_edges:
    .db 3
    .db $90, $00, $20, $00  ; y 0x90 from base 0x10: 0xA0, off
    .db $00, $A0, $21, $00  ; x 0xA0 from base 0x08: 0xA8, off
    .db $00, $00, $22, $00

    .org $4180
; One sprite well below its base: seen from a base up to 0x30 above the screen.
layout_low:
    .db 1
    .db $30, $00, $60, $00

    .bank $14
    .org $5000
; One sprite, in the third layout bank.
layout_bank_14:
    .db 1
    .db $00, $00, $40, $00

    .bank $15
    .org $7FF0
; One sprite, at the end of the last layout bank.
layout_bank_15:
    .db 1
    .db $00, $00, $50, $00

    .bank $13
    .org $4005
grass_0:
    .db 2
    .db $11, $01, $24, $00
    .db $11, $07, $24, $00
    .org $4017
ripple_0:
    .db 2
    .db $0E, $00, $22, $03
    .db $0E, $08, $22, $23
    .org $4029
grass_0_swayed:
    .db 2
    .db $11, $01, $25, $20
    .db $11, $07, $25, $20
    .org $403B
ripple_1:
    .db 2
    .db $0E, $FF, $26, $03
    .db $0E, $09, $26, $23
    .org $404D
ripple_2:
    .db 2
    .db $0E, $FE, $27, $03
    .db $0E, $0A, $27, $23
    .org $4056
ripple_3:
    .db 2
    .db $0E, $FD, $28, $03
    .db $0E, $0B, $28, $23
    .org $4070
; Three sprites for the all-or-nothing test.
ground_three:
    .db 3
    .db $00, $00, $30, $00
    .db $00, $08, $31, $00
    .db $00, $10, $32, $00
