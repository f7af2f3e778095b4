; The room changes of map group 0 that blend BG palettes 2-7 between two
; colour sets while the screen scrolls, their list and colour sets, the test
; and the start of such a cross-fade, and the palette header refresh that
; the other room changes take.
    .include "shared_names.inc"
    .bank 1

    .org $4733
; The new room's palette header, unless it is the one loaded.
func_01_4733:
    ld a, [loaded_gfx_sets + 1]
    ld b, a
    ld a, [room_gfx_sets + 2]
    cp b
    ret z
    .inside $473D
    ld [loaded_gfx_sets + 1], a
    jp func_04e7
    .assert $ == $4742

    .org $47CD
; Carry when this room change cross-fades; else no carry, A = 0, Z.
func_01_47cd:
    call func_01_47dd
    jr c, .yes
    xor a
    ret
.yes:
    scf
    ret
    .assert $ == $47D6

; The cross-fade of this room change, if it has one.
func_01_47d6:
    call func_01_47dd
    .assert $ == $47D9
    jp c, func_01_4808
    ret
    .assert $ == $47DD

; The entry of (room_index, transition_direction) in the list of the group:
; carry and HL at its direction byte. Only groups 0 and 1 have lists.
func_01_47dd:
    ld a, [map_group]
    cp 2
    ret nc
    ld hl, crossfade_room_lists
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.entry:
    ld a, [hl+]
    ld b, a                 ; the room entered
    ld a, [hl]
    cp $FF
    jr z, .none
    ld a, [transition_direction]
    cp [hl]
    jr nz, .next
    ld a, [room_index]
    cp b
    jr nz, .next
    scf
    ret
.next:
    inc hl
    inc hl
    inc hl
    jr .entry
.none:
    and a
    ret
    .assert $ <= $4808

    .org $4808
; Both colour sets of the entry at HL unpacked for the blend, in the area
; variant's colours, and fade kind 8; the palette header is loaded again at
; the end of the scroll whatever it is.
func_01_4808:
    ld a, 2
    ldh [$70], a            ; SVBK
    inc hl
    ld a, [hl+]             ; from set
    push hl
    add a, a
    add a, a
    ld b, a
    ld a, [area_variant]
    add a, b
    ld hl, crossfade_palette_sets
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld de, blend_from_colours
    call func_13d7
    pop hl
    ld a, [hl]              ; to set
    add a, a
    add a, a
    ld b, a
    ld a, [area_variant]
    add a, b
    ld hl, crossfade_palette_sets
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld de, blend_to_colours
    call func_13d7
    ld a, 0
    .inside $483C
    ldh [$70], a
    ld a, $FF
    ld [loaded_gfx_sets + 1], a
    jp func_3217            ; fade kind 8
    .assert $ == $4845

; By set and area variant, the colours in bank 0x16: BG palettes 2-7.
crossfade_palette_sets:
    .dw $49B0, $49E0, $4A10, $4A40
    .dw $4A70, $4AA0, $4AD0, $4B00
    .dw $4DA0, $4DD0, $4E00, $4E30
    .dw $4F20, $4F50, $4F80, $4FB0
    .dw $50A0, $50D0, $5100, $5130
    .dw $5160, $5190, $51C0, $51F0

crossfade_room_lists:
    .dw .group0, .group1
; The room entered, the direction of the change, the from and to sets.
.group0:
    .db $E0, 0, 0, 3
    .db $F0, 2, 3, 0
    .db $63, 0, 1, 2
    .db $73, 2, 2, 1
    .db $83, 0, 0, 1
    .db $93, 2, 1, 0
    .db $23, 0, 4, 5
    .db $33, 2, 5, 4
    .db $00, $FF
.group1:
    .db $00, $FF
    .assert $ == $489D
