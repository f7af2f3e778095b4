; Id 0x6B's timed tile sequences (sub_ids 0x11, 0x14, 0x17): a struck toggle
; or the record's own creation starts a tile-command list of bank 0x14 or
; two tile layers.
    .include "shared_names.inc"
    .bank $09

    .org $64BC
; Its own toggle object here; once struck, list 14:4E12 with the player
; held and the screen's edge shut.
func_09_64bc:
    call func_23b9
    rst $00
    .dw func_09_64c6, func_09_64e5, func_09_6503
    .assert $ == $64C6

; With no secondary record free it waits all the same: another toggle of
; the room may still be struck.
func_09_64c6:
    call func_239b
    ld a, [companion_id]
    cp $0C
    jp z, func_3ad9
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    call func_3ea7
    ret nz
    ld [hl], $05
    inc l
    ld [hl], $01
    jp func_21fd
    .assert $ == $64E5

func_09_64e5:
    ld a, [toggle_flags + 1]
    and a
    ret z
    ld a, $81
    ld [cutscene_active], a
    ld [freeze_flags], a
    ld [screen_exit_lock], a
    call func_1956
    set 6, [hl]
    call func_239b
    ld hl, $4E12
    jp func_3d53
    .assert $ == $6503

func_09_6503:
    call func_09_621c
    ret nz
    call func_3d5b
    ret nc
    xor a
    ld [cutscene_active], a
    ld [freeze_flags], a
    ld [screen_exit_lock], a
    jp func_3ad9
    .assert $ == $6518

    .org $6559
; List 14:4C6A from its creation (after any wait already in counter); its
; end sets bit 7 of room_vars.
func_09_6559:
    call func_09_621c
    ret nz
    call func_23b9
    rst $00
    .dw .start, func_09_6570
.start:
    call func_239b
    ld hl, $4C6A
    jp func_3d53
    .assert $ <= $6570

    .org $6570
func_09_6570:
    call func_3d5b
    ret nc
    ld hl, room_vars
    set 7, [hl]
    jp func_3ad9
    .assert $ == $657C

    .org $65AF
; A toggle struck after this record was made: two tile layers, up from
; cell 0x47 and right from cell 0x14.
func_09_65af:
    call func_23b9
    jr nz, func_09_65c3
    xor a
    ld [toggle_flags + 1], a
    call func_1956
    bit 6, a
    jp nz, func_3ad9
    call func_239b
    .assert $ == $65C3

func_09_65c3:
    ld a, [toggle_flags + 1]
    and a
    ret z
    call func_1956
    set 6, [hl]
    ld a, $4D
    call func_0c74
    ld bc, $0047
    ld e, 8
    call func_09_65e5
    ld bc, $0114
    ld e, 6
    call func_09_65e5
    jp func_3ad9
    .assert $ == $65E5

; A secondary tile layer (id 0x0C): counter2 E, angle B, y (its cell) C.
; NZ and nothing when none is free.
func_09_65e5:
    call func_3ea7
    ret nz
    ld [hl], $0C
    ld l, secondary_object + obj_counter2
    ld [hl], e
    ld l, secondary_object + obj_angle
    ld [hl], b
    ld l, secondary_object + obj_y
    ld [hl], c
    ret
    .assert $ == $65F5
