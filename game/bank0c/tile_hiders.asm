; Id 0x1D: creatures hidden under room tiles. A spawner (sub_id bit 7
; clear) puts one on every cell that shows the tile in its y and goes; a
; creature wakes at a reveal, a touch (0x80) or the character close by
; (0x81), rises, flickers, turns solid, leaves the spawner's x tile in its
; cell and wanders.
    .include "shared_names.inc"
    .bank $0C

hider_cell_list equ room_vars + $10     ; 16 cells of defeated 0x81 creatures
    .assert low(hider_cell_list) == $D0  ; the defeat's bound tests bit 4 of L

    .org $58CB
func_0c_58cb:
    call hazard_check_animated
    jr z, .run
    sub 3
    ret c                   ; 1 and 2
    jp z, hider_defeated
    dec a
    jp nz, knockback_then_check_animated
    ; Only a character's touch counts; it wakes a hidden 0x80 at once.
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    ret nz
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp $80
    jr nz, .run
    ld e, hittable_object + obj_state
    ld a, [de]
    cp 9
    jr nc, .run
    ld a, 9
    ld [de], a
    ret
.run:
    call sub_id_and_state
    jr nc, .creature
    rst $00
    .dw hider_start, hider_spawn, hider_idle, hider_held
    .dw hider_idle, hider_idle, hider_idle, hider_idle
.creature:
    ld a, b
    and $7F
    rst $00
    .dw hider_80, hider_81
    .assert $ == $5910

hider_start:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    bit 7, a
    jr nz, .creature
    ld e, hittable_object + obj_state
    ld a, 1
    ld [de], a
    ret
.creature:
    and $7F
    add a, a
    ld hl, object80_1d_variant_table
    rst $10
    ld a, [hl+]
    ld e, hittable_object + obj_attributes_base
    ld [de], a
    inc e
    ld [de], a
    ld a, [hl]
    call start_behaviour
    ld l, hittable_object + obj_sub_id
    bit 0, [hl]
    jr hider_start_end
    .assert $ <= $5936

    .org $5936
; By sub_id AND 0x7F: palette, speed.
object80_1d_variant_table:
    .db $05, $14, $04, $1E
    .assert $ == $593A

; Every cell that shows our y tile gets a creature, lowest cell first.
hider_spawn:
    ld hl, room_tile_map
.cell:
    ld e, hittable_object + obj_y
    ld a, [de]
    cp [hl]
    call z, func_0c_5a34
    inc l
    ld a, l
    cp $B0
    jr nz, .cell
    call func_0c_5a73
    call func_249f
    jp func_2e28
    .assert $ <= $5955

    .org $5955
hider_held:
    ld e, hittable_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw step_sub_state, hider_idle, hider_idle, .land
.land:
    ld b, $0B
    jp land
    .assert $ == $5966

hider_idle:
    ret

; The rest of the set-up, which its room had no space for.
hider_start_end:
    jr z, .hidden
    ld l, hittable_object + obj_health
    inc [hl]
.hidden:
    ld l, hittable_object + obj_collision_flags
    ld [hl], $A9            ; collision type 0x29: characters alone
    ret
    .assert $ <= $5975

    .org $5975
; Hidden: any reveal in the room wakes it (E addresses state).
func_0c_5975:
    ld a, [revealed_cell]
    and a
    ret z
.wake:
    ld a, 9
    ld [de], a
    ret
    .assert $ == $597E

hider_rise:
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld l, hittable_object + obj_y
    inc [hl]
    inc [hl]                ; down to the cell's centre
    jp func_1e27            ; draw_flags 0x82

    .assert $ == $598C
hider_flicker_80:
    ld c, $1D
hider_flicker:
    call count_down
    jp nz, flicker
    call step_state
    ld l, hittable_object + obj_collision_flags
    ld a, $9D
    ld [hl+], a
    ld [hl], c              ; the solid reaction row
    inc l
    ld a, 6
    ld [hl+], a
    ld [hl], a
    jr hider_solid
    .assert $ <= $59A6

    .org $59A6
hider_leg_80:
    call step_state
    ld l, hittable_object + obj_counter
    ld [hl], $3D
    call angle_random_straight
    .assert $ == $59B0
hider_wander_80:
    call count_down
    jr z, .over
    call large_move_set1
    jr nz, .tick
.over:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0B
.tick:
    jp func_275f
    .assert $ <= $59CE

    .org $59CE
; Hidden 0x81: a reveal, or the character within 24 pixels on both axes,
; which it remembers by its cell.
hider_hidden_81:
    call func_0c_5975
    ret nz
    ld h, d
    ld l, hittable_object + obj_y
    ldh a, [player_y_copy]
    sub [hl]
    add a, $18
    cp $31
    ret nc
    ld l, hittable_object + obj_x
    ldh a, [player_x_copy]
    sub [hl]
    add a, $18
    cp $31
    ret nc
    call func_1432          ; L = our cell
    ld a, l
    ld e, hittable_object + obj_local_31
    ld [de], a
    ld e, hittable_object + obj_state
    jr func_0c_5975.wake
    .assert $ <= $59F8

    .org $59F8
hider_flicker_81:
    ld c, $51
    jr hider_flicker
; The end of turning solid, past the room of the 0x80 creature's flicker.
hider_solid:
    call func_0c_5a81
    jp func_1e03            ; draw_flags 0xC2
    .assert $ <= $5A03

    .org $5A03

; A leg of 30-75 frames, aimed at the character once in four.
hider_leg_81:
    call step_state
    ld bc, $0303
    call random_masked
    ld a, b
    ld hl, object80_1d_walk_time_table
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ld a, c
    and a
    jp z, angle_toward_straight
    jp angle_random_straight

    .assert $ == $5A1D
object80_1d_walk_time_table:
    .db $1E, $2D, $3C, $4B
    .assert $ == $5A21

hider_wander_81:
    call count_down
    jr z, .over
    call walk_move
    jp nz, func_275f
.over:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], $0B
    ret
    .assert $ <= $5A34

    .org $5A34
; A creature for the cell L (HL in the tile map); BC and HL kept.
func_0c_5a34:
    push bc
    push hl
    ld b, $1D
    call new_enemy
    jr nz, .none            ; none free: this cell goes without
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    or $80
    ld [hl], a
    ld e, hittable_object + obj_x
    ld a, [de]
    ld l, hittable_object + obj_local_30
    ld [hl], a
    pop bc                  ; C = the cell
    push bc
    ld a, c
    swap a
    and $F0
    or 8
    ld l, hittable_object + obj_x
    ld [hl], a
    ld a, c
    and $F0
    add a, 6
    ld l, hittable_object + obj_y
    ld [hl], a
.none:
    pop hl
    pop bc
    ret
    .assert $ <= $5A73

    .org $5A73
func_0c_5a73:
    ld hl, hider_cell_list
    xor a
    ld b, $10
.clear:
    ld [hl+], a
    dec b
    jr nz, .clear
    ret
    .assert $ <= $5A81

    .org $5A81
; Our cell takes the spawner's tile.
func_0c_5a81:
    call func_1432          ; L = our cell
    ld c, l
    ld e, hittable_object + obj_local_30
    ld a, [de]
    jp func_3a52
    .assert $ <= $5A8B

; The defeat and the creatures' state dispatches, in the free room at the end
; of the bank: the room from the entry to the set-up holds the head alone.
    .org $7EB0
; A 0x81 creature leaves its cell (0 when woken by a reveal) in the first
; free byte of the list; a full list is left as it is.
hider_defeated:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    rrca
    jr nc, .defeat
    ld hl, hider_cell_list
.free:
    bit 4, l                ; the list is CFD0-CFDF
    jr z, .defeat
    ld a, [hl+]
    and a
    jr nz, .free
    dec hl
    ld e, hittable_object + obj_local_31
    ld a, [de]
    ld [hl], a
.defeat:
    jp func_27ce
hider_80:
    ld a, [de]
    sub 8
    rst $00
    .dw func_0c_5975, hider_rise, hider_flicker_80, hider_leg_80, hider_wander_80
hider_81:
    ld a, [de]
    sub 8
    rst $00
    .dw hider_hidden_81, hider_rise, hider_flicker_81, hider_leg_81, hider_wander_81
    .assert $ <= $7EE5      ; the line charger's split follows
