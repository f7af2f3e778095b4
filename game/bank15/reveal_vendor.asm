; The paid reveal vendor (id 0xE4): for 60 it changes eight cells of its room
; to tile 0xF1, each with an id 5 on it. Its script (0B:7F33) does the
; talking; it calls the payment (6F49) and the reveal (6F14). A room whose
; flag byte has bit 6 set has no vendor.
    .include "shared_names.inc"
    .bank $15

    .org $6EEA
func_15_6eea:
    ld e, scripted_object + obj_state
    ld a, [de]
    and a
    jr z, .set_up
    call func_250c
    jp nc, func_2646
.gone:
    jp func_3ad9
.set_up:
    call func_1956
    bit 6, a
    jr nz, .gone
    ld h, d
    ld l, e
    inc [hl]
    call func_15e9
    call func_1e27
    ld a, $33
    call func_24f5
    ld hl, $7F33                ; 0B:7F33
    jp func_24fe
    .assert $ == $6F14

; The queue's answer is not looked at: a full ring leaves a cell as it was.
func_15_6f14:
    ld a, 1
    ld [reveal_object_suppress], a
    xor a
    ld [revealed_cell], a
    ld b, 8
.cell:
    call func_15_6f39
    call func_3ac6
    jr nz, .tile
    ld [hl], 5
    ld l, scripted_object + obj_y
    call func_2077
.tile:
    push bc
    ld a, $F1
    call func_3a52
    pop bc
    dec b
    jr nz, .cell
    ret
    .assert $ == $6F39

; C = cell B (1-8) of the table.
func_15_6f39:
    ld a, b
    add a, low(reveal_vendor_cells - 1)
    ld l, a
    ld h, high(reveal_vendor_cells)
    ld c, [hl]
    ret
    .assert $ == $6F41

; The dispatcher's entry of the payment begins in the table's fourth byte.
reveal_vendor_cells:
    .db $23, $35, $3B
func_15_6f44:
    .db $43, $59, $5B, $66, $73
    .assert $ == $6F49

; CFD0 = 1 when the price (index 8, 60) was taken, else 0.
reveal_vendor_payment:
    xor a
    ld [room_vars + $10], a
    ld a, 8
    call func_1739
    ret nz
    ld a, 8
    call func_1751
    ld a, 1
    ld [room_vars + $10], a
    ret
    .assert $ == $6F5E
