; Id 0x70: a talker whose answer follows game flag 0x25 (sub_id 0), and the
; watcher that keeps the flag: set unless exactly four cells of the room
; show tile 0xD9.
    .include "shared_names.inc"
    .bank $09

    .org $6C3A
func_09_6c3a:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .watcher
    call func_23b9
    jr nz, .running
    inc a
    ld [de], a
    ld a, [warp_dest_position]
    cp 4
    ld hl, $6A56
    jr z, .script
    ld hl, $6A61
.script:
    call func_24fe
    call func_15e9
    jp func_1e03
; Its scripts never end; it turns to a player close by.
.running:
    call func_250c
    ld c, $0E
    call func_1f04
    jp func_2646
; Only while the room is in play; the count ends at cell 0.
.watcher:
    call func_268f
    call func_2697
    ld c, 0
    ld a, $D9
    call func_15ba
    jr nz, .counted
.more:
    inc c
    inc l
    dec l
    jr z, .counted
    dec l
    call tile_count_below
    jr z, .more
.counted:
    ld a, c
    cp 4
    ld a, $25
    jp z, func_30d3
    jp func_30cd
    .assert $ <= $6C8E

; The search below a hit, Z from the DEC L before the call: below cell 1
; only cell 0 is left, and func_15be from cell 0 would wrap through C0-FF
; back onto the hit. In free room: the watcher's room is full.
    .org $7FDD
tile_count_below:
    jp nz, func_15be
    cp [hl]
    ret
