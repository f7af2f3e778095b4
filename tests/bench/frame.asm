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
    .include "bench_common.inc"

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
