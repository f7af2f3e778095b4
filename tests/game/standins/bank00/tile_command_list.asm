; Stand-ins for the commands of tile-command lists, which func_3d87 enters
; with the position of their operands pushed. Each takes its operands and
; returns HL at the next command, carry to go on; combined cells (commands
; 4 and 7) are not drawn and command 5 changes no cells.
    .include "shared_names.inc"
    .bank 0

    .org $3D9E
; Wait: counter (+0x06) of the record on page D = the operand; the step pauses.
body_3d9e:
    pop hl
    ld a, [hl+]
    ld e, $46
    ld [de], a
    and a
    ret
    .assert $ <= $3DA5

    .org $3DA5
; Sound: the operand through func_0c74, which pauses the step.
body_3da5:
    pop hl
    ld a, [hl+]
    push hl
    call $0C74
    pop hl
    ret
    .assert $ <= $3DAD

    .org $3DAD
; One cell: position, tile.
body_3dad:
    pop hl
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    push hl
    call $3A52
    pop hl
    scf
    ret
    .assert $ <= $3DB8

    .org $3DB8
; A combined cell: position, base, overlay, mode.
body_3db8:
    pop hl
    inc hl
    inc hl
    inc hl
    inc hl
    scf
    ret
    .assert $ <= $3DCA

    .org $3DCA
; A row of cells: count, first position, tile.
body_3dca:
    pop hl
    inc hl
    inc hl
    inc hl
    scf
    ret
    .assert $ <= $3DE1

    .org $3DE1
; A row of combined cells: count, first position, overlay, mode.
body_3de1:
    pop hl
    inc hl
    inc hl
    inc hl
    inc hl
    scf
    ret
    .org $3E06
; The bare return the table gives for commands 6 and 8.
    ret
