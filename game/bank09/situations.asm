; The situation number: the game's progress reduced to one byte,
; progress_branch, from game flags 0x28, 0x27 and 0x19, the pieces of item
; 0x40, progress_stage and one room's flag. Scripts branch on it and the
; hint text is chosen by it. Only 0x17 and 0x1F of the pieces are special;
; every other value counts by its highest piece.
    .include "shared_names.inc"
    .bank $09

    .org $7D8B
; progress_branch, recomputed on every call; flag 0x27 is set the first time
; the pieces read 0x17. DE kept (the caller's page); B = 0x2A on the
; one-piece path.
func_09_7d8b:
    ld a, $28
    call func_30c7
    ld a, $0E
    jp nz, func_09_7df2
    ld a, $40
    call func_1717
    jr c, .owned
    xor a                   ; pieces count only when the item is owned
.owned:
    cp $17
    jr nz, .not_17
    ld a, $27
    call func_30cd
    ld a, $0A
    jp func_09_7df2
.not_17:
    cp $1F
    jr nz, .highest
    ld a, $27
    call func_30c7
    ld a, $0B
    jp nz, func_09_7df2
    ld a, $05
    jp func_09_7df2
.highest:
    call func_01ea
    jr nc, .store           ; no pieces: 0
    inc a
.store:
    ld [progress_branch], a
    cp 1
    jr z, .one
    cp 8
    ret nz
    ld a, [progress_stage]
    cp 9
    ld a, $0D
    jp z, func_09_7df2
    ld a, $19
    call func_30c7
    ret z
    ld a, $0C
    jp func_09_7df2
; Room 0x2A of group 1, once its event has happened.
.one:
    ld a, 1
    ld b, $2A
    call func_1963
    bit 6, a
    ret z
    ld a, 9
    jp func_09_7df2
    .assert $ == $7DF2

func_09_7df2:
    ld [progress_branch], a
    ret
    .assert $ == $7DF6
