; Scene set-up shared by the screens and cutscenes of bank 3: the objects of
; a scene from its placement list with the object graphics slots some
; scenes preset, the slot preset itself, clearing a scene's objects, the
; black-out through the alternate palettes, the two-phase blink timer, and
; the table of scene durations that other banks read through 00:2C8F.
    .include "shared_names.inc"
    .bank 3

; One frame of the blink timer: screen_vars + 1 counts the frames of a
; phase, screen_vars + 5 is the phase; phase 0 lasts 5 frames, phase 1 34.
; A = the phase, Z when it is 0.
    .org $5380
func_03_5380:
    ld hl, screen_vars + 1
    dec [hl]
    jr nz, .phase
    ld a, [screen_vars + 5]
    xor 1
    ld [screen_vars + 5], a
    ld [hl], 5
    jr z, .phase
    ld [hl], $22
.phase:
    ld a, [screen_vars + 5]
    and a
    ret
    .assert $ <= $539C

; The scene's objects gone: the scripted records from page D2 on and the
; controlled character's, then the upkeep frees their graphics slots.
    .org $539C
func_03_539c:
    call func_3554          ; scripted records D240-DF40 cleared
    call func_353c
    jp func_1606            ; object graphics upkeep
    .assert $ <= $53A5, "the clear runs into the first intro screen's sprites"

; Frames a scene waits, by index; read from other banks through 00:2C8F.
    .org $54E0
scene_duration_table:
    .db $3C, $B4, $3C, $50, $78, $B4, $3C, $3C, $3C, $70, $78, $78
    .assert $ == $54EC

; Black-out: the alternate palettes cleared to black and taken for every
; object palette and every background palette but 1. The masks are stored,
; not added to: an upload pending for background palette 1 is dropped.
    .org $5504
func_03_5504:
    ld a, 2
    ldh [$70], a
    ld hl, palette_alternate
    ld b, $80
    call func_044b
    ldh [$70], a            ; WRAM bank 0, not the caller's
    ld a, $FF
    ldh [palette_alt_source_obj], a
    ldh [palette_dirty_obj], a
    ld a, $FD
    ldh [palette_alt_source_bg], a
    ldh [palette_dirty_bg], a
    ret
    .assert $ == $551F

; The objects of placement list B (0xFF: none at all), then for the scenes
; of screen_substate 5-7 their graphics slots.
    .org $6405
func_03_6405:
    ld a, b
    inc a
    ret z
    push bc
    call func_1606          ; object graphics upkeep
    pop bc
    call func_2dc5          ; HL = word B of scene_placement_table
    call func_3048          ; the objects of the list at HL
    xor a
    ld [room_vars], a
    ld a, [screen_substate]
    sub 5
    cp 3
    ret nc
    ld hl, .presets
    rst $18
    ld a, [hl+]
    ld b, [hl]
    jr func_03_642e
.presets:                   ; first graphics set, slots
    .db $04, 3
    .db $0F, 6
    .db $13, 2
    .assert $ <= $642E

; B object graphics slots from the first: sets A, A + 1, ..., all marked in
; use; then every object graphics set is loaded again.
    .org $642E
func_03_642e:
    call func_03_6434       ; B slots [A + i][1]
    jp func_161e            ; every object graphics set again
    .assert $ == $6434
