; Ids 0x0E and 0x2B: traps that hits, knock-backs and defeat leave alone.
; By sub_id: 0 creeps toward the lined-up character, then slides on to a
; wall; 1 and 2 dart out and turn back at the middle line or a wall; 3 and
; 4 circle a fixed point; 5 darts out to a wall and back.
    .include "shared_names.inc"
    .bank $0C

trap_cell_count                 equ hram_temp + 1   ; cells the path test looks at
trap_step_index                 equ hram_temp + 2   ; 2 x angle / 8 of the path test

    .org $4BBD
func_0c_4bbd:
    dec a
    cp 2
    ret c                   ; frozen: no tick either
    call func_275f          ; every other status alike
    call sub_id_and_state
    jr nc, .kind
    rst $00
    .dw .first, func_0c_4c05, func_0c_4c05, func_0c_4c05
    .dw func_0c_4c05, func_0c_4c05, func_0c_4c05, func_0c_4c05
.kind:
    ld a, b
    rst $00
    .dw func_0c_4c06, func_0c_4c5d, func_0c_4c5d, func_0c_4cdb, func_0c_4cdb, func_0c_4cf6

; The circlers take their place on the circle; the slider starts
; animation 1. local_3e and speed: 1 for the slider, 8 for the others.
.first:
    ld a, b
    sub 3
    cp 2
    call c, func_0c_4d62
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    ld a, 8
    jr nz, .set
    ld a, 1
    call func_2772
    ld a, 1
.set:
    ld e, hittable_object + obj_local_3e
    ld [de], a
    jp start_visible
    .assert $ == $4C05

func_0c_4c05:
    ret

; Sub_id 0, the slider; DE addresses state.
func_0c_4c06:
    ld a, [de]
    sub 8
    rst $00
    .dw func_0c_4c12, func_0c_4c1e, func_0c_4c3b, func_0c_4c4e
    .assert $ == $4C12

func_0c_4c12:
    call step_state         ; 9
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld a, 1
    jp func_2772
    .assert $ == $4C1E

; Lined up with a clear way: the creep, with its sound.
func_0c_4c1e:
    ld b, $0E
    call func_0c_4df7
    ret nc
    call func_0c_4d94
    ret nz
    call step_state         ; 10
    ld l, hittable_object + obj_counter
    ld [hl], $18
    ld a, $71
    call func_0c74          ; sound
    ld a, 2
    jp func_2772
    .assert $ <= $4C3B

    .org $4C3B
; The creep moves on odd counts; its animation runs at double pace.
func_0c_4c3b:
    ld h, d
    ld l, hittable_object + obj_counter
    bit 0, [hl]
    call nz, large_move_set1
    call count_down
    jr nz, .tick
    ld l, hittable_object + obj_state
    inc [hl]                ; 11
.tick:
    jp func_275f
    .assert $ == $4C4E

; The slide to a wall; there it waits again (state 8 leads to 9 with
; animation 1 and the same speed).
func_0c_4c4e:
    call large_move_set1
    jp nz, func_275f
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 8
    jr func_0c_4c12
    .assert $ <= $4C5D

    .org $4C5D
; Sub_ids 1 and 2, the darters; DE addresses state.
func_0c_4c5d:
    ld a, [de]
    sub 8
    rst $00
    .dw func_0c_4c6b, func_0c_4c7b, func_0c_4c99, func_0c_4cc6, func_0c_4cd2
    .assert $ == $4C6B

func_0c_4c6b:
    call step_state         ; 9
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    dec a
    ld a, $3C
    jr z, .speed
    ld a, $78
.speed:
    ld l, hittable_object + obj_local_30
    ld [hl], a
    .assert $ == $4C7B

; Lined up, a clear way and nothing just ahead: the dart, with its sound.
func_0c_4c7b:
    ld b, $0D
    call func_0c_4df7
    ret nc
    call func_0c_4d94
    ret nz
    ld a, 1
    call probe_large
    ret nz
    call step_state         ; 10
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], a
    ld a, $75
    jp func_0c74            ; sound
    .assert $ == $4C99

; Back at a wall or within 7 pixels of the middle line (y 0x58, x 0x78).
func_0c_4c99:
    call large_move_set1
    jr z, .turn
    ld h, d
    ld l, hittable_object + obj_angle
    bit 3, [hl]
    ld l, hittable_object + obj_y
    ld a, $58
    jr z, .middle
    ld l, hittable_object + obj_x
    ld a, $78
.middle:
    sub [hl]
    add a, 7
    cp $0F
    ret nc
.turn:
    call step_state         ; 11
    ld l, hittable_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    ld l, hittable_object + obj_speed
    ld [hl], $1E
    ld a, $50
    jp func_0c74            ; sound
    .assert $ <= $4CC6

    .org $4CC6
; Back until blocked, then a wait.
func_0c_4cc6:
    call large_move_set1
    ret nz
    call step_state         ; 12
    ld l, hittable_object + obj_counter
    ld [hl], $10
    ret
    .assert $ <= $4CD2

    .org $4CD2
func_0c_4cd2:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], 9
    ret
    .assert $ == $4CDB

; Sub_ids 3 and 4, the circlers; DE addresses state.
func_0c_4cdb:
    ld a, [de]
    sub 8
    rst $00
    .dw func_0c_4ce1
    .assert $ == $4CE1

; A step every second frame, the place every frame.
func_0c_4ce1:
    ld h, d
    ld a, [frame_tick]
    rra
    call nc, func_0c_4d55
.place:
    ld h, d
    ld l, hittable_object + obj_local_30
    ld b, [hl]
    inc l
    ld c, [hl]
    inc l
    ld a, [hl]
    ld e, hittable_object + obj_angle
    jp func_20cc            ; radius A along angle from (B, C)
    .assert $ == $4CF6

; Sub_id 5, the long darter; DE addresses state.
func_0c_4cf6:
    ld a, [de]
    sub 8
    rst $00
    .dw func_0c_4d04, func_0c_4d0b, func_0c_4d2a, func_0c_4d40, func_0c_4d4c
    .assert $ == $4D04

func_0c_4d04:
    call step_state         ; 9
    ld l, hittable_object + obj_local_30
    ld [hl], $50
    .assert $ == $4D0B

func_0c_4d0b:
    ld b, $0E
    call func_0c_4df7
    ret nc
    call func_0c_4d94
    ret nz
    ld a, 1
    call probe_large
    ret nz
    call step_state         ; 10
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld l, hittable_object + obj_speed
    ld [hl], a
    ld a, $75
    jp func_0c74            ; sound
    .assert $ <= $4D2A

    .org $4D2A
; Only a wall turns it back, at a pixel a frame.
func_0c_4d2a:
    call large_move_set1
    ret nz
    call step_state         ; 11
    ld l, hittable_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    ld l, hittable_object + obj_speed
    ld [hl], $28
    ld a, $50
    jp func_0c74            ; sound
    .assert $ == $4D40

func_0c_4d40:
    call large_move_set1
    ret nz
    call step_state         ; 12
    ld l, hittable_object + obj_counter
    ld [hl], $10
    ret
    .assert $ <= $4D4C

    .org $4D4C
func_0c_4d4c:
    call count_down
    ret nz
    ld l, hittable_object + obj_state
    ld [hl], 9
    ret
    .assert $ == $4D55

; One of 32 steps round the circle: sub_id 3 clockwise, 4 the other way.
; H = D from the caller.
func_0c_4d55:
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    rra
    sbc a, a
    add a, a
    cpl                     ; 1 for sub_id 3, -1 for 4
    ld l, hittable_object + obj_angle
    add a, [hl]
    jp angle_random + 3     ; AND 0x1F, into angle
    .assert $ <= $4D62

    .org $4D62
; The creator gives the centre's cell in y and the radius in x.
func_0c_4d62:
    call angle_random
    ld h, d
    ld l, hittable_object + obj_y
    ld a, [hl]
    ld b, a
    and $F0
    add a, 8
    ld l, hittable_object + obj_local_30
    ld [hl+], a
    ld a, b
    swap a
    and $F0
    add a, 8
    ld [hl+], a
    ld l, hittable_object + obj_x
    ld a, [hl]
    ld l, hittable_object + obj_local_32
    ld [hl], a
    jp func_0c_4ce1.place
    .assert $ <= $4D8C

    .org $4D8C
trap_path_step_table:
    .db $F0, $00, $00, $10, $10, $00, $00, $F0
    .assert $ == $4D94

; Z when the way to the character is clear: not within 4 pixels on both
; axes, and free cells all along, a cell at a time.
func_0c_4d94:
    ld h, d
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    add a, 4
    cp 9
    jr nc, .far
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    add a, 4
    cp 9
    jr nc, .far
    ret                     ; NZ: below 9, so not equal
.far:
    call func_0c_4dde
    ld h, d
    ld l, hittable_object + obj_angle
    ld a, [hl]
    rrca
    rrca
    ldh [trap_step_index], a
    ld l, hittable_object + obj_y
    ld b, [hl]
    ld l, hittable_object + obj_x
    ld c, [hl]
.cell:
    call func_0c_4dcc
    ret nz
    ld hl, trap_cell_count
    dec [hl]
    jr nz, .cell
    ret
    .assert $ <= $4DCC

    .org $4DCC
; (B, C) one cell on along the step at trap_step_index: A = the cell's
; collision byte, Z when it is 0.
func_0c_4dcc:
    ldh a, [trap_step_index]
    ld hl, trap_path_step_table
    rst $10
    ld a, b
    add a, [hl]
    ld b, a
    inc hl
    ld a, c
    add a, [hl]
    ld c, a
    jp func_14a5
    .assert $ <= $4DDE

    .org $4DDE
; The cells from the record to the character along the way, at least one.
func_0c_4dde:
    ld h, d
    ld l, hittable_object + obj_angle
    bit 3, [hl]
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    jr z, .axis
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
.axis:
    sub [hl]
    jr nc, .cells
    cpl
    inc a
.cells:
    jp trap_cells_tail
    .assert $ <= $4DF7

    .org $4DF7
; Carry when the character is within B pixels of the record's column
; (angle up or down toward it) or else of its row (left or right).
func_0c_4df7:
    ld a, b
    add a, a
    inc a
    ld c, a
    ld h, d
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    add a, b
    cp c
    jr nc, .row
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    cp [hl]
    ld a, 0
    jr c, .store
    ld a, $10
    jr .store
.row:
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    add a, b
    cp c
    ret nc
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    cp [hl]
    ld a, $18
    jr c, .store
    ld a, $08
.store:
    ld l, hittable_object + obj_angle
    ld [hl], a
    scf
    ret
    .assert $ <= $4E2A

    .org $7F23
; The rest of the cell count: distance / 16, at least 1.
trap_cells_tail:
    swap a
    and $0F
    jr nz, .store
    inc a
.store:
    ldh [trap_cell_count], a
    ret
    .assert $ <= $7F40
