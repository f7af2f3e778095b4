; Id 0xE2, the watcher: a small picture that turns towards the controlled
; character, by one of eight pictures or by a one-pixel shift, and the two
; spawners that put watchers on every cell of tile 0xEE; the second also
; picks the exit that the exit-sequence rooms expect, and its watchers wander
; before they settle on any main direction but that one. D = the record's
; page, as the class-40 runner enters it.
    .include "shared_names.inc"
    .bank $15

WATCHER_ID = $E2
WATCHER_TILE = $EE

; A sub_id past the five variants runs nothing: the bound is in the bank's
; tail.
    .org $4C5C
func_15_4c5c:
    jp watcher_variant
    .assert $ == $4C5F
.dispatch:
    rst $00
watcher_variants:
    .dw func_15_4c6a, func_15_4cd5, func_15_4c84, func_15_4cfc, func_15_4d18

; Turning watcher: the picture of the direction, started again every frame
; of ordinary play, so it never moves past its first entry.
func_15_4c6a:
    call func_23b9
    jr z, func_15_4c7b
    ld a, [screen_transition]
    and 1
    ret z
func_15_4c75:
    call func_15_4cb9
    jp func_25cb

; First frame of the drawn variants; DE points at state.
func_15_4c7b:
    ld a, 1
    ld [de], a
    call func_15e9
    jp func_1e30

; Shifting watcher: one pixel off the cell centre towards the character.
func_15_4c84:
    call func_23b9
    jr z, func_15_4c7b
    ld a, [screen_transition]
    and 1
    ret z
    call func_15_4cb6
; A = direction index: the low nibbles of y and x from its table entry; the
; cell stays the same.
func_15_4c92:
    ld hl, watcher_offset_table
    rst $18
    .inside $4C97
    ld e, scripted_object + obj_y
    ld a, [de]
    and $F0
    or [hl]
    ld [de], a
    inc hl
    ld e, scripted_object + obj_x
    ld a, [de]
    and $F0
    or [hl]
    ld [de], a
    ret

; y nibble, x nibble: one pixel from the rest point (6, 8), up first and on
; clockwise.
watcher_offset_table:
    .db $05, $08, $05, $09, $06, $09, $07, $09
    .db $07, $08, $07, $07, $06, $07, $05, $07

func_15_4cb6:
    call func_2099
; The angle to the character in eight directions: the main ones take two
; angle values each, the diagonals the six between.
func_15_4cb9:
    call func_1e5a
    ld b, a
    and 7
    jr z, func_15_4cc9.keep
    cp 1
    jr z, func_15_4cc9.keep
    cp 7
    jr z, func_15_4cc9.keep
func_15_4cc9:
    ld a, b
    and $FC
    .inside $4CCD
    or 4
    ld b, a
.keep:
    ld a, b
    rrca
    rrca
    and 7
    ret

; Spawner of shifting watchers: at its first run, whatever the screen does.
func_15_4cd5:
    ld e, 2
; E = the sub_id to give; cells 0xAF and 0x00 are never looked at. The
; spawner goes in the same frame.
watcher_tile_scan:
    ld bc, room_tile_map + $AE
.cell:
    ld a, [bc]
    cp WATCHER_TILE
    call z, func_15_4ce6
    dec c
    jr nz, .cell
    jp func_3ad9

; A watcher of sub_id E on cell C, six pixels below the cell's top; a cell
; finds no free record and goes without. BC is the scan's.
func_15_4ce6:
    .inside $4CE7
    call func_3ac6
    ret nz
func_15_4cea:
    ld [hl], WATCHER_ID
    inc l
    ld [hl], e
    push bc
    call func_208a
    dec b
    dec b
    ld l, scripted_object + obj_y
    ld [hl], b
    ld l, scripted_object + obj_x
    ld [hl], c
func_15_4cfa:
    pop bc
    ret

; Exit-sequence set-up: once the screen is still, the expected exit (up,
; right or left; always up from step 6 on), then hint watchers.
func_15_4cfc:
    call func_268f
    ld a, [exit_sequence_step]
    cp 6
func_15_4d04:
    ld a, 0
    jr nc, .chosen
.draw:
    call func_041a
    and 3
    cp 2
    .inside $4D10
    jr z, .draw
.chosen:
    ld [exit_sequence_direction], a
    ld e, 4
    jr watcher_tile_scan

; Hint watcher.
func_15_4d18:
    .inside $4D19
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
hint_watcher_states:
    .dw func_15_4c7b, func_15_4d22, func_1e30

; Sixty frames of a random neighbour pixel every fourth frame, then a main
; direction that is not the exit. frame_tick is stepped here, so watchers
; settling in one frame take the values in turn.
func_15_4d22:
    call func_23be
    jr z, func_15_4d3e.start
    call func_2387
    jr nz, func_15_4d3e.wander
    .inside $4D2E
    call func_239b
    .inside $4D30
    ld a, [exit_sequence_direction]
    ld b, a
    ld hl, frame_tick
.step:
    inc [hl]
    ld a, [hl]
    and 3
    cp b
    jr z, .step
func_15_4d3d:
    add a
func_15_4d3e:
    .inside $4D40
    jp func_15_4c92
.wander:
    .inside $4D43
    ld a, [frame_tick]
    and 3
    ret nz
    call func_041a
    and 7
    jp func_15_4c92
.start:
    .inside $4D50
    ld a, $3C
    ld [de], a
    ld e, scripted_object + obj_counter
    ld [de], a
    ret
    .assert $ == $4D56, "the hint watcher runs into the next handler"

    .org $7D0B
; The record's variant, sub_id 0-4 without bit 7 as the RST 00 reads it,
; for the handler's table.
watcher_variant:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 5
    ret nc
    jp func_15_4c5c.dispatch
    .assert $ == $7D16
