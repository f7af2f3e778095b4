; The LY = LYC interrupt: per-line scrolling from raster_table (C300) in
; modes 0 and 1, split screens in modes 2 and above. The VBlank handler picks
; the mode for the frame and the first line; LYC = C7 matches no line, so
; writing it ends the frame's interrupts.
    .include "shared_names.inc"
    .bank 0

    .org $0B22
func_0b22:
    ldh a, [lcd_effect_mode]
    cp 2
    jr nc, .split
    ; Every line: keep this path short, only AF and HL are saved.
    ld h, high(raster_table)
    and a
    ldh a, [$44]
    ld l, a
    ld a, [hl]
    jr nz, .scy
    ldh [$43], a
    jr .next_line
.scy:
    ldh [$42], a
.next_line:
    ld a, l
    inc a
    cp $90
    jr nc, .line_done       ; line 143 was the last one
    ldh [$45], a
.line_done:
    pop hl
    pop af
    reti

.split:
    push bc
    ldh a, [stat_split_phase]
    and a
    jr nz, .later
    ; First split; the new set applies from the next line.
    call .hblank
    ld hl, display_regs_split
    call .scroll_set
    ld a, [hl+]
    ldh [$4A], a
    ld a, [hl+]
    ldh [$4B], a
    ld a, [hl]
    ldh [$45], a
    ldh a, [lcd_effect_mode]
    cp 2
    jr nz, .phase1
    xor a                   ; mode 2 goes on per line from the split down
    ldh [lcd_effect_mode], a
.phase1:
    ld a, 1
    ldh [stat_split_phase], a
    jr .exit

.later:
    ldh a, [lcd_effect_mode]
    cp 7
    jr nc, .end_frame
    rst $00
    .dw .end_frame, .end_frame, .end_frame, .mode3, .mode4, .mode5, .mode6

.mode3:
    call .hblank
    ld a, $A7               ; window on, 8x16 objects
    ldh [$40], a
    jr .end_frame

.mode5:
    call .hblank
    xor a
    ldh [$43], a
    ld a, $87               ; window off
    ldh [$40], a
    ldh a, [stat_split_phase]
    cp 1
    jr nz, .mode5_menu
    ld a, [menu_variant]    ; one more split at line 87
    and a
    jr z, .mode5_phase2
    ld a, $87
    ldh [$45], a
.mode5_phase2:
    ld a, 2
    ldh [stat_split_phase], a
    jr .exit
.mode5_menu:
    ld a, $80
    ldh [$42], a
.mode4:
    ld a, $C7               ; window off the screen
    ldh [$4A], a
    ldh [$4B], a
    jr .end_frame

.mode6:
    call .hblank
    ld hl, display_regs_split2
    call .scroll_set

.end_frame:
    ld a, $C7
    ldh [$45], a
.exit:
    pop bc
    pop hl
    pop af
    reti

; Split changes wait for HBlank of the line, so that they land between two
; lines.
.hblank:
    ldh a, [$41]
    and 3
    jr nz, .hblank
    ret

; LCDC, SCY, SCX from HL on.
.scroll_set:
    ld a, [hl+]
    ldh [$40], a
    ld a, [hl+]
    ldh [$42], a
    ld a, [hl+]
    ldh [$43], a
    ret
    .assert $ <= $0BD8, "STAT handler overruns the column table"
