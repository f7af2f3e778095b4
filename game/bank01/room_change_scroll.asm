; Transition state 5, the room-change scroll: the view slides 4 pixels a
; frame from the old room into the new one while the new room's lines are
; copied into the BG map just beyond the view's edge, then the rest of a
; large room outside the view, a deferred area graphics list, and the end
; that moves room_bg_origin onto the new room and hands over to the arrival.
; The two step dispatchers have no translation: they run in the
; interpreter, and their steps run translated again.
    .include "shared_names.inc"
    .bank 1

    .org $432C
func_01_432c:
    .inside $432D
    ld a, [transition_states + 1]
    rst $00
    .dw func_01_4336        ; 0 set-up
    .dw vertical_scroll_steps
    .dw horizontal_scroll_steps

; The set-up waits for any palette fade (the dark-room fade of state 3).
func_01_4336:
    .inside $4338
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [map_group]
    and a
    .assert $ == $433F
    call z, func_01_47d6    ; a cross-fade in group 0
    ld a, [small_room_mode]
    swap a
    ld b, a
    ld a, [transition_direction]
    add a, a
    add a, a
    add a, b
    ld hl, scroll_setup_table
    rst $10
    ld a, [hl+]
    ld [transition_tile_pos], a     ; source line
    ld a, [hl+]
    ld [transition_tile_pos + 1], a ; destination line, from the origin
    ld a, [hl+]
    ld [transition_tile_aux], a     ; line step
    ld a, [hl]
    ld [transition_scroll_speed], a
    .assert $ == $4362
    call func_128c          ; camera snap, scroll registers
    xor a
    ld [transition_states + 2], a
    call func_24a7          ; no shake
    ld a, [transition_direction]
    and 1
    jr z, .vertical
    ld a, $14               ; 20 columns
    ld [transition_count], a
    ld a, 2
    ld [transition_states + 1], a
    ret
.vertical:
    ld a, $10               ; 16 rows
    ld [transition_count], a
    ld a, 1
    ld [transition_states + 1], a
    ret
    .assert $ == $4389

; By rooms (large, then small) and direction: first source line, first
; destination line from the origin, line step, scroll speed.
scroll_setup_table:
    .db $15, $FF, $FF, $FC
    .db $00, $1E, $01, $04
    .db $00, $16, $01, $04
    .db $1D, $FF, $FF, $FC
    .db $0F, $FF, $FF, $FC
    .db $00, $14, $01, $04
    .db $00, $10, $01, $04
    .db $13, $FF, $FF, $FC
    .assert $ == $43A9

; One scroll frame, carry set on the x axis, clear on the y axis: the play
; area's scroll register and the 16-bit camera move by the speed, and the
; controlled character drifts along with the direction of travel.
func_01_43a9:
    .inside $43AA, $43AB
    ld de, display_regs_next + 7    ; SCY of the play area
    .inside $43AE
    ld hl, camera_y
    jr nc, .axis
    ld de, display_regs_next + 8    ; SCX
    ld l, low(camera_x)
.axis:
    .inside $43B8
    ld a, [transition_scroll_speed]
    ld b, a
    ld a, [de]
    add a, b
    ld [de], a
    ld a, b
    rla
    sbc a, a                ; the speed's sign
    ld c, a
    ld a, b
    add a, [hl]
    ld [hl+], a
    ld a, c
    adc a, [hl]
    ld [hl], a
    .assert $ == $43C7
    call func_01_4742       ; the first character in state 0x0E?
    ret z
    ld a, [transition_direction]
    add a, a
    add a, a
    ld hl, scroll_drift_table
    rst $10
    ld a, [controlled_object_page]
    ld d, a
    ld e, player_object + obj_y_fraction
    ld b, 2                 ; y, then x
.word:
    ld a, [de]
    add a, [hl]
    ld [de], a
    inc e
    inc hl
    ld a, [de]
    adc a, [hl]
    ld [de], a
    inc e
    inc hl
    dec b
    jp nz, .word
    ret
    .assert $ == $43EB

; By direction, the y step and the x step in pixels and 256ths.
scroll_drift_table:
    .dw $FF80, $0000
    .dw $0000, $0060
    .dw $0080, $0000
    .dw $0000, $FFA0
    .assert $ == $43FB

; ---------------------------------------------------------------------------
    .org $44CB
; Sub-state 2, the horizontal scroll, by step.
horizontal_scroll_steps:
    ld a, [transition_states + 2]
    rst $00
    .dw func_01_44db
    .dw func_01_44f1
    .dw func_01_44f9
    .dw func_01_4517
    .dw func_01_452a
    .dw func_01_4538

; Step 0: the destination column in the BG map.
func_01_44db:
    ld a, [room_bg_origin + 1]
    rrca
    rrca
    rrca
    ld b, a
    ld a, [transition_tile_pos + 1]
    add a, b
    and $1F
    ld [transition_tile_pos + 1], a
    ld a, 1
    ld [transition_states + 2], a
    ret

; Step 1: the first column, before any scrolling.
func_01_44f1:
    ld a, 2
    ld [transition_states + 2], a
    .assert $ == $44F6
    jp func_01_4569         ; column copy

; Step 2: a scroll frame; a column at every eighth pixel while any are left.
func_01_44f9:
    scf
    .assert $ == $44FA
    call func_01_43a9
    ld a, [display_regs_next + 8]
    and 7
    ret nz
    ld a, [transition_count]
    and a
    .assert $ == $4507
    jr nz, func_01_4569
    ld hl, transition_states + 2
    inc [hl]                ; 3
    ld a, [camera_limits]   ; the columns beyond the screen
    rrca
    rrca
    rrca
    ld [transition_count], a
    ret
    .assert $ == $4517

; Step 3: the rest of a large room, a column a frame; then the deferred
; area graphics list, if any.
func_01_4517:
    ld a, [transition_count]
    and a
    .assert $ == $451B
    jr nz, func_01_4569
    ld hl, transition_states + 2
    inc [hl]                ; 4
    ld a, [room_gfx_sets]
    and a
    jp nz, func_3716        ; the list pointer
    inc [hl]                ; 5
    ret
    .assert $ == $452A

; Step 4: an entry of the list a frame; its last frame ends the scroll too.
func_01_452a:
    call func_376c
    ret c
    ld a, [room_gfx_sets]
    ld [loaded_gfx_sets], a
    xor a
    ld [room_gfx_sets], a
    .assert $ == $4538

; Step 5, the end: room_bg_origin x one room width on, then the arrival.
func_01_4538:
    call func_01_42f5       ; dark-room fade end
    .assert $ == $453B
    call func_01_4733       ; palette header refresh
    call func_197b
    xor a
    ld [transition_states + 1], a
    ld [transition_states + 2], a
    ld a, 2
    ld [transition_states], a
    ld a, [room_edge_limits]        ; width in tiles
    add a, a
    add a, a
    add a, a
    ld b, a
    ld a, [transition_direction]
    and 2
    jr z, .right
    ld a, b
    cpl
    inc a
    ld b, a
.right:
    ld a, [room_bg_origin + 1]
    add a, b
    ld [room_bg_origin + 1], a
    .assert $ == $4566
    jp func_01_43fb         ; the arrival
    .assert $ == $4569

; ---------------------------------------------------------------------------
    .org $45BE
; Sub-state 1, the vertical scroll: the same steps on rows.
vertical_scroll_steps:
    .inside $45C0
    ld a, [transition_states + 2]
    rst $00
    .dw func_01_45ce
    .dw func_01_45e4
    .dw func_01_45ec
    .dw func_01_460a
    .dw func_01_461d
    .dw func_01_462b

func_01_45ce:
    .inside $45D0
    ld a, [room_bg_origin]
    rrca
    rrca
    rrca
    ld b, a
    ld a, [transition_tile_pos + 1]
    add a, b
    and $1F
    ld [transition_tile_pos + 1], a
    ld a, 1
    ld [transition_states + 2], a
    ret

func_01_45e4:
    ld a, 2
    ld [transition_states + 2], a
    .assert $ == $45E9
    jp func_01_4665         ; row copy

func_01_45ec:
    and a                   ; the y axis
    .assert $ == $45ED
    call func_01_43a9
    ld a, [display_regs_next + 7]
    and 7
    ret nz
    ld a, [transition_count]
    and a
    .assert $ == $45FA
    jr nz, func_01_4665
    ld hl, transition_states + 2
    inc [hl]                ; 3
    ld a, [camera_limits + 1]
    rrca
    rrca
    rrca
    ld [transition_count], a
    ret
    .assert $ == $460A

func_01_460a:
    ld a, [transition_count]
    and a
    .assert $ == $460E
    jr nz, func_01_4665
    ld hl, transition_states + 2
    inc [hl]
    ld a, [room_gfx_sets]
    and a
    jp nz, func_3716
    inc [hl]
    ret
    .assert $ == $461D

func_01_461d:
    call func_376c
    ret c
    ld a, [room_gfx_sets]
    ld [loaded_gfx_sets], a
    xor a
    ld [room_gfx_sets], a
    .assert $ == $462B

; The end: the camera and room_bg_origin y of the new room, then the
; arrival.
func_01_462b:
    call func_01_42f5
    .assert $ == $462E
    call func_01_4733
    call func_197b
    xor a
    ld [transition_states + 1], a
    ld [transition_states + 2], a
    ld a, 2
    ld [transition_states], a
    ld a, [small_room_mode]
    add a, a
    add a, a
    ld b, a
    ld a, [transition_direction]
    and 3
    add a, b
    ld hl, vertical_arrival_table
    rst $10
    ld a, [hl+]
    ldh [camera_y], a
    ld a, [room_bg_origin]
    add a, [hl]
    ld [room_bg_origin], a
    .assert $ == $465A
    jp func_01_43fb
    .assert $ == $465D

; By rooms and direction (0 and 2 only): the new camera_y, the addend of
; room_bg_origin y.
vertical_arrival_table:
    .db $30, $50, $00, $B0
    .db $00, $80, $00, $80
    .assert $ == $4665
