; Every way the machine writes its memories, over and over: the CPU into work
; RAM banks 0, 3 and 7 (the last through the echo), both VRAM banks, two
; cartridge RAM banks, OAM and HRAM; the stack through calls, pushes and
; interrupts; an OAM DMA, a general and an HBlank HDMA, all from ROM; the
; LCD drawing background, window and sprites; sound and the timer running.
;
; Each CPU path stores one `ld [hl], n` whose immediate is found nowhere
; else in the image (the values $A1-$A9) and then the loop counter beside
; it, so a byte changed in one machine's ROM makes exactly that path differ.
    .bank 0

counter     equ $FF90
dma_hram    equ $FF80

    .org $0040
    jp vblank
    .org $0048
    jp stat
    .org $0050
    jp timer

    .org $0100
    nop
    jp start

    .org $0143
    .db $80                     ; colour features
    .org $0147
    .db $1A                     ; MBC5 with RAM
    .org $0149
    .db $03                     ; four banks of it

    .org $0150
start:
    di
    ld sp, $DFF0
    ld hl, dma_routine          ; the OAM DMA runs from HRAM
    ld c, low(dma_hram)
    ld b, dma_routine_end - dma_routine
.copy:
    ld a, [hl+]
    ldh [c], a
    inc c
    dec b
    jr nz, .copy
    xor a
    ldh [counter], a
    ld a, $0A
    ld [$0000], a               ; cartridge RAM on
    ld a, 40
    ldh [$4A], a                ; WY
    ld a, 87
    ldh [$4B], a                ; WX
    ld a, 64
    ldh [$45], a                ; LYC
    ld a, $40
    ldh [$41], a                ; STAT: the LY=LYC interrupt
    xor a
    ldh [$06], a                ; TMA
    ld a, $05
    ldh [$07], a                ; TAC: on, 262,144 Hz
    ld a, $80
    ldh [$26], a                ; sound on
    ld a, $77
    ldh [$24], a
    ld a, $FF
    ldh [$25], a
    ld a, $80
    ldh [$11], a
    ld a, $F3
    ldh [$12], a
    ld a, $87
    ldh [$14], a                ; channel 1 plays, its volume falling
    ld a, $F7
    ldh [$40], a                ; LCD, window at 9C00, tiles at 8000, 8x16 sprites
    ld a, $07
    ldh [$FF], a                ; VBlank, STAT, timer
    xor a
    ldh [$0F], a
    ei

main:
    ldh a, [counter]
    inc a
    ldh [counter], a
    ld b, a
    ld l, a

    ld a, 3
    ldh [$70], a
    ld h, $D0                   ; work RAM bank 3
    ld [hl], $A1
    inc hl
    ld [hl], b
    ld a, 7
    ldh [$70], a
    ld l, b
    ld h, $F3                   ; its echo: D300 in bank 7
    ld [hl], $A2
    inc hl
    ld [hl], b
    ld l, b
    ld h, $C2                   ; bank 0
    ld [hl], $A3
    inc hl
    ld [hl], b

    ld a, 1
    ldh [$4F], a
    ld l, b
    ld h, $81                   ; VRAM bank 1 (refused while drawing)
    ld [hl], $A4
    inc hl
    ld [hl], b
    xor a
    ldh [$4F], a
    ld l, b
    ld h, $80                   ; VRAM bank 0: the tiles
    ld [hl], $A5
    inc hl
    ld [hl], b

    ld a, 2
    ld [$4000], a
    ld l, b
    ld h, $A3                   ; cartridge RAM bank 2
    ld [hl], $A6
    inc hl
    ld [hl], b
    xor a
    ld [$4000], a
    ld l, b
    ld h, $BF                   ; bank 0
    ld [hl], $A7
    inc hl
    ld [hl], b

    ld a, b
    and $7F
    ld l, a
    ld h, $FE                   ; OAM (refused while the LCD reads it)
    ld [hl], $A8
    ld hl, $FFC0                ; HRAM
    ld [hl], $A9
    inc hl
    ld [hl], b

    call pusher
    call dma_hram               ; OAM DMA from page 3F

    ld a, $3E                   ; general HDMA: two blocks from 3E00
    ldh [$51], a
    xor a
    ldh [$52], a
    ld a, $08
    ldh [$53], a
    ld a, b
    and $F0
    ldh [$54], a
    ld a, $01
    ldh [$55], a
    ld a, $3D                   ; HBlank HDMA: four blocks from 3D00
    ldh [$51], a
    xor a
    ldh [$52], a
    ld a, $10
    ldh [$53], a
    xor a
    ldh [$54], a
    ld a, $83
    ldh [$55], a

    ld a, $80                   ; palettes
    ldh [$68], a
    ld a, b
    ldh [$69], a
    ldh [$69], a
    ld a, $80
    ldh [$6A], a
    ld a, b
    ldh [$6B], a
    ldh [$30], a                ; wave RAM

    halt
    nop
    jp main

pusher:
    push bc
    push de
    pop de
    pop bc
    ret

vblank:
    push af
    push hl
    ld hl, $C0F0
    inc [hl]
    pop hl
    pop af
    reti

stat:
    push af
    ldh a, [$42]
    inc a
    ldh [$42], a                ; SCY, a raster change
    pop af
    reti

timer:
    push af
    pop af
    reti

dma_routine:
    ld a, $3F
    ldh [$46], a
    ld a, 40
.wait:
    dec a
    jr nz, .wait
    ret
dma_routine_end:

    .org $3D00                  ; the HBlank HDMA's blocks
    .db $11, $22, $33, $44, $55, $66, $77, $88, $99, $AA, $BB, $CC, $DD, $EE, $F0, $0F
    .db $01, $02, $03, $04, $05, $06, $07, $08, $09, $0A, $0B, $0C, $0D, $0E, $0F, $10
    .db $81, $42, $24, $18, $18, $24, $42, $81, $FF, $00, $FF, $00, $F0, $F0, $0F, $0F
    .db $3C, $42, $81, $81, $81, $81, $42, $3C, $00, $18, $3C, $7E, $7E, $3C, $18, $00

    .org $3E00                  ; the general HDMA's blocks
    .db $FF, $FF, $81, $81, $BD, $BD, $A5, $A5, $A5, $A5, $BD, $BD, $81, $81, $FF, $FF
    .db $55, $AA, $55, $AA, $55, $AA, $55, $AA, $55, $AA, $55, $AA, $55, $AA, $55, $AA

    .org $3F00                  ; the OAM DMA's page: ten sprites over lines 24-55
    .db 40, 16, 0, $00
    .db 40, 30, 2, $20
    .db 44, 44, 4, $40
    .db 48, 58, 6, $01
    .db 52, 72, 8, $12
    .db 56, 86, 10, $83
    .db 60, 100, 12, $04
    .db 64, 114, 14, $25
    .db 68, 128, 0, $06
    .db 71, 142, 2, $07
