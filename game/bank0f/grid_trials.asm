; Id 0xCB, the grid-figure trials: the host sets out thirteen figures on a
; grid, the first few of them in another palette, lets them blink, circle
; and vanish, then asks which kind there were more of; a right answer
; raises the level (three levels, the last going back to the first). Sub-id
; 3 is a figure of the shared script, present in one save variant only.
    .include "shared_names.inc"
    .bank $0F

    .org $7ABD
func_0f_7abd:
    jp grid_trial_state_bound
    .assert $ == $7AC0
.by_state:
    rst $00
    .assert $ == $7AC1
grid_trial_states:
    .dw func_0f_7ac9, func_0f_7b70, func_0f_7bbf, func_0f_7bf3
    .assert $ == $7AC9

func_0f_7ac9:
    jp grid_trial_kind_bound
    .assert $ == $7ACC
.by_kind:
    rst $00
    .assert $ == $7ACD
grid_trial_kinds:
    .dw func_0f_7ad5, func_0f_7b0b, func_0f_7b0b, func_0f_7b51
    .assert $ == $7AD5

; The host: only once the story has come this far.
func_0f_7ad5:
    ld a, $28
    call func_30c7
    jp z, func_3ad9
    call func_15e9
    call func_239b
    ld e, scripted_object + obj_local_39
    ld a, $78
    ld [de], a
    ld a, $4C
    call func_24f5
    ld a, $5B
    call func_30c7
    ld hl, $7CBF
    jr nz, .script
    ld a, $51
    call func_30c7
    ld hl, $7BFF
    jr z, .script
    ld hl, $7C29
.script:
    call func_24fe
    jp func_1e1e
    .assert $ <= $7B0B

    .org $7B0B
; A figure: its sub-id is its palette; its centre is where the host put
; it. The angle drawn here is never used: the circle runs on local_3f,
; which starts at 0, so every figure sets off straight up.
func_0f_7b0b:
    call func_15e9
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    ld l, scripted_object + obj_attributes
    ld [hl], a
    ld l, scripted_object + obj_state
    ld [hl], 2
    ld l, scripted_object + obj_counter
    ld [hl], $1E
    ld l, scripted_object + obj_y
    ld a, [hl+]
    inc l
    ld c, [hl]
    ld l, scripted_object + obj_local_3b
    ld [hl+], a
    ld [hl], c
    call func_041a
    and 2
    dec a
    ld l, scripted_object + obj_local_3e
    ld [hl], a
    call func_041a
    and $1F
    ld l, scripted_object + obj_angle
    ld [hl], a
    call func_041a
    and 3
    add a, low(figure_radius_table)
    ld c, a
    ld b, high(figure_radius_table)
    ld a, [bc]
    ld l, scripted_object + obj_local_3d
    ld [hl], a
    call func_0f_7c3f
    jp func_1e1e
    .assert $ <= $7B4D

    .org $7B4D
; Circle radii in pixels.
figure_radius_table:
    .db 3, 4, 5, 6
    .assert $ == $7B51

func_0f_7b51:
    call func_196b
    jp z, func_3ad9
    call func_15e9
    ld h, d
    ld l, scripted_object + obj_attributes
    ld [hl], 2
    ld l, scripted_object + obj_state
    ld [hl], 3
    ld l, scripted_object + obj_local_3e
    ld [hl], 4
    ld hl, $5779
    call func_24fe
    jp func_2686
    .assert $ == $7B70

func_0f_7b70:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $7B74
grid_host_steps:
    .dw func_0f_7b7c, func_0f_7b8c, func_0f_7b98, func_0f_7ba5
    .assert $ == $7B7C

func_0f_7b7c:
    call func_25b8
    call func_261d
    call func_250c
    ret nc
    call func_23a0
    jp func_0f_7c0f
    .assert $ == $7B8C

; While the figures are out the host is neither animated nor solid.
func_0f_7b8c:
    call func_0f_7bf9
    ret nz
    ld [hl], $3C
    jp func_23a0
    .assert $ <= $7B98

    .org $7B98
func_0f_7b98:
    call func_0f_7bf9
    ret nz
    call func_23a0
    ld hl, $7C5E
    call func_24fe
    .assert $ == $7BA5
; The question script reads the level just played, so it changes only
; once the script has ended.
func_0f_7ba5:
    call func_25b8
    call func_261d
    call func_250c
    ret nc
    ld e, scripted_object + obj_sub_state
    ld a, 1
    ld [de], a
    ld e, scripted_object + obj_local_3f
    ld a, [de]
    and a
    jp nz, func_0f_7c0f
    jp func_0f_7c15
    .assert $ <= $7BBF

    .org $7BBF
func_0f_7bbf:
    call func_25b8
    call func_0f_7be1
    call func_0f_7bf9
    jp z, func_3ad9
    ld e, scripted_object + obj_counter
    ld a, [de]
    and a
    ret nz
    ld h, d
    ld l, scripted_object + obj_local_3b
    ld b, [hl]
    inc l
    ld c, [hl]
    inc l
    ld a, [hl+]
    inc l
    ld e, l
    call func_20cc
    jp func_0f_7bfe
    .assert $ <= $7BE1

    .org $7BE1
; Shown on odd frames while the counter runs, then for good.
func_0f_7be1:
    ld e, scripted_object + obj_counter
    ld a, [de]
    and a
    jr z, .show
    dec a
    ld [de], a
    ld a, [frame_tick]
    rrca
    jp nc, func_1e39
.show:
    jp func_1e42
    .assert $ == $7BF3

func_0f_7bf3:
    call func_250c
    jp func_2686
    .assert $ == $7BF9

func_0f_7bf9:
    ld h, d
    ld l, scripted_object + obj_local_39
    dec [hl]
    ret
    .assert $ == $7BFE

; A step of the circle every other frame: a turn in 64 frames.
func_0f_7bfe:
    ld a, [frame_tick]
    rrca
    ret nc
    ld h, d
    ld l, scripted_object + obj_local_3e
    ld a, [hl+]
    add a, [hl]
    and $1F
    ld [hl], a
    ret
    .assert $ <= $7C0F

    .org $7C0F
func_0f_7c0f:
    ld e, scripted_object + obj_local_3a
    xor a
    ld [de], a
    jr func_0f_7c1f
    .assert $ == $7C15

func_0f_7c15:
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    inc a
    cp 3
    jr c, .level
    xor a
.level:
    ld [de], a
    .assert $ == $7C1F
; The room is emptied for every trial, the controlled side's further
; records included.
func_0f_7c1f:
    call func_0f_7c3f
    call func_041a
    and 1
    ld e, scripted_object + obj_local_3c
    ld [de], a
    push de
    call func_3578
    call func_3566
    call func_358a
    pop de
    xor a
    ld [enemy_count], a
    call func_0f_7c50
    jp func_0f_7cce
    .assert $ == $7C3F

func_0f_7c3f:
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    add a, low(trial_time_table)
    ld l, a
    ld h, high(trial_time_table)
    ld a, [hl]
    ld e, scripted_object + obj_local_39
    ld [de], a
    ret
    .assert $ <= $7C4D

    .org $7C4D
; Frames a trial's figures stay out, by level.
trial_time_table:
    .db $F0, $B4, $78
    .assert $ == $7C50

; The slots not yet used in this trial (cell_claim_table as the trials use it).
func_0f_7c50:
    ld hl, cell_claim_table
    xor a
.slot:
    ld [hl+], a
    inc a
    cp $0D
    jr nz, .slot
    ld e, scripted_object + obj_local_3d
    ld [de], a
    ld e, scripted_object + obj_local_3b
    xor a
    ld [de], a
    ret
    .assert $ == $7C62

; A random slot of those left, taken out of the list: A and local_3e = it.
; The division is repeated subtraction, so an empty list never ends.
func_0f_7c62:
    ld e, scripted_object + obj_local_3d
    ld a, [de]
    ld c, a
    dec a
    ld [de], a
    call func_041a
.mod:
    cp c
    jr c, .index
    sub c
    jr .mod
.index:
    add a, low(cell_claim_table)
    ld l, a
    ld h, high(cell_claim_table)
    ld a, [hl]
    push af
    ld a, c
    add a, low(cell_claim_table) - 1
    ld b, a
.close:
    ld a, l
    cp b
    jr z, .taken
    inc l
    ld a, [hl-]
    ld [hl+], a
    jr .close
.taken:
    pop af
    ld e, scripted_object + obj_local_3e
    ld [de], a
    ret
    .assert $ <= $7C8A

    .org $7C8A
; The figure about to be made is marked when the level's row says so; the
; trial's variant bit swaps the two palettes.
func_0f_7c8a:
    ld h, d
    ld l, scripted_object + obj_local_3a
    ld a, [hl+]
    swap a
    add a, [hl]
    add a, low(marked_figure_table)
    ld l, a
    ld h, high(marked_figure_table)
    ld e, scripted_object + obj_local_3c
    ld a, [de]
    xor [hl]
    ret
    .assert $ <= $7C9E

    .org $7C9E
; By level, the figures in creation order that are marked: 3, 5 and 6.
marked_figure_table:
    .db 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
    .db 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
    .db 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
    .assert $ == $7CCE

; A full table ends the making: the trial goes on with the figures made.
func_0f_7cce:
    ld e, scripted_object + obj_local_3b
    ld a, [de]
    cp $0D
    ret z
    call func_3ac6
    ret nz
    ld [hl], $CB
    inc l
    push hl
    call func_0f_7c8a
    pop hl
    inc a
    ld [hl], a
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    ld l, e
    ld [hl], a
    push hl
    call func_0f_7c62
    pop hl
    ld bc, figure_slot_positions
    call func_007e
    ld l, scripted_object + obj_y
    ld a, [bc]
    ld [hl], a
    inc bc
    ld a, [bc]
    ld l, scripted_object + obj_x
    ld [hl], a
    ld e, scripted_object + obj_local_3b
    ld a, [de]
    inc a
    ld [de], a
    jr func_0f_7cce
    .assert $ <= $7D03

    .org $7D03
; The grid points, y and x: rows of 4, 3, 4 and 2.
figure_slot_positions:
    .db $1C, $20, $1C, $40, $1C, $60, $1C, $80
    .db $34, $30, $34, $50, $34, $70
    .db $4C, $20, $4C, $40, $4C, $60, $4C, $80
    .db $64, $30, $64, $70
    .assert $ == $7D1D

    .org $7FA0
; A state or sub_id past the four of its table runs nothing; RST 00 drops
; bit 7, so a value with it runs the row of the value without it. In free
; room: the dispatches' rooms are full.
grid_trial_state_bound:
    ld e, scripted_object + obj_state
    ld a, [de]
    and $7F
    cp 4
    jp c, func_0f_7abd.by_state
    ret
    .assert $ == $7FAB
grid_trial_kind_bound:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 4
    jp c, func_0f_7ac9.by_kind
    ret
    .assert $ <= $7FB6
