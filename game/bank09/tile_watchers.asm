; Id 0x6B's watchers of the tile in their own cell (sub_ids 0x10, 0x16,
; 0x1B, 0x1C): each acts once when the tile changes.
    .include "shared_names.inc"
    .bank $09

    .org $6491
; Tile 0xD6 gone: bit 7 of the room's flags when the handed-over angle
; points left, bit 6 otherwise.
func_09_6491:
    call func_268f
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    bit 6, a
    jp nz, func_3ad9
    call func_1432
    cp $D6
    ret z
    ld a, [shared_angle]
    and $7F
    cp $18
    ld b, $80
    jr z, .set
    ld b, $40
.set:
    call func_1956
    or b
    ld [hl], a
    jp func_3ad9
    .assert $ == $64BC

    .org $658C
; The screen's edge stays shut until the first frame's tile (kept in
; angle) changes.
func_09_658c:
    call func_23b9
    jr nz, .lock
    call func_1432
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_239b
.lock:
    ld a, 1
    ld [screen_exit_lock], a
    call func_1432
    ld b, a
    ld e, scripted_object + obj_angle
    ld a, [de]
    cp b
    ret z
    xor a
    ld [screen_exit_lock], a
    jp func_3ad9
    .assert $ == $65AF

    .org $6614
; Tile 0x04 first appears, then goes.
func_09_6614:
    call func_23b9
    rst $00
    .dw .appear, func_09_6629
    .assert $ == $661C
.appear:
    call func_1432
    cp $04
    ret nz
    ld a, l
    ld [marked_cell], a
    jp func_239b
    .assert $ == $6629

func_09_6629:
    call func_268f
    call func_1432
    cp $04
    ret z
    .assert $ == $6632
; L = the cell: it becomes tile 0xE7 (lost when the tile ring is full),
; its warp waits for the character to step off, sound 0x4D.
func_09_6632:
    ld c, l
    ld a, c
    ld [warp_guard_cell], a
    ld a, $E7
    call func_3a52
    ld a, $4D
    call func_0c74
    jp func_3ad9
    .assert $ == $6644

; Tile 0x01 gone.
func_09_6644:
    call func_268f
    call func_1432
    cp $01
    ret z
    ld a, l
    ld [marked_cell], a
    jr func_09_6632
    .assert $ == $6653
