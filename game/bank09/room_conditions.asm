; Id 0x6B's watchers of the room's shared counters and bits (sub_ids 0x1D,
; 0x23, 0x24, 0x25) and a plain script runner (0x26).
    .include "shared_names.inc"
    .bank $09

    .org $6653
; Places the counted tiles' objects from list 11:7E96, then waits for the
; count to reach 2.
func_09_6653:
    call func_23b9
    jr nz, func_09_6669
    call func_239b
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    ld hl, $7E96
    jp func_3048
    .assert $ == $6669

func_09_6669:
    ld a, [room_object_counter]
    cp 2
    ret nz
    call func_1956
    set 7, [hl]
    jp func_3ad9
    .assert $ == $6677

    .org $66EF
; The order bit 2, bit 0, bit 1: bit 7 marks bit 2 seen alone, bit 6 bit 0
; seen next. Two bits set between frames miss the exact values.
func_09_66ef:
    call func_23b9
    jr nz, func_09_6719
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    ld hl, room_event_bits
    ld a, [hl]
    cp $04
    jr nz, .not_first
    set 7, [hl]
.not_first:
    cp $85
    jr nz, .not_second
    set 6, [hl]
.not_second:
    and $07
    cp $07
    ret nz
    ld e, scripted_object + obj_counter
    ld a, $1E
    ld [de], a
    jp func_239b
    .assert $ == $6719

; 30 frames on: the right order opens cell 0x5C; any other buzzes.
func_09_6719:
    call func_2387
    ret nz
    ld a, [room_event_bits]
    bit 6, a
    ld a, $5A
    jr z, .sound
    ld c, $5C
    ld a, $05
    call func_3a52
    call func_24ad
    call func_1956
    or $80
    ld [hl], a
    ld a, $4D
.sound:
    call func_0c74
    jp func_3ad9
    .assert $ == $673E

; room_event_bits = 1 while the toggles' low bits read 0x0E.
func_09_673e:
    ld a, [toggle_flags]
    and $0F
    cp $0E
    ld a, 0
    jr nz, .store
    inc a
.store:
    ld [room_event_bits], a
    ret
    .assert $ == $674E

; No counted creature left: 60 frames, counting this one, then the effect
; and tile 0x44 in its cell.
func_09_674e:
    call func_23b9
    jr nz, func_09_675f
    ld a, [enemy_count]
    and a
    ret nz
    call func_239b
    ld l, scripted_object + obj_counter
    ld [hl], $3C
    .assert $ == $675F

func_09_675f:
    call func_2387
    ret nz
    call func_24ad
    call func_2054
    ld c, a
    ld a, $44
    call func_3a52
    xor a
    ld [interaction_disable], a
    jp func_3ad9
    .assert $ == $6776

; Script 0B:6662 for ever; its end is not acted on.
func_09_6776:
    call func_23b9
    jp nz, func_250c
    ld hl, $6662
    call func_24fe
    jp func_239b
    .assert $ == $6785
