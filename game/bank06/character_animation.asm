; The animations of the class-0x00 records: a start from the list of an id
; and the per-frame tick, both ending in the entry reader. An entry is
; [duration][frame][param]; a duration 0xFF makes the next byte o a jump of
; 256 - o bytes back, and only one jump is taken per load.
    .include "shared_names.inc"
    .bank 6

    .org $4408
; Start animation A of the record on page D from the list of the id of the
; D000 record: the item-use records pose the character, whatever their own id.
func_06_4408:
    ld e, player_object + obj_local_30
    ld [de], a
    add a                   ; 8 bits: numbers from 0x80 wrap into the list
    ld c, a
    ld b, 0
    ld a, [first_character_record + obj_id]
    jr func_06_441d.list
    .assert $ == $4414

; The tick: one frame off the entry's time; at 0 the next entry. HL, not DE,
; reaches the counter, so a tick that loads nothing leaves E as it was.
func_06_4414:
    ld h, d
    ld l, player_object + obj_anim_counter
    dec [hl]
    ret nz
    inc l
    inc l                   ; anim_pointer
    jr func_06_4428
    .assert $ == $441D

; Start: BC = twice the animation number, from the list of the record's own id.
func_06_441d:
    ld e, player_object + obj_id
    ld a, [de]
.list:
    .assert $ == $4420
    ld hl, object00_animation_table
    rst $18                 ; HL += 2 x A
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    add hl, bc              ; the list word of the animation
    .assert $ == $4428

; Load the entry whose address is the word at HL. Leaves E = local_31,
; A = C = the frame and HL at the entry after it: callers go on from there.
func_06_4428:
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    cp $FF
    jr nz, .entry
    ld b, a                 ; 0xFF
    ld c, [hl]
    add hl, bc              ; back from the jump byte by 256 - o
    ld a, [hl+]             ; taken as a duration, even another 0xFF
.entry:
    ld e, player_object + obj_anim_counter
    ld [de], a
    ld a, [hl+]
    ld c, a
    ld a, [hl+]
    inc e                   ; anim_param
    ld [de], a
    inc e                   ; anim_pointer
    ld a, l
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld e, player_object + obj_local_31
    ld a, c
    ld [de], a
    ret
    .assert $ == $4447

; The animation list of each class-0x00 id 0x00-0x13. Id 0x13 holds the
; address of id 0x09's frame data, not a list.
    .org $446F
object00_animation_table:
    .dw $5A21, $5A91, $5E16, $5E9B, $5E9B, $5E9B, $5E9B, $5E9B
    .dw $5A97, $5A21, $5EB4, $6258, $653B, $67EC, $6016, $6258
    .dw $653B, $67EC, $6016, $5ED2
    .assert $ == $4497

; Of the list of ids 0x00 and 0x09 (06:5A21) only the words of animations
; 0x30-0x33 are given: they hold the start of those ids' sprite data, not a
; sequence.
    .org $5A21 + 2 * $30
    .dw $5D9E, $5D9E, $5D9E, $5D9E
