; The home-bank side of the object scripts that scripted records run with
; bank 0x0B's script_step: the command loop, the setters of a record's
; script, the three commands whose routines live here (0x83 runs a copy of
; a script in RAM at 0xC300; 0xE0 and 0xE1 call a routine named in the
; script with bank 0x15 mapped), and the exits through which command
; routines of bank 0x0B finish. A command routine finds its command byte's
; address on the stack and returns HL = the next byte, D = the record's
; page, carry to go on in this frame.
    .include "shared_names.inc"
    .bank 0

; Run the script at HL (D = the record's page) with bank 0x0B mapped until
; a command ends the turn (A = 0, Z, no carry) or the script stands on its
; end byte 0x00 (carry, HL left on it). The caller's bank comes back.
    .org $24D2
func_24d2:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $0B
    ldh [rom_bank_shadow], a
    ld [$2222], a
.next:
    ld a, [hl]
    and a
    jr z, .end
    call func_0b_4000       ; script_step
    jr c, .next
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    xor a
    ret
.end:
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    scf
    ret
    .assert $ == $24F5

; The text group of the scripted record of page D: local_33 = A, local_30
; = A OR 0x80 (never 0). E = 0x70; flags kept.
func_24f5:
    ld e, scripted_object + obj_local_33
    ld [de], a
    set 7, a
    ld e, scripted_object + obj_local_30
    ld [de], a
    ret
    .assert $ == $24FE

; Start the script at HL: script_pointer = HL, counter and counter2 0. A =
; 0, Z, HL = D:0x48, E = 0x59.
func_24fe:
    ld e, scripted_object + obj_script_pointer
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld h, d
    ld l, scripted_object + obj_counter
    xor a
    ld [hl+], a
    ld [hl+], a
    ret
    .assert $ == $250C

; script_pointer = HL. A = H, E = 0x59; carry kept.
    .org $2542
func_2542:
    ld e, scripted_object + obj_script_pointer
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ret
    .assert $ == $254A

; Command 0xE0 [address]: call the routine with bank 0x15 mapped.
func_254a:
    pop hl
    call func_2577
    jr func_2550.call
    .assert $ == $2550
; Command 0xE1 [address][parameter]: the same with A = E = the parameter.
; The routine runs with D = the record's page, BC = HL = its address and
; returns into func_256b; the script always goes on in this frame.
func_2550:
    pop hl
    call func_2577
    ld e, [hl]
    inc hl
.call:
    ldh a, [rom_bank_shadow]
    push af
    ld a, d                 ; 0x15
    ldh [rom_bank_shadow], a
    ld [$2222], a
    push hl
    ld hl, func_256b
    push hl
    ldh a, [active_object_page]
    ld d, a
    ld h, b
    ld l, c
    ld a, e
    jp hl
    .assert $ == $256B

; Where a routine of 0xE0/0xE1 returns: the script address and the bank
; back, D = A = active_object_page, carry.
func_256b:
    pop hl
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ldh a, [active_object_page]
    ld d, a
    scf
    ret
    .assert $ == $2577

; The operands of 0xE0/0xE1 at HL + 1: BC = the address, HL after it, D =
; 0x15. Flags kept.
func_2577:
    inc hl
    ld d, $15
    ld c, [hl]
    inc hl
    ld b, [hl]
    inc hl
    ret
    .assert $ == $257F

; Exit of a command: the script goes on in this frame at the address
; operand HL points at. D = A = active_object_page.
func_257f:
    scf
    jr func_2582.jump
    .assert $ == $2582
; The same next frame (A = 0 with its flags first: Z, no carry).
func_2582:
    xor a
.jump:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ldh a, [active_object_page]
    ld d, a
    ret
    .assert $ == $258A

; Exit of a command: 3 bytes on, in this frame.
func_258a:
    scf
    .assert $ == $258B
; 3 bytes on, the flags as the command left them.
func_258b:
    inc hl
    inc hl
    inc hl
    ret
    .assert $ == $258F

; Command 0x83 [bank][address]: copy 256 bytes from that address of that
; bank to raster_table (0xC300) and run them from there at once.
func_258f:
    pop hl
    inc hl
    ld e, [hl]              ; bank
    inc hl
    ld c, [hl]
    inc hl
    ld a, [hl]
    ld b, a                 ; BC = the source
    ldh a, [rom_bank_shadow]
    push af
    ld a, e
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld h, b
    ld l, c
    ld de, raster_table
    ld b, $00               ; 256 bytes
    call func_0462
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ldh a, [active_object_page]
    ld d, a
    ld hl, raster_table
    scf
    ret
    .assert $ == $25B8
