; The room of the toggle and its reveal (room 0xB5): a character who answers
; by the room's progress (sub_id 0x00), a hidden figure shown once the
; toggle reads 1 (sub_id 0x01), and the item 0x43 it leaves (sub_id 0x04).
; Their scripts do the talking and the scene.
    .include "shared_names.inc"
    .bank $09

    .org $6140
; The talking character: its script's first commands run in the set-up
; frame.
func_09_6140:
    call func_23b9
    jr nz, .frame
    call func_239b
    call func_15e9
    ld hl, $6665
    call func_24fe
    call func_1e27
    xor a
    ld [room_vars + 1], a
.frame:
    call func_25b8
    call func_261d
    jp func_250c
    .assert $ == $6161

; The hidden figure. Once the scene has played, a later visit only puts the
; toggle's set tile back into the map (no tile change, no collision).
func_09_6161:
    call func_23b9
    jr nz, .frame
    call func_239b
    call func_1956
    bit 6, a
    jr z, .hidden
    ld a, $0B
    ld [room_tile_map + $68], a
    jp func_3ad9
.hidden:
    call func_15e9
    call func_1e30
    call func_1e39
    xor a
    ld [toggle_flags + 1], a
    ld hl, $66AA
    call func_24fe
    ret
.frame:
    call func_25b8
    .assert $ == func_09_618f    ; on into the script to its end

; The item 0x43, made when the scene has played and the item is still
; there; its text once it is owned.
    .org $626E
func_09_626e:
    call func_23b9
    rst $00
    .dw func_09_6278, func_09_6289, func_250c
    .assert $ == $6278

; The state goes on whether or not a record was free for the item.
func_09_6278:
    call func_1956
    and $60
    cp $40
    ret nz
    ld bc, $4300
    call func_09_6391
    jp func_239b
    .assert $ == $6289

func_09_6289:
    ld a, $43
    call func_1717
    ret nc
    call func_239b
    ld hl, freeze_flags
    set 7, [hl]
    ld a, 1
    ld [cutscene_active], a
    ld hl, $66A5
    jp func_24fe
    .assert $ == $62A2
