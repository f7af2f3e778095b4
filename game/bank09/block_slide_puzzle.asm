; Id 0x66, the block-slide puzzle: four floor plates each slide the blocks
; of a row left or of a column down; once all have acted the controller
; judges by whether any target tile is left showing.
    .include "shared_names.inc"
    .bank $09

    .org $556C
; Runs in the interpreter up to its dispatch.
func_09_556c:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw func_09_55db, func_09_5574
    .assert $ == $5574
func_09_5574:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_09_557c, func_09_55a8
    .assert $ == $557C
; A block: it looks like the block tile and uncovers the cell it leaves.
; The cell first: with the tile ring full the block waits a frame as the
; tile it is, rather than leave the tile behind as a second block.
func_09_557c:
    call func_09_55c8
    ret z
    call func_239b
    call func_15e9
    ld a, $27
    call func_22f6
    ld a, 6
    call func_248d
    ld h, d
    ld l, scripted_object + obj_counter
    ld [hl], $10
    inc l
    ld [hl], 2              ; counter2: cells at most
    ld l, scripted_object + obj_y
    dec [hl]
    dec [hl]
    ld l, scripted_object + obj_speed
    ld [hl], $28
    ld a, $71
    call func_0c74
    jp func_1e27
    .assert $ <= $55A8

    .org $55A8
; One cell without looking ahead; a second one only when it is free.
func_09_55a8:
    call func_1fdb
    call func_261d
    call func_2387
    ret nz
    ld [hl], $10
    inc l
    dec [hl]
    jr z, .stop
    call func_26c8
    ret z
.stop:
    call func_2054
    ld c, a
    ld a, $27
    call func_3a52
    jp block_slide_put_down
    .assert $ == $55C8

; The cell the record stands on gets back its tile from the room load.
func_09_55c8:
    call func_2054
    ld c, a
    ld l, a
    ld h, high(room_tile_map_copy)
    ld a, 3
    ldh [$70], a
    ld b, [hl]
    xor a
    ldh [$70], a
    ld a, b
    jp func_3a52
    .assert $ == $55DB

func_09_55db:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_09_55e5, func_09_5618, func_09_5675
    .assert $ == $55E5
; The tiles that blocks leave behind: targets under the ring, floor where
; the blocks that stand off the targets start.
func_09_55e5:
    call func_239b
    ld a, 3
    ldh [$70], a
    ld bc, block_slide_target_table
    ld h, high(room_tile_map_copy)
    ld e, 8
.target:
    ld a, [bc]
    inc bc
    ld l, a
    ld [hl], $A3
    dec e
    jr nz, .target
    ld a, $A0
    ld l, $17
    ld [hl], a
    ld l, $3B
    ld [hl], a
    ld l, $5B
    ld [hl], a
    ld l, $57
    ld [hl], $A2
    xor a
    ldh [$70], a
    ret
    .assert $ <= $5610

    .org $5610
block_slide_target_table:
    .db $35, $37, $39, $55, $59, $75, $77, $79
    .assert $ == $5618

; Each plate acts once; its done bit is never cleared.
func_09_5618:
    ld hl, room_event_bits
    bit 4, [hl]
    jr nz, .plate_1
    bit 0, [hl]
    jr z, .plate_1
    set 4, [hl]
    ld c, $32
    call func_09_5694
.plate_1:
    ld hl, room_event_bits
    bit 5, [hl]
    jr nz, .plate_2
    bit 1, [hl]
    jr z, .plate_2
    set 5, [hl]
    ld c, $52
    call func_09_5694
.plate_2:
    ld hl, room_event_bits
    bit 6, [hl]
    jr nz, .plate_3
    bit 2, [hl]
    jr z, .plate_3
    set 6, [hl]
    ld c, $95
    call func_09_56a5
.plate_3:
    ld hl, room_event_bits
    bit 7, [hl]
    jr nz, .judge
    bit 3, [hl]
    jr z, .judge
    set 7, [hl]
    ld c, $97
    call func_09_56a5
; All four plates pressed at once, each having acted.
.judge:
    ld a, [room_event_bits]
    inc a
    ret nz
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    ld e, scripted_object + obj_counter
    ld a, $3C
    ld [de], a
    jp func_239b
    .assert $ == $5675

; Any target tile left in the room fails, also outside the ring.
func_09_5675:
    call func_2387
    ret nz
    ld a, $A3
    call func_15ba
    jr z, .failed
    ld bc, $3001
    call func_271b
    call z, func_21fd
.gone:
    jp func_3ad9
.failed:
    ld a, $5A
    call func_0c74
    jr .gone
    .assert $ <= $5694

    .org $5694
; The blocks of a row from cell C to its end slide left.
func_09_5694:
    ld e, $18
    ld b, high(room_tile_map)
.cell:
    ld a, [bc]
    cp $27
    call z, func_09_56b8
    inc c
    ld a, c
    and $0F
    jr nz, .cell
    ret
    .assert $ == $56A5

; The blocks of a column from cell C upwards slide down; row 0 is never
; looked at.
func_09_56a5:
    ld e, $10
    ld b, high(room_tile_map)
.cell:
    ld a, [bc]
    cp $27
    call z, func_09_56b8
    ld a, c
    sub $10
    ld c, a
    and $F0
    jr nz, .cell
    ret
    .assert $ == $56B8

; A block on cell C moving along angle E; none when no record is free.
func_09_56b8:
    call func_3ac6
    ret nz
    ld [hl], $66
    inc l
    ld [hl], 1
    ld l, scripted_object + obj_angle
    ld [hl], e
    ld l, scripted_object + obj_y
    jp func_2077
    .assert $ <= $56CC

    .org $5319
; The block's tile where it stopped. A cell past the maps takes no tile,
; and the block goes as on a cell that took it. In free room: the slide's
; room is full.
block_slide_put_down:
    jp nz, func_3ad9
    ld a, c
    cp $B0
    jp nc, func_3ad9
    jp block_slide_hold
    .assert $ <= $5326

    .org $5520
; With the tile ring full the block stays where it stopped, no longer
; moving, and tries again once its counter has run out, rather than leave
; no block behind.
block_slide_hold:
    ld h, d
    ld l, scripted_object + obj_angle
    set 7, [hl]                 ; no movement
    ld l, scripted_object + obj_counter2
    ld [hl], 1
    ret
    .assert $ <= $552A
