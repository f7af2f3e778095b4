; Stand-ins for the animation of the class-0x00 records. The start and the
; entry reader do their work (the test brings object00_animation_table at
; 06:446F and the entries).
    .include "shared_names.inc"
    .bank 6

; Start: BC = 2 x the animation number, D = the record's page. HL = the
; id's list word + BC, then as the reader.
    .org $441D
func_06_441d:
    ld e, player_object + obj_id
    ld a, [de]
    ld hl, $446F            ; object00_animation_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc
    .assert $ == $4428
; The entry at the word HL points at: [duration][frame][parameter], a
; duration 0xFF jumping back by 256 - c bytes. The frame goes to local_31.
func_06_4428:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    cp $FF
    jr nz, .entry
    ld b, $FF
    ld c, [hl]
    add hl, bc
    ld a, [hl+]
.entry:
    ld e, player_object + obj_anim_counter
    ld [de], a
    ld a, [hl+]
    ld e, player_object + obj_local_31
    ld [de], a
    ld a, [hl+]
    ld e, player_object + obj_anim_param
    ld [de], a
    inc e
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ret
    .assert $ <= $446F

