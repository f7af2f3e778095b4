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
