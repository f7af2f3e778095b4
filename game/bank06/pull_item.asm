; Item-use id 0x08: while its button is held, the character is pulled
; toward, or pushed away from, the first cell of the map group's target
; tile along its facing; the two modes take turns from use to use.
    .include "shared_names.inc"
    .bank 6

    .org $51CD
; player_face_up 0xFF ends it in any state.
func_06_51cd:
    ld a, [player_face_up]
    inc a
    jr z, func_06_51f7.clear
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_51db, func_06_51f7
    .assert $ == $51DB

; State 0: the linked record at D600, the turn, then state 1 in this run.
func_06_51db:
    ld a, [ground_effect_state]
    and a
    jr nz, func_06_51f7.clear
    call func_23a5          ; state 1
    ld l, player_object + obj_local_37
    ld [hl], $FF
    ld l, player_object + obj_related_object2
    xor a
    ld [hl+], a
    ld [hl], $D6
    call func_06_532f
    call func_2aab
    call func_17b1
    .assert $ == $51F7

; State 1: the pull, or the push away, in every run with a target.
func_06_51f7:
    ld a, [ground_effect_state]
    and a
    jr nz, .toggle
    ld a, [player_airborne]
.in_air:
    rla                     ; bit 7: in the air
    jr c, .toggle
    .assert $ == $5203
    call func_06_53e8
    jr z, .toggle
    ld a, $AF
    call func_0c74
    ld a, [item_levels + 1]
    add a
    inc a                   ; bit 1: toward the target
    ld [pull_item_state], a
    .assert $ == $5215
    call func_06_53c2
    call func_06_524b
    ret z
    call func_1e6f
    ld hl, pull_item_state
    set 6, [hl]
    bit 1, [hl]
    jr nz, .angle
    xor $10                 ; away
.angle:
    ld e, player_object + obj_angle
    ld [de], a
    ld hl, first_character_record + obj_angle
    ld [hl], $FF            ; the character does not walk
    ld c, a
    ld b, $3C
    jp func_22d9
    .assert $ == $5238
; An end from state 1 flips the mode of the next use.
.toggle:
    ld hl, item_levels + 1
    ld a, [hl]
    xor 1
    ld [hl], a
.refresh:
    ld hl, hud_refresh_flags
    set 0, [hl]
.clear:
    xor a
    ld [pull_item_state], a
    jp func_06_49e7
    .assert $ == $524B

; The target along D000's facing: NZ with B, C = the centre of its cell and
; FF8F, FF8E = D000's y and x; Z when none (D100 controlled, a group
; without one, a tile 0 met first). The second probe line only when the
; first finds nothing. DE kept.
func_06_524b:
    ld a, [controlled_object_page]
    rra
    jr c, .none
    ld a, [map_group]
    ld hl, pull_target_tiles
    rst $10
    ld a, [hl]
    and a
    ret z
    push de
    ld d, a
    ld a, [first_character_record + obj_direction]
    ld l, a
    add a
    add a
    add l                   ; 5 bytes an entry
    ld hl, pull_target_probe_table
    rst $10
    ld e, [hl]
    inc hl
    call func_06_5274
    call z, func_06_5274
    pop de
    ret
.none:
    xor a
    ret
    .assert $ <= $5274

    .org $5274
; One probe line: HL = its (dy, dx), D = the tile, E = the cell step; the
; cells from D000's position + (dy, dx) on, until tile D or a tile 0. The
; cell index wraps within page CF; once round to its first cell the line
; holds neither, and ends as at a tile 0 (Z).
func_06_5274:
    ld a, [first_character_record + obj_y]
    ldh [hram_temp + 5], a
    add [hl]
    ld b, a
    inc hl
    ld a, [first_character_record + obj_x]
    ldh [hram_temp + 4], a
    add [hl]
    ld c, a
    inc hl
    push hl
    call func_1435
    ld c, l                 ; the first cell
.cell:
    and a
    jr z, .done
    cp d
    jr z, .found
    ld a, l
    add e
    ld l, a
    jp .round
.found:
    ld a, l
    and $F0
    or 8
    ld b, a
    ld a, l
    swap a
    and $F0
    or 8                    ; NZ
    ld c, a
.done:
    pop hl
    ret
    .assert $ <= $52A6

    .org $52A6
; By D000's direction: [cell step][dy, dx of line 1][dy, dx of line 2].
pull_target_probe_table:
    .db -16, 0, -3, 0, 2
    .db 1, 0, 0, 4, 0
    .db 16, 0, -3, 0, 2
    .db -1, 0, 0, 4, 0
; The target tile by map group, 0 for none.
pull_target_tiles:
    .db $00, $E3, $00, $3F, $3F, $3F, $3F, $3F
    .assert $ == $52C2

; The next cell of the line walk, in the free room at the bank's end: Z
; once round to the first cell.
    .org $7FC0
func_06_5274.round:
    cp c
    jp z, func_06_5274.done
    ld a, [hl]
    jp func_06_5274.cell
    .assert $ <= $7FD0
