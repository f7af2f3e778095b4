; Many short handlers a frame, as games wake for them: a STAT handler on
; every line (a raster wave through SCX from a table), a timer handler that
; feeds a sound channel, and a VBlank handler that starts the OAM DMA and
; leaves a job for the main loop, which halts between them and runs the job
; when it finds one. On a CGB it runs in double speed with colour
; attributes; on a DMG the same code runs without them.
;
; It checks itself and reports through the signature at A000 (romcheck's
; verdict): 144 STAT visits in every frame, one job for each VBlank, and
; after FRAMES frames (one emulated minute) a count of timer visits in
; range; then Passed. A broken check reports Failed with what broke.
    .bank 0

FRAMES      equ 3600
SPRITE_Y    equ 56
TIMER_MOD   equ 240             ; 4096 Hz / 16: 256 visits a second (512 in double speed)
MIN_TICKS   equ 15000           ; in FRAMES frames, at normal speed

shadow_oam  equ $C000
records     equ $C100
dma_hram    equ $FF80

is_cgb      equ $FF90
vblank_cnt  equ $FF92
job_cnt     equ $FF93
line_cnt    equ $FF94
frame_lo    equ $FF95
frame_hi    equ $FF96
tick_lo     equ $FF97
tick_hi     equ $FF98
scroll      equ $FF99
fault       equ $FF9A
note        equ $FF9B
armed       equ $FF9C
job         equ $FF9D

FAULT_LINES equ 1
FAULT_JOBS  equ 2
FAULT_TICKS equ 3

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
    .db $80

    .org $0150
start:
    di
    ld sp, $E000
    cp $11
    ld a, 0
    jr nz, .dmg
    inc a
.dmg:
    ld hl, $FF90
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
    ldh [$4D], a
    stop
.normal_speed:
    ld a, $0A
    ld [$0000], a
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

    ld a, $08                   ; STAT: HBlank, every line
    ldh [$41], a
    ld a, 128
    ldh [$4A], a
    ld a, 7
    ldh [$4B], a
    ld a, TIMER_MOD
    ldh [$06], a
    ldh [$05], a
    ld a, $04
    ldh [$07], a
    xor a
    ldh [$0F], a
    ld a, $07                   ; VBlank, STAT, timer
    ldh [$FF], a
    ld a, $F7
    ldh [$40], a
    ei

; Halt until a handler leaves a job; one job for each VBlank.
main:
    halt
    ldh a, [job]
    and a
    jr z, main
    xor a
    ldh [job], a
    ldh a, [job_cnt]
    inc a
    ldh [job_cnt], a
    ld b, a
    ldh a, [vblank_cnt]
    cp b
    ld a, FAULT_JOBS
    jr nz, failed
    call update_records
    call move_sprites
    ldh a, [fault]
    and a
    jr nz, failed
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
    .include "bench_common.inc"

start_sound:
    ld a, $80
    ldh [$26], a
    ld a, $77
    ldh [$24], a
    ld a, $FF
    ldh [$25], a
    xor a
    ldh [$10], a
    ld a, $80
    ldh [$11], a
    ld a, $F0
    ldh [$12], a
    ld a, $40
    ldh [$13], a
    ld a, $87
    ldh [$14], a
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
    ld a, [hl+]
    ld b, a
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    add a, b
    cp 144
    jr c, .y_ok
    xor a
.y_ok:
    ld b, a
    ld a, [hl-]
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

; The line count of the frame just drawn (the first frame after the LCD came
; on may be short), the OAM DMA, the scroll and a job for the loop. The last
; line's visit may still wait behind this one (a timer visit held it up past
; the line): it is then counted into the next frame.
vblank:
    push af
    ldh a, [armed]
    and a
    jr z, .arm
    ldh a, [line_cnt]
    sub 144
    ldh [line_cnt], a
    jr z, .lines_ok
    inc a
    jr nz, .lines_bad
    ldh a, [$0F]
    bit 1, a
    jr nz, .lines_ok
.lines_bad:
    ld a, FAULT_LINES
    ldh [fault], a
    jr .lines_ok
.arm:
    ld a, 1
    ldh [armed], a
    xor a
    ldh [line_cnt], a
.lines_ok:
    ld a, high(shadow_oam)
    call dma_hram
    ldh a, [scroll]
    inc a
    ldh [scroll], a
    ldh [$42], a
    ldh a, [vblank_cnt]
    inc a
    ldh [vblank_cnt], a
    ld a, 1
    ldh [job], a
    ldh a, [frame_lo]
    add a, 1
    ldh [frame_lo], a
    ldh a, [frame_hi]
    adc a, 0
    ldh [frame_hi], a
    pop af
    reti

; Each line's HBlank: the next line's SCX from a table by LY and the scroll.
stat:
    push af
    push hl
    ldh a, [line_cnt]
    inc a
    ldh [line_cnt], a
    ldh a, [scroll]
    ld l, a
    ldh a, [$44]
    add a, l
    and $1F
    ld l, a
    ld h, high(wave)
    ld a, [hl]
    ldh [$43], a
    pop hl
    pop af
    reti

; The sound tick: a new note on channel 1 every fourth visit.
timer:
    push af
    ldh a, [tick_lo]
    add a, 1
    ldh [tick_lo], a
    ldh a, [tick_hi]
    adc a, 0
    ldh [tick_hi], a
    ldh a, [tick_lo]
    and $03
    jr nz, .done
    push hl
    ldh a, [note]
    inc a
    ldh [note], a
    and $0F
    ld l, a
    ld h, high(notes)
    ld a, [hl]
    ldh [$13], a
    ld a, $07
    ldh [$14], a
    pop hl
.done:
    pop af
    reti

running_text:
    .asciz "handler benchmark running"
passed_text:
    .asciz "Passed"
lines_text:
    .asciz "Failed: a frame had other than 144 STAT visits"
jobs_text:
    .asciz "Failed: a VBlank's job was missed"
ticks_text:
    .asciz "Failed: too few timer visits"

    .org $0800
notes:
    .db $0A, $2C, $4E, $6B, $83, $9D, $B2, $C4, $D6, $E5, $F0, $D6, $B2, $83, $4E, $2C
fault_texts:
    .dw 0, lines_text, jobs_text, ticks_text

    .org $0900
wave:
    .db 0, 1, 2, 3, 4, 5, 6, 7, 7, 7, 6, 5, 4, 3, 2, 1
    .db 0, 0, 1, 1, 2, 2, 3, 3, 3, 3, 2, 2, 1, 1, 0, 0
