; The carried object's follow step: the record the controlled character
; holds or lifts is put over or beside it every frame, by its facing, the
; held record's kind and the lift phase or the walking animation.
    .include "shared_names.inc"
    .bank 6

    .org $5429
func_06_5429:
    ld a, [carried_object]
    bit 7, a
    ret nz                  ; the held record places itself
    ld b, a
    ld de, first_character_record
    xor a
    ldh [active_object_class], a
    ld a, d
    ldh [active_object_page], a
    ld a, [carry_state]
    cp $83
    jr nz, .row
    ld e, player_object + obj_anim_param
    ld a, [de]
    and $0F                 ; held: the walking animation's phase
    add b
    ld b, a
.row:
    ld e, player_object + obj_direction
    ld a, [de]
    add b
    ld hl, carried_object_offsets
    rst $18
    ld b, [hl]              ; dz
    inc hl
    ld c, [hl]              ; dx
    ld a, obj_y
    jp .held                ; HL = the held record's y
.placed:
    ld e, player_object + obj_y
    ld a, [de]
    ld [hl+], a
    inc hl
    ld e, player_object + obj_x
    ld a, [de]
    add c
    ld [hl+], a
    inc hl
    ld e, player_object + obj_z
    ld a, [de]
    add b
    ld [hl+], a
    ret
    .assert $ == $5468

; (dz, dx) by kind + phase + direction (up, right, down, left).
carried_object_offsets:
    ; kind 0x00
    .db $F8, $00, $00, $07, $06, $00, $00, $F8   ; phase 0
    .db $FA, $00, $F8, $03, $04, $00, $F8, $FC   ; phase 4
    .db $F3, $00, $F2, $00, $F3, $00, $F2, $00   ; phase 8
    .db $F3, $00, $F3, $00, $F3, $00, $F3, $00   ; phase 12
    ; kind 0x10
    .db $F4, $00, $00, $14, $0C, $00, $00, $EC   ; phase 0
    .db $F2, $00, $F2, $10, $F2, $00, $F2, $F0   ; phase 4
    .db $EF, $00, $EF, $00, $EF, $00, $EF, $00   ; phase 8
    .db $F0, $00, $F0, $00, $F0, $00, $F0, $00   ; phase 12
    ; kind 0x20, as kind 0x10
    .db $F4, $00, $00, $14, $0C, $00, $00, $EC   ; phase 0
    .db $F2, $00, $F2, $10, $F2, $00, $F2, $F0   ; phase 4
    .db $EF, $00, $EF, $00, $EF, $00, $EF, $00   ; phase 8
    .db $F0, $00, $F0, $00, $F0, $00, $F0, $00   ; phase 12
    ; kind 0x30, as kind 0x10
    .db $F4, $00, $00, $14, $0C, $00, $00, $EC   ; phase 0
    .db $F2, $00, $F2, $10, $F2, $00, $F2, $F0   ; phase 4
    .db $EF, $00, $EF, $00, $EF, $00, $EF, $00   ; phase 8
    .db $F0, $00, $F0, $00, $F0, $00, $F0, $00   ; phase 12
    ; kind 0x40
    .db $F6, $00, $00, $0A, $0A, $00, $00, $F6   ; phase 0
    .db $F4, $00, $F4, $0E, $F4, $00, $F4, $F2   ; phase 4
    .db $F2, $00, $F1, $00, $F2, $00, $F1, $00   ; phase 8
    .db $F2, $00, $F2, $00, $F2, $00, $F2, $00   ; phase 12
    .assert $ == $5508

; The held record's y (A = obj_y), in the free room at the bank's end: it
; is placed only while the block still holds the record taken up. Once it
; does not, nothing is placed and the id is forgotten (0xFF, which no table
; gives a record: 0 is an id), so that a record of that id made there later
; is not taken for it.
    .org $7FD0
func_06_5429.held:
    call func_2122
    call held_object_check
    jp z, func_06_5429.placed
    ld a, $FF
    ld [held_object_id], a
    ret
    .assert $ <= $7FE0
