; The frame of a game, as a benchmark: background, window and ten sprites on
; the same lines, all four sound channels playing, a timer-driven sound tick,
; a raster split on LY=LYC, a VBlank handler that runs an OAM DMA and writes a
; few registers, and a main loop that does a little work and halts until the
; next VBlank. On a CGB it runs in double speed with colour attributes and
; palettes; on a DMG the same code runs without them.
;
; It checks itself as it goes and reports through the signature at A000
; (romcheck's verdict): one LY=LYC interrupt on the right line before each
; VBlank, one VBlank for each frame's work, and after FRAMES frames (one
; emulated minute) a count of sound ticks in range; then Passed. A broken
; check reports Failed with what broke.
    .bank 0

FRAMES      equ 3600
LYC_LINE    equ 64
SPRITE_Y    equ 56              ; 8x16 sprites over lines 40-55
TIMER_MOD   equ 188             ; 4096 Hz / 68: about 60 ticks a second (120 in double speed)
MIN_TICKS   equ 3000            ; in FRAMES frames, at normal speed

shadow_oam  equ $C000           ; 40 entries, page-aligned for the DMA
records     equ $C100           ; 16 records of 4 bytes: y, x, dy, dx
dma_hram    equ $FF80

is_cgb      equ $FF90
vblank_cnt  equ $FF92
main_cnt    equ $FF93
stat_cnt    equ $FF94
frame_lo    equ $FF95
frame_hi    equ $FF96
tick_lo     equ $FF97
tick_hi     equ $FF98
scroll      equ $FF99
fault       equ $FF9A           ; 0, or the number of a failed check
note        equ $FF9B
joypad      equ $FF9C

FAULT_LINE  equ 1
FAULT_FRAME equ 2
FAULT_STAT  equ 3
FAULT_TICKS equ 4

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
    .db $80                     ; colour features when there are any

    .org $0150
start:
    di
    ld sp, $E000
    cp $11                      ; A is $11 after the CGB's start-up
    ld a, 0
    jr nz, .dmg
    inc a
.dmg:
    ld hl, $FF90                ; clear the variables
    ld b, $10
.clear:
    ld [hl], 0
    inc hl
    dec b
    jr nz, .clear
    ldh [is_cgb], a
    ldh a, [is_cgb]
    and a
    jr z, .normal_speed
    ld a, $30
    ldh [$00], a
    ld a, 1
    ldh [$4D], a                ; arm the speed switch
    stop
.normal_speed:
    ld a, $0A
    ld [$0000], a               ; cartridge RAM on
    ld a, $80
    ld hl, running_text
    call report
    call lcd_off
    call load_tiles
    call load_maps
    call load_palettes
    call load_sprites
    call load_dma_routine
    call start_sound

    ld a, LYC_LINE
    ldh [$45], a
    ld a, $40                   ; STAT: LY=LYC only
    ldh [$41], a
    ld a, 128
    ldh [$4A], a                ; WY: the window is the bottom 16 lines
    ld a, 7
    ldh [$4B], a
    ld a, TIMER_MOD
    ldh [$06], a
    ldh [$05], a
    ld a, $04                   ; timer on, 4096 Hz
    ldh [$07], a
    xor a
    ldh [$0F], a
    ld a, $07                   ; VBlank, STAT, timer
    ldh [$FF], a
    ld a, $F7                   ; LCD, window map 9C00, window, tiles 8000, 8x16 sprites, sprites, background
    ldh [$40], a
    ei

main:
    ldh a, [vblank_cnt]
    ldh [main_cnt], a
    call read_joypad
    call move_sprites
    call update_records
.wait:
    halt
    ldh a, [main_cnt]
    ld b, a
    ldh a, [vblank_cnt]
    cp b
    jr z, .wait
    ; one VBlank since the frame's work began, and no check failed in a handler
    dec a
    cp b
    ld a, FAULT_FRAME
    jr nz, failed
    ldh a, [fault]
    and a
    jr nz, failed
    ; the end after FRAMES frames, with the sound tick's count in range
    ldh a, [frame_lo]
    cp low(FRAMES)
    jr nz, main
    ldh a, [frame_hi]
    cp high(FRAMES)
    jr nz, main
    ldh a, [tick_hi]
    cp high(MIN_TICKS)
    ld a, FAULT_TICKS
    jr c, failed
    xor a
    ld hl, passed_text
    call report
    jr stopped

; A holds the failed check's number.
failed:
    ld hl, fault_texts
    add a, a
    add a, l
    ld l, a
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, 1
    call report
; Nothing can wake a HALT with IE clear.
stopped:
    di
    xor a
    ldh [$FF], a
.halt:
    halt
    jr .halt

; The signature at A000 with status A and the text at HL.
report:
    ld de, $A000
    ld [de], a
    inc de
    ld a, $DE
    ld [de], a
    inc de
    ld a, $B0
    ld [de], a
    inc de
    ld a, $61
    ld [de], a
    inc de
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    and a
    jr nz, .copy
    ret

lcd_off:
    ldh a, [$44]
    cp 144
    jr nz, lcd_off
    xor a
    ldh [$40], a
    ret

; Sixteen tiles of stripes at 8000, and a box over tiles 16-17 for the
; sprites.
load_tiles:
    ld hl, $8000
.byte:
    ld a, l
    rrca
    and $07                     ; row
    ld b, a
    ld a, l
    swap a
    and $0F                     ; tile
    add a, b
    and $07
    inc a
    ld b, a
    ld a, l
    and $01
    ld a, $F0                   ; low plane
    jr z, .rotate
    ld a, $CC                   ; high plane
.rotate:
    rlca
    dec b
    jr nz, .rotate
    ld [hl+], a
    ld a, h
    cp $81
    jr nz, .byte
    ld b, 16
.box:
    ld a, $FF
    ld [hl+], a
    ld a, b
    cp 16
    jr z, .edge
    cp 1
    jr z, .edge
    ld a, $81
    jr .high
.edge:
    ld a, $FF
.high:
    ld [hl+], a
    dec b
    jr nz, .box
    ret

; Background map at 9800 and window map at 9C00; on a CGB their attributes
; in bank 1: palettes, flips, and background priority over sprites here and
; there.
load_maps:
    ld hl, $9800
.background:
    ld a, l
    swap a
    xor l
    and $0F
    ld [hl+], a
    ld a, h
    cp $9C
    jr nz, .background
.window:
    ld a, l
    and $01
    or $10                      ; the box tiles
    ld [hl+], a
    ld a, h
    cp $A0
    jr nz, .window
    ldh a, [is_cgb]
    and a
    ret z
    ld a, 1
    ldh [$4F], a
    ld hl, $9800
.attributes:
    ld a, l
    rrca
    rrca
    and $07                     ; palette
    ld b, a
    ld a, l
    and $60                     ; x and y flips
    or b
    ld b, a
    ld a, l
    and $88
    cp $88
    ld a, b
    jr nz, .no_priority
    or $80
.no_priority:
    ld [hl+], a
    ld a, h
    cp $A0
    jr nz, .attributes
    xor a
    ldh [$4F], a
    ret

load_palettes:
    ldh a, [is_cgb]
    and a
    jr nz, .cgb
    ld a, $E4
    ldh [$47], a
    ld a, $D2
    ldh [$48], a
    ld a, $1B
    ldh [$49], a
    ret
.cgb:
    ld a, $80
    ldh [$68], a
    ldh [$6A], a
    ld b, 64
    ld a, $13
.colour:
    ldh [$69], a
    ldh [$6B], a
    add a, $2F
    dec b
    jr nz, .colour
    ret

; Ten 8x16 sprites side by side on the same lines; the other thirty hidden.
load_sprites:
    ld hl, shadow_oam
    ld b, 10
    ld c, 12
.shown:
    ld a, SPRITE_Y
    ld [hl+], a
    ld a, c
    ld [hl+], a
    add a, 15
    ld c, a
    ld a, 16
    ld [hl+], a
    ld a, b
    and $07                     ; CGB palette
    bit 0, b
    jr z, .front
    or $80                      ; behind the background's colours 1-3
.front:
    ld [hl+], a
    dec b
    jr nz, .shown
    ld b, 30 * 4
    xor a
.hidden:
    ld [hl+], a
    dec b
    jr nz, .hidden
    ld hl, records
    ld b, 16
.record:
    ld a, b
    ld [hl+], a
    add a, a
    ld [hl+], a
    ld a, 1
    ld [hl+], a
    ld a, b
    and $03
    inc a
    ld [hl+], a
    dec b
    jr nz, .record
    ret

load_dma_routine:
    ld hl, dma_routine
    ld de, dma_hram
    ld b, dma_routine_end - dma_routine
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    ret

; Runs from high RAM while the transfer holds the bus.
dma_routine:
    ldh [$46], a
    ld a, 40
.wait:
    dec a
    jr nz, .wait
    ret
dma_routine_end:

start_sound:
    ld a, $80
    ldh [$26], a
    ld a, $77
    ldh [$24], a
    ld a, $FF
    ldh [$25], a
    xor a
    ldh [$10], a                ; channel 1: no sweep
    ld a, $80
    ldh [$11], a
    ld a, $F0
    ldh [$12], a
    ld a, $40
    ldh [$13], a
    ld a, $87
    ldh [$14], a
    ld a, $40                   ; channel 2
    ldh [$16], a
    ld a, $A0
    ldh [$17], a
    ld a, $90
    ldh [$18], a
    ld a, $86
    ldh [$19], a
    call load_wave              ; channel 3
    ld a, $F2                   ; channel 4
    ldh [$21], a
    ld a, $35
    ldh [$22], a
    ld a, $80
    ldh [$23], a
    ret

; A new wave pattern, as a sound driver loads one: the channel is stopped
; first and the pattern written once NR52 shows it off.
load_wave:
    xor a
    ldh [$1A], a
.wait_off:
    ldh a, [$26]
    and $04
    jr nz, .wait_off
    ld hl, $FF30
    ldh a, [note]
    ld b, a
.byte:
    ld a, l
    swap a
    add a, b
    ld [hl+], a
    ld a, l
    cp $40
    jr nz, .byte
    ld a, $80
    ldh [$1A], a
    ld a, $20
    ldh [$1C], a
    ld a, $C0
    ldh [$1D], a
    ld a, $86
    ldh [$1E], a
    ret

read_joypad:
    ld a, $20
    ldh [$00], a
    ldh a, [$00]
    ldh a, [$00]
    and $0F
    swap a
    ld b, a
    ld a, $10
    ldh [$00], a
    ldh a, [$00]
    ldh a, [$00]
    ldh a, [$00]
    and $0F
    or b
    cpl
    ldh [joypad], a
    ld a, $30
    ldh [$00], a
    ret

; The ten sprites drift right at speeds 1 to 2.
move_sprites:
    ld hl, shadow_oam + 1
    ld b, 10
.next:
    ld a, b
    and $01
    inc a
    add a, [hl]
    cp 168
    jr c, .on_screen
    sub 168
.on_screen:
    ld [hl], a
    ld a, l
    add a, 4
    ld l, a
    dec b
    jr nz, .next
    ret

; Records moved and kept inside the screen.
update_records:
    ld hl, records
    ld c, 16
.next:
    ld a, [hl+]                 ; y
    ld b, a
    ld a, [hl+]                 ; x
    ld d, a
    ld a, [hl+]                 ; dy
    add a, b
    cp 144
    jr c, .y_ok
    xor a
.y_ok:
    ld b, a
    ld a, [hl-]                 ; dx
    add a, d
    cp 160
    jr c, .x_ok
    sub 160
.x_ok:
    dec hl
    dec hl
    ld [hl], b
    inc hl
    ld [hl+], a
    inc hl
    inc hl
    dec c
    jr nz, .next
    ret

vblank:
    push af
    push bc
    ld a, high(shadow_oam)
    call dma_hram
    ldh a, [scroll]
    inc a
    ldh [scroll], a
    ldh [$42], a                ; SCY
    xor a
    ldh [$43], a                ; SCX back for the top part
    ldh a, [is_cgb]
    and a
    jr z, .counters
    ld a, $82                   ; one background colour changes each frame
    ldh [$68], a
    ldh a, [scroll]
    ldh [$69], a
.counters:
    ldh a, [vblank_cnt]         ; every frame's LY=LYC interrupt came before its VBlank
    inc a
    ldh [vblank_cnt], a
    ld b, a
    ldh a, [stat_cnt]
    cp b
    jr z, .stat_ok
    ld a, FAULT_STAT
    ldh [fault], a
.stat_ok:
    ldh a, [frame_lo]
    add a, 1
    ldh [frame_lo], a
    ldh a, [frame_hi]
    adc a, 0
    ldh [frame_hi], a
    pop bc
    pop af
    reti

; The split: the lower part scrolls the other way.
stat:
    push af
    ldh a, [$44]
    cp LYC_LINE
    jr z, .line_ok
    ld a, FAULT_LINE
    ldh [fault], a
.line_ok:
    ldh a, [scroll]
    cpl
    ldh [$43], a
    ldh a, [stat_cnt]
    inc a
    ldh [stat_cnt], a
    pop af
    reti

; The sound tick: a new note on channel 1 every tick, channel 2 retriggered
; every 8th, a new wave every 64th. The raster split may interrupt it.
timer:
    ei
    push af
    push bc
    push hl
    ldh a, [tick_lo]
    add a, 1
    ldh [tick_lo], a
    ldh a, [tick_hi]
    adc a, 0
    ldh [tick_hi], a
    ldh a, [note]
    inc a
    ldh [note], a
    and $0F
    ld hl, notes
    add a, l
    ld l, a
    ld a, [hl]
    ldh [$13], a
    ld a, $07
    ldh [$14], a
    ldh a, [note]
    and $07
    jr nz, .no_retrigger
    ld a, $86
    ldh [$19], a
.no_retrigger:
    ldh a, [note]
    and $3F
    call z, load_wave
    pop hl
    pop bc
    pop af
    reti

running_text:
    .asciz "frame benchmark running"
passed_text:
    .asciz "Passed"
line_text:
    .asciz "Failed: the LY=LYC interrupt came on another line"
frame_text:
    .asciz "Failed: the work of a frame spanned two VBlanks"
stat_text:
    .asciz "Failed: a frame had no LY=LYC interrupt or two"
ticks_text:
    .asciz "Failed: too few sound ticks"

    .org $0800
notes:
    .db $0A, $2C, $4E, $6B, $83, $9D, $B2, $C4, $D6, $E5, $F0, $D6, $B2, $83, $4E, $2C
fault_texts:
    .dw 0, line_text, frame_text, stat_text, ticks_text
