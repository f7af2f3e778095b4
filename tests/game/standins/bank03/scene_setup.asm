; Stand-ins for the scene set-up routines of bank 3 that the scripted
; sequences use.
    .include "shared_names.inc"
    .bank 3

; Clear the scene's objects: the scripted records of pages D2-DF and the
; record D000, then the object graphics upkeep.
    .org $539C
func_03_539c:
    call $3554
    call func_353c
    jp $1606
    .assert $ <= $54EC

; The alternate palettes black, taken for every palette but BG palette 1.
; SVBK = 0.
    .org $5504
func_03_5504:
    ld a, 2
    ldh [$70], a
    ld hl, palette_alternate
    ld b, $80
    call func_044b
    ldh [$70], a
    dec a
    ldh [palette_alt_source_obj], a
    ldh [palette_dirty_obj], a
    ld a, $FD
    ldh [palette_alt_source_bg], a
    ldh [palette_dirty_bg], a
    ret
    .assert $ <= $551F

; Scene placement B (0xFF: none): the upkeep, the placement list, room_vars
; byte 0 = 0, then the object graphics slots of screen_substate 5, 6 or 7.
    .org $6405
func_03_6405:
    ld a, b
    inc a
    ret z
    push bc
    call $1606
    pop bc
    call $2DC5
    call $3048
    xor a
    ld [room_vars], a
    ld a, [screen_substate]
    sub 5
    ret c
    cp 3
    ret nc
    ld hl, .presets
    rst $18
    ld a, [hl+]
    ld b, [hl]
    jp func_03_642e
    .assert $ <= $642E

    .org $7E58              ; free room past the bank's last routine
.presets:                   ; first set, slots
    .db $04, 3, $0F, 6, $13, 2
    .assert $ <= $7E60

; Slots 0 to B-1 = sets A on, then every object graphics set reloaded.
    .org $642E
func_03_642e:
    call func_03_6434
    jp $161E
    .assert $ <= $6434
