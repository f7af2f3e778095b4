; The room-object services: which numbered creatures of the eight rooms
; most recently added have been defeated, and the random order of the cells
; that random placements draw from.
    .include "shared_names.inc"

    .bank $10

    .org $5FBC
; Service H with argument L (in C for the service).
room_object_service:
    ld c, l
    ld a, h
    rst $00
    .dw func_10_601f        ; 0 clear the list
    .dw func_10_5fcb        ; 1 find or add the room
    .dw func_10_5ffd        ; 2 mark a defeat
    .dw func_10_5ffc        ; 3 nothing
    .dw func_10_602b        ; 4 random cell order
    .dw func_10_6064        ; 5 random free cell
    .assert $ == $5FCB

; The room's mask into room_defeated_mask; a room not listed takes the next
; pair in the order rooms were added, the oldest going first.
func_10_5fcb:
    ld a, [room_index]
    ld hl, defeated_room_list
    ld b, 8
.pair:
    cp [hl]
    jr z, .found
    inc hl
    inc hl
    dec b
    jr nz, .pair
    ld hl, defeated_room_ring_index
    ld c, [hl]
    ld a, c
    add a, 2
    and $0F
    ld [hl], a
    ld a, c
    and $0F
    ld hl, defeated_room_list
    rst $10
    ld a, [room_index]
    ld [hl+], a
    xor a
    ld [hl], a
    ld [room_defeated_mask], a
    ret
.found:
    inc hl
    ld a, [hl]
    ld [room_defeated_mask], a
    ret
    .assert $ == $5FFC

func_10_5ffc:
    ret

; The number in bits 4-6 of the hittable record's enabled byte, as a bit of
; the room's mask; a room not listed records nothing.
func_10_5ffd:
    ld a, [room_index]
    ld hl, defeated_room_list
    ld b, 8
.pair:
    cp [hl]
    jr z, .found
    inc hl
    inc hl
    dec b
    jr nz, .pair
    ret
.found:
    inc hl
    ld e, hittable_object + obj_enabled
    ld a, [de]
    and $70
    swap a
    add a, $F8              ; the bit masks at 00F8
    ld c, a
    ld b, 0
    ld a, [bc]
    or [hl]
    ld [hl], a
    ret
    .assert $ == $601F

func_10_601f:
    xor a
    ld [defeated_room_ring_index], a
    ld hl, defeated_room_list
    ld b, $10
    jp func_044b
    .assert $ == $602B

; A shuffle of 0x00-0xFF in WRAM bank 4 D000-D0FF; the last place is
; swapped once more than the others. Bank 1 is selected afterwards.
func_10_602b:
    push de
    ld a, 4
    ldh [$70], a            ; SVBK
    ld hl, $D000
.identity:
    ld [hl], l
    inc l
    jr nz, .identity
    call func_041a
    ld d, h
    ld e, a
    ld l, $FF
    call func_10_605e
.shuffle:
    call func_041a
    push hl
    ld c, l
    call func_019d          ; H = a place below L
    ld e, h
    pop hl
    call func_10_605e
    dec l
    jr nz, .shuffle
    ld a, 1
    ldh [$70], a            ; SVBK
    pop de
    ret
    .assert $ <= $605E

    .org $605E
; Swap the bytes at DE and HL.
func_10_605e:
    ld a, [de]
    ld c, [hl]
    ld [hl], a
    ld a, c
    ld [de], a
    ret
    .assert $ == $6064
