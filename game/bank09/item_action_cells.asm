; Id 0x6B sub_id 0x0E: while the item phase is 2, counts the distinct cells
; where the character's item actions found tile 0x2A or 0x2B; the fourth
; runs the script. A broken phase starts the count again.
    .include "shared_names.inc"
    .bank $09

    .org $6427
func_09_6427:
    call func_23b9
    rst $00
    .dw func_09_6433, func_09_6447, func_09_644e, func_09_647c
    .assert $ == $6433

; Also the fall-back of a broken phase.
func_09_6433:
    call func_1956
    bit 5, a
    jp nz, func_3ad9
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    ld l, scripted_object + obj_local_30
    ld b, 6
    jp func_044b
    .assert $ == $6447

func_09_6447:
    call func_09_6483
    ret nz
    call func_239b
    .assert $ == $644E

; The cells in local_30-33 in the order found; local_34/35 stay 0 and end
; the scan. Cell 0x00 meets the first empty slot as a match, so it never
; counts.
func_09_644e:
    call func_09_6483
    jr nz, func_09_6433
    ld a, [struck_tile]
    cp $2B
    jr z, .found
    cp $2A
    ret nz
.found:
    ld a, [struck_tile_cell]
    ld c, a
    ld h, d
    ld l, scripted_object + obj_local_30
.scan:
    ld a, [hl]
    cp c
    ret z
    and a
    jr z, .empty
    inc l
    jr .scan
.empty:
    ld [hl], c
    ld a, l
    cp scripted_object + obj_local_33
    ret nz
    ld l, scripted_object + obj_state
    ld [hl], 3
    ld hl, $66F3
    call func_24fe
    .assert $ == $647C

func_09_647c:
    call func_250c
    jp c, func_3ad9
    ret
    .assert $ == $6483

; Z when the item phase is 2.
func_09_6483:
    ld a, [forced_item_state]
    and $0F
    cp 2
    ret
    .assert $ == $648B
