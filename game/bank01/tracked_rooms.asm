; Eight rooms of map group 0 note the rooms entered through screen edges
; after leaving them: once one is entered again with eight other rooms
; listed, its bit of tracked_room_refresh_flags is set. The lists are in
; WRAM bank 3.
    .include "shared_names.inc"
    .bank 1

    .org $5ECE
; Every tracked room on the way into room_index, group 0 only.
func_01_5ece:
    ld a, [map_group]
    and a
    ret nz
    ld a, 3
    ldh [$70], a            ; SVBK
    ld hl, tracked_room_table
    ld b, 8
.room:
    ld a, [hl+]
    ld c, a
    ld a, [hl]
    ld e, a
    push bc
    .assert $ == $5EE1
    call func_01_5efd
    pop bc
    inc hl
    dec b
    jr nz, .room
    xor a
    ldh [$70], a
    ret
    .assert $ == $5EED

; The tracked rooms, each with the low byte of its list at 0xDF00 + byte;
; pair k owns bit 7 - k of the flags.
tracked_room_table:
    .db $F8, $C0, $9E, $C8, $67, $D0, $72, $D8
    .db $5F, $E0, $10, $E8, $6F, $F0, $F6, $F8
    .assert $ == $5EFD

; Tracked room C, list at 0xDF00 + E, B = 8 - k; HL is kept.
func_01_5efd:
    ld a, b
    ldh [hram_temp + 3], a
    ld d, high(tracked_room_lists)
    ld a, [room_index]
    cp c
    jr z, .entered
    ld c, a
    call .bit
    ld a, [tracked_room_refresh_flags]
    and b
    ret nz                  ; due: nothing is listed until a reader clears it
    ld b, 8
.scan:
    ld a, [de]
    cp c
    ret z                   ; listed already
    and a
    jr z, .store
    inc e
    dec b
    jr nz, .scan
    ret                     ; full
.store:
    ld a, c
    ld [de], a
    ret
.entered:
    push de
    ld b, 8
.count:
    ld a, [de]
    and a
    jr z, .clear            ; fewer than eight: only emptied
    inc e
    dec b
    jr nz, .count
    call .bit
    ld a, [tracked_room_refresh_flags]
    or b
    ld [tracked_room_refresh_flags], a
.clear:
    pop de
    xor a
    ld b, 8
.zero:
    ld [de], a
    inc e
    dec b
    jr nz, .zero
    ret
; B = the room's bit: entry 7 - k of the bit table.
.bit:
    push hl
    ldh a, [hram_temp + 3]
    dec a
    ld hl, $00F8            ; bit_mask_table
    rst $10
    ld b, [hl]
    pop hl
    ret
    .assert $ <= $5F53

    .org $5F53
; The start of play: six rooms due, every list empty.
func_01_5f53:
    ld a, $FC
    ld [tracked_room_refresh_flags], a
    ld a, 3
    ldh [$70], a
    ld hl, tracked_room_lists
    ld b, $40
    call func_044b
    xor a
    ldh [$70], a
    ret
    .assert $ == $5F68
