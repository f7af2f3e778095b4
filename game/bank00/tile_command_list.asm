; Tile-change lists of bank 0x14, played by a scripted object (its
; script_pointer holds the place, its counter the wait): one step runs
; commands until one pauses or the list ends. The command dispatch at 3D87
; (the kernel's) jumps here with the operands' address pushed; each command
; takes it back and returns HL at the next command, carry to go on.
    .include "shared_names.inc"
    .bank 0

; script_pointer of the scripted record of page D = HL. A = H, E = 0x59.
    .org $3D53
func_3d53:
    ld e, scripted_object + obj_script_pointer
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ret
    .assert $ == $3D5B

; One step of the list of page D's scripted record: carry at the end byte
; (A = the caller's bank; script_pointer keeps the last pause), else paused
; with script_pointer at the next command (A = 0, Z). A command no list can
; hold ends the list there as the end byte would. The caller's bank comes
; back; D kept.
func_3d5b:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $14
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld h, d
    ld l, scripted_object + obj_script_pointer
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.command:
    ld a, [hl]
    and a
    jr z, .end
    call tile_command_checked
    jr c, .command
    call func_3d53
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
    .assert $ == $3D87

; The command A at HL, before the dispatch, counted without bit 7 as the
; RST 00 reads it: 6 and 8, whose table words lead to a bare RET, 9 and up,
; past the table, and a row (5, 7) of no cells, which would run 256, past
; the maps, are taken for the end byte. In free room of the home bank, as
; the step fills its own.
    .org $04B1
tile_command_checked:
    and $7F
    cp $05
    jp c, func_3d87         ; 1-4
    xor $06                 ; 5, 7: 3, 1; 6: 0; 8 and up stay 8 and up
    dec a
    cp $03                  ; 5, 7 below it
    jr nc, .stop
    inc hl
    ld a, [hl-]             ; the row's count
    and a
    jp nz, func_3d87
.stop:
    pop af                  ; the step's return: the end's POP AF and SCF set A and F
    jp func_3d5b.end
    .assert $ == $04C9

; 0x01 n: counter = n; pause.
    .org $3D9E
body_3d9e:
    pop hl
    ld a, [hl+]
    ld e, scripted_object + obj_counter
    ld [de], a
    and a
    ret
    .assert $ == $3DA5

; 0x02 id: the sound queued (func_0c74 returns carry clear: a pause).
body_3da5:
    pop hl
    ld a, [hl+]
    push hl
    call func_0c74
    pop hl
    ret
    .assert $ == $3DAD

; 0x03 cell, tile: one cell changed; on, whatever the ring said.
body_3dad:
    pop hl
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    push hl
    call func_3a52
    pop hl
    scf
    ret
    .assert $ == $3DB8

; 0x04 cell, base, overlay, mode: one combined cell drawn.
body_3db8:
    pop hl
    ld a, [hl+]
    ldh [hram_temp + 2], a  ; cell
    ld a, [hl+]
    ldh [hram_temp + 5], a  ; base
    ld a, [hl+]
    ldh [hram_temp + 4], a  ; overlay
    ld a, [hl+]             ; mode
    push hl
    call func_3a7c
    pop hl
    scf
    ret
    .assert $ == $3DCA

; 0x05 count, first cell, tile: count cells from the first changed alike
; (a count of 0 never comes here).
body_3dca:
    pop hl
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    ldh [hram_temp + 1], a
    push hl
.cell:
    push bc
    ldh a, [hram_temp + 1]
    call func_3a52
    pop bc
    inc c
    dec b
    jr nz, .cell
    pop hl
    scf
    ret
    .assert $ == $3DE1

; 0x07 count, first cell, overlay, mode: count cells drawn over their
; current tiles. Its last RET is also where commands 6 and 8 lead.
body_3de1:
    pop hl
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ldh [hram_temp + 2], a  ; cell
    ld a, [hl+]
    ldh [hram_temp + 4], a  ; overlay
    ld a, [hl+]
    ldh [hram_temp + 3], a  ; mode
    push hl
.cell:
    push bc
    ldh a, [hram_temp + 2]
    ld l, a
    ld h, high(room_tile_map)
    ld a, [hl]
    ldh [hram_temp + 5], a  ; base: the cell's tile
    ldh a, [hram_temp + 3]
    call func_3a7c
    ld hl, hram_temp + 2
    inc [hl]
    pop bc
    dec b
    jr nz, .cell
    pop hl
    scf
    .assert $ == $3E06
    ret
