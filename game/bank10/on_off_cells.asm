; On/off cells: room cells that show tile 0x08 (off) or 0x09 (on), each
; run by an unseen record, and the watcher that dims the room's palettes
; by how many of them are on. room_object_counter counts the cells on; it
; is moved without bounds.
    .include "shared_names.inc"

    .bank $10

; Id 0x06. sub_id 0: a hit turns the cell on for good. sub_id 1: on for
; counter2 timer steps. sub_id 2: follows the cell under the record
; related_object2 names. A = the status, with the flags of OR A.
    .org $45A8
func_10_45a8:
    jr z, .dispatch
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    cp 2
    jr z, .dispatch
    ; A hit is handled whole in this run: state 2 runs at once.
    ld h, d
    ld l, secondary_object + obj_counter2
    ld a, [hl-]
    ld [hl], a
    ld l, secondary_object + obj_state
    ld [hl], 2
.dispatch:
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw cell_once, cell_timed, func_10_4635

cell_once:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw func_10_45ce, cell_idle, cell_once_on

; State 0 of every kind (E = the state field).
func_10_45ce:
    ld a, 1
    ld [de], a
cell_idle:
    ret

cell_once_on:
    ld hl, room_object_counter
    inc [hl]
    ld a, $72
    call func_0c74
    ld a, [map_group]
    and a
    ld a, $09
    jr nz, .tile
    ld a, $A1
.tile:
    call func_10_4a4f
    jp func_3eba
    .assert $ <= $45EF

    .org $45EF
cell_timed:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw func_10_45ce, cell_idle, cell_timed_on, cell_timed_running

; On, out of the collision pass, until the time runs out.
cell_timed_on:
    ld h, d
    ld l, secondary_object + obj_counter2
    ld a, [hl-]
    ld [hl-], a
    dec l
    ld [hl], 3
    ld l, secondary_object + obj_collision_flags
    res 7, [hl]
    ld a, $72
    call func_0c74
    jr cell_on
    .assert $ <= $4617

    .org $4617
; One timer step every fourth frame.
cell_timed_running:
    ld a, [frame_tick]
    and 3
    ret nz
    call func_10_40a7
    ret nz
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_state
    ld [hl], 1
cell_off:
    ld hl, room_object_counter
    dec [hl]
    ld a, $08
    jp func_10_4a4f
    .assert $ <= $4635

    .org $4635
; sub_id 2: its states; E = the state field throughout.
func_10_4635:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw func_10_45ce, cell_watching, cell_waiting, cell_dark, cell_relit

; On; waits while the linked cell shows 0x09.
cell_watching:
    call func_10_4682
    cp $09
    ret z
    ld a, 2
    ld [de], a
    ld e, secondary_object + obj_counter
    ld a, $F0
    ld [de], a
    ret
    .assert $ == $4652

; Up to 0xF0 runs for the linked cell to show 0x09 again, else off.
cell_waiting:
    call func_10_40a7
    jr z, .expired
    call func_10_4682
    cp $09
    ret nz
    ld a, 1
    ld [de], a
    ret
.expired:
    ld a, 3
    ld [de], a
    jr cell_off
    .assert $ <= $4667

    .org $4667
; Off until the linked cell shows anything but 0x08.
cell_dark:
    call func_10_4682
    cp $08
    ret z
    ld a, 4
    ld [de], a
    ret
    .assert $ <= $4673

    .org $4673
cell_relit:
    ld a, 1
    ld [de], a
cell_on:
    ld hl, room_object_counter
    inc [hl]
    ld a, $09
    jp func_10_4a4f
    .assert $ <= $4682

    .org $4682
; The tile under the record related_object2 names (its y at + 0x0B, its x
; at 0xCD of its page, whatever its class): A = it, HL = its address. DE
; kept.
func_10_4682:
    ld h, d
    ld l, secondary_object + obj_related_object2
    ld a, [hl+]
    ld h, [hl]
    add a, obj_y
    ld l, a
    ld b, [hl]
    ld l, secondary_object + obj_x
    ld c, [hl]
    jp func_1435
    .assert $ <= $469A

; Id 0x08, the brightness watcher: at its first run it puts an id 0x06
; record on every off cell; then each change of the count of cells on
; starts a fade: darkest with none on, normal with all on, else the
; middle level.
    .org $4700
func_10_4700:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [screen_transition]
    rrca
    ret nc
    ld e, secondary_object + obj_state
    ld a, [de]
    and a
    call z, func_10_475c
    ; Several changes since the last look count as one.
    ld a, [room_object_counter]
    ld b, a
    ld e, secondary_object + obj_counter2
    ld a, [de]
    cp b
    ret z
    ld c, a
    ld a, b
    ld [de], a
    and a
    jp z, func_31d4
    dec e
    ld a, [de]
    cp b
    jp z, func_31fb
    ld a, [palette_fade_target]
    cp $F7
    ret z
    ld a, b
    cp c
    jr func_10_4734.middle
    .assert $ <= $4734

    .org $4734
; An id 0x06 record on the cell at HL (its room_tile_map address), with
; this record's sub_id, and its cell index as on-time: C + 1 whether or
; not a record was free; HL and B kept.
func_10_4734:
    inc c
    push hl
    push bc
    ld c, l
    call func_3ea7
    jr nz, .none
    ld [hl], $06
    inc l
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    ld [hl], a
    ld l, secondary_object + obj_counter2
    call func_2054
    ld [hl], a
    ld l, secondary_object + obj_y
    call func_2077
.none:
    pop bc
    pop hl
    ret
; The middle level, lowered or raised by the way the count moved.
.middle:
    jp nc, func_31f7
    jp func_31d0
    .assert $ <= $475C

    .org $475C
; First run (A = 0, DE = the state field).
func_10_475c:
    inc a
    ld [de], a
    ld e, secondary_object + obj_counter
    ld a, [de]
    ld c, a
    ld hl, room_tile_map
.cell:
    ld a, [hl]
    cp $08
    call z, func_10_4734
    inc l
    ld a, l
    cp $B0
    jr nz, .cell
    ld e, secondary_object + obj_counter
    ld a, c
    ld [de], a
    call func_2054
    ld e, secondary_object + obj_y
    ld [de], a
    ret
    .assert $ == $477C
