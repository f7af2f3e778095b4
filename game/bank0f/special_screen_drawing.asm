; The arena's background and the large foe drawn into it. The foe is made of
; background tiles: its upper picture (ten poses, 16 x 10 tiles) and its
; lower body (six frames, 8 x 7 tiles) are composed in a background-map
; image in WRAM bank 3 from the picture data in WRAM bank 6, and copied into
; the BG map at 9800 by copy groups (at once with the LCD off, at the next
; VBlank with it on). Symmetric poses and the mirrored frames are stored as
; one half or one side only and mirrored while drawing: rows reversed, the
; horizontal-flip bit toggled in the attributes. Rows pass through the bounce
; buffer in bank 0, which is mapped whichever bank D000 shows.
    .include "shared_names.inc"
    .bank $0F

; Rebuilds the mode's whole display after a menu has closed (LCD off).
; A pending pose request is left to the state machine; a pending lower-body
; request is drawn here and cleared.
    .org $704D
func_0f_704d:
    call func_0f_70b4
    ld hl, giant_pose
    call func_0f_712a
    .assert $ == $7056
.display_finish:
    ld hl, giant_cycle_frame
    res 7, [hl]
    call func_0f_722f
    xor a
    ldh [$70], a
    ld a, 2
    call func_02ea          ; display preset 2, LCD on
    ld a, [giant_floor_line]
    ld [display_regs_next + 11], a  ; the split set's LYC
    ld a, 6
    ldh [lcd_effect_mode_next], a
    ret
    .assert $ == $7071

; The empty arena: blank maps (tile 0, attribute 0D), a blank image, the
; foe's tiles and picture data, and the floor rows in the bottom band.
    .org $70B4
func_0f_70b4:
    ld a, $8D
    call func_04e7
    xor a
    ldh [$4F], a
    ld hl, $9800
    ld bc, $0400
    call func_0451
    ld hl, $9F20
    ld b, $A0
    call func_044b
    ld a, 1
    ldh [$4F], a
    ld hl, $9800
    ld bc, $0400
    ld a, $0D
    call func_0452
    ld hl, $9F20
    ld b, $A0
    ld a, $0D
    call func_044c
    ld a, 3
    ldh [$70], a
    ld hl, giant_bg_image
    ld bc, $02C0
    call func_0451
    ld hl, giant_bg_image + $400
    ld bc, $02C0
    ld a, $0D
    call func_0452
    ld a, $96
    call func_0602          ; tiles and picture data
    ld a, $30
    jp func_05b6            ; the floor rows
    .assert $ == $7108

; The upper picture for the pose at [hl].
    .org $712A
func_0f_712a:
    ld a, [hl]
    cp 6
    jp c, func_0f_71cf
    jp func_0f_71fb
    .assert $ == $7133

; A symmetric pose (a = 0-5): its left half, then the half mirrored.
    .org $71CF
func_0f_71cf:
    call func_0f_736a
    push bc
    ld hl, giant_picture_data
    add hl, bc
    ld b, $50
    call func_0f_7297
    ld hl, giant_bg_image + 2
    ld c, $00
    call func_0f_72a5
    pop bc
    ld hl, giant_picture_data + $400
    add hl, bc
    ld b, $50
    call func_0f_7297
    ld hl, giant_bg_image + $400 + 2
    ld c, $20
    call func_0f_72a5
    ld a, $2E
    jp func_05b6
    .assert $ == $71FB

; A picture stored whole: poses 6-8, pose 9 being 8 mirrored. The index is
; not checked from below: a pose under 6 wraps past 2 and draws picture 2.
func_0f_71fb:
    ld a, [giant_pose]
    sub 6
    cp 3
    jr c, .index
    ld a, 2
.index:
    add a
    call func_0f_736a
    push bc
    ld hl, giant_picture_data + $1E0
    add hl, bc
    ld b, $A0
    call func_0f_7297
    ld hl, giant_bg_image + 2
    call func_0f_72d1
    pop bc
    ld hl, giant_picture_data + $5E0
    add hl, bc
    ld b, $A0
    call func_0f_7297
    ld hl, giant_bg_image + $400 + 2
    call func_0f_72dc
    ld a, $2E
    jp func_05b6
    .assert $ == $722F

; The lower body for giant_cycle_frame (bit 7 already clear). Frames 3-5
; are 0-2 mirrored; the column comes from the frame itself.
func_0f_722f:
    ld a, 3
    ldh [$70], a
    ld hl, giant_bg_image + $140
    ld b, $E0
    call func_044b
    ld hl, giant_bg_image + $400 + $140
    ld b, $E0
    ld a, $0D
    call func_044c
    ld a, [giant_cycle_frame]
    cp 3
    jr c, .stored
    sub 3
.stored:
    swap a
    add a
    add a
    ld c, a
    ld b, 0
    push bc
    ld a, [giant_cycle_frame]
    ld c, a
    ld b, 0
    ld hl, giant_lower_columns
    add hl, bc
    ld a, [hl]
    ldh [hram_temp + 1], a
    pop bc
    push bc
    ld hl, giant_picture_data + $800
    add hl, bc
    ld b, $40
    call func_0f_7297
    ldh a, [hram_temp + 1]
    add $40
    ld l, a
    ld h, (giant_bg_image + $140) >> 8
    call func_0f_731a
    pop bc
    ld hl, giant_picture_data + $B00
    add hl, bc
    ld b, $40
    call func_0f_7297
    ldh a, [hram_temp + 1]
    add $40
    ld l, a
    ld h, (giant_bg_image + $400 + $140) >> 8
    call func_0f_7325
    ld a, $2F
    jp func_05b6
    .assert $ == $7291

; The lower body's column by frame; 3-5 mirror 0-2 about the line between
; columns 9 and 10.
giant_lower_columns:
    .db $07, $05, $04, $05, $07, $08
    .assert $ == $7297

; b bytes from [hl] of WRAM bank 6 into the bounce buffer. Only e moves, so
; d is still the buffer's page afterwards.
func_0f_7297:
    ld a, 6
    ldh [$70], a
    ld de, wram_bounce_buffer
.byte:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .byte
    ret
    .assert $ == $72A5

; Ten rows of a symmetric half from the buffer to the image at hl: each row
; as it is, then reversed and XORed with c (the attribute rows toggle their
; flip bit there).
func_0f_72a5:
    ld a, 3
    ldh [$70], a
    ld de, wram_bounce_buffer
.row:
    ld b, 8
.left:
    ld a, [de]
    ld [hl+], a
    inc e
    dec b
    jr nz, .left
    ld b, 8
.right:
    dec e
    ld a, [de]
    xor c
    ld [hl+], a
    dec b
    jr nz, .right
    push bc
    ld bc, $0010
    add hl, bc
    pop bc
    ld a, e
    add 8
    ld e, a
    cp $90
    jr nz, .row
    ret
    .assert $ <= $72D1

    .org $72D1
; A whole picture's tile rows (c = 0) and attribute rows (c = 20) into the
; image at hl, mirrored from pose 9 on.
func_0f_72d1:
    ld c, $00
    ld a, [giant_pose]
    cp 9
    jr nc, func_0f_72dc.mirrored
    jr func_0f_72dc.plain
    .assert $ == $72DC
func_0f_72dc:
    ld c, $20
    ld a, [giant_pose]
    cp 9
    jr c, .plain
    .assert $ == $72E5
; Each 16-byte row read backward. D is the buffer's page, left there by the
; copy into the buffer.
.mirrored:
    ld a, 3
    ldh [$70], a
    ld e, (wram_bounce_buffer + $0F) & $FF
.mirror_row:
    ld b, $10
.mirror_byte:
    ld a, [de]
    xor c
    ld [hl+], a
    dec e
    dec b
    jr nz, .mirror_byte
    ld a, e
    add $20
    ld e, a
    push bc
    ld c, $10
    add hl, bc
    pop bc
    cp (wram_bounce_buffer + $AF) & $FF
    jr nz, .mirror_row
    ret
    .assert $ == $7302
.plain:
    ld a, 3
    ldh [$70], a
    ld de, wram_bounce_buffer
.plain_row:
    ld b, $10
.plain_byte:
    ld a, [de]
    inc e
    ld [hl+], a
    dec b
    jr nz, .plain_byte
    ld c, $10
    add hl, bc
    ld a, e
    cp (wram_bounce_buffer + $A0) & $FF
    jr nz, .plain_row
    ret
    .assert $ == $731A

; The lower body's tile rows (c = 0) and attribute rows (c = 20) into the
; image at hl, mirrored for frames 3 on: seven rows of 8, image stride 32.
func_0f_731a:
    ld c, $00
    ld a, [giant_cycle_frame]
    cp 3
    jr nc, func_0f_7325.mirrored
    jr func_0f_7325.plain
    .assert $ == $7325
func_0f_7325:
    ld c, $20
    ld a, [giant_cycle_frame]
    cp 3
    jr c, .plain
    .assert $ == $732E
.mirrored:
    ld a, 3
    ldh [$70], a
    ld de, wram_bounce_buffer + 7
.mirror_row:
    ld b, 8
.mirror_byte:
    ld a, [de]
    xor c
    ld [hl+], a
    dec e
    dec b
    jr nz, .mirror_byte
    ld a, e
    add $10
    ld e, a
    push bc
    ld c, $18
    add hl, bc
    pop bc
    cp (wram_bounce_buffer + $3F) & $FF
    jr nz, .mirror_row
    ret
    .assert $ <= $734F

    .org $734F
.plain:
    ld a, 3
    ldh [$70], a
    ld de, wram_bounce_buffer
.plain_row:
    ld b, 8
.plain_byte:
    ld a, [de]
    inc e
    ld [hl+], a
    dec b
    jr nz, .plain_byte
    ld c, $18
    add hl, bc
    ld a, e
    cp (wram_bounce_buffer + $38) & $FF
    jr nz, .plain_row
    ret
    .assert $ <= $736A

; bc = a x 50 (exact for a up to 51): 5a with its nibbles swapped.
    .org $736A
func_0f_736a:
    ld b, a
    add a
    add a
    add b
    swap a
    ld b, a
    and $F0
    ld c, a
    ld a, b
    and $0F
    ld b, a
    ret
    .assert $ == $7379

; The bank's fill up to the next routine; nothing reads it.
    .org $7379
    .ds $7400 - $7379, $0F
