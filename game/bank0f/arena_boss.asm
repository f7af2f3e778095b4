; Id 0x04: the boss fought alone in the closed arena. Its first frames
; rebuild the screen as the arena, make its shadow and the companion that
; darkens the room, and stage its entrance; then it runs attack states
; taken from eight fixed sequences, chosen by its health, until its health
; runs out and the defeat sequence reloads the arena plain and ends it.
; The attack states themselves are in arena_boss_attacks.asm.
    .include "shared_names.inc"
    .bank $0F

arena_boss_room                 equ $9E

    .org $506B
func_0f_506b:
    jr z, arena_boss_states
    cp 3
    ret c                   ; frozen
    jr nz, arena_boss_states         ; hit or knocked back: nothing more
    .assert $ == $5072
; Health out: once the controlled character is free to act, mark the arena
; beaten, start state 14 and say so.
func_0f_5072:
    call func_1ce6
    ret nc                  ; status 3 again next frame
    ld h, d
    ld l, hittable_object + obj_health
    ld [hl], $40            ; no status 3 on the next frame
    ld l, hittable_object + obj_state
    ld [hl], $0E
    inc l
    ld [hl], 0
    inc l
    ld [hl], $78
    ld a, 1
    ld [interaction_disable], a
    ld a, $67
    call func_0c74
    ld a, $B4
    call func_0f_56ec
    ld a, $0E
    call func_2772
    call func_1956          ; HL on the room's byte of room_flags
    set 7, [hl]
    ld l, $9A
    set 7, [hl]
    ld l, arena_boss_room
    set 7, [hl]
    ld a, $F0
    call func_0c74
    ld bc, $2F0E
    jp func_184b
    .assert $ == $50B1
arena_boss_states:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $50B5
    .dw func_0f_50d3, func_0f_5160, func_0f_5174, func_0f_518d, func_0f_51af
    .dw func_0f_51d7, func_0f_51f6, func_0f_5219
    .dw func_0f_5224, func_0f_52c5, func_0f_5362, func_0f_5427, func_0f_5529
    .dw func_0f_565b
    .dw func_0f_5679
    .assert $ == $50D3

; The arena, built in one frame with the screen off; the shadow is linked
; untested, since the creator has just freed every record (with none free
; the link is page 0xE0's, which the landing leaves alone).
func_0f_50d3:
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl], 1
    ld l, hittable_object + obj_tile_base
    ld [hl], 0
    ld l, hittable_object + obj_y
    ld [hl], $48
    ld l, hittable_object + obj_x
    ld [hl], $78
    ld l, hittable_object + obj_z
    dec [hl]
    ld hl, first_character_record + obj_y
    ld [hl], $88
    ld l, obj_x
    ld [hl], $78
    ld l, obj_direction
    ld [hl], 0
    ld l, obj_enabled
    ld [hl], 3
    ld hl, object_gfx_slots
    ld a, $16
    ld [hl+], a
    ld [hl], 1
    inc l
    ld a, $18
.slots:
    ld [hl+], a
    ld [hl], 1
    inc l
    inc a
    cp $1C
    jr nz, .slots
    xor a
    ld b, 6
.free:
    ld [hl+], a
    dec b
    jr nz, .free
    ld bc, $0012
    call boss_shadow_marker
    ld e, hittable_object + obj_related_object2
    ld a, secondary_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    call func_02c1
    ld a, arena_boss_room
    ld [room_index], a
    ld a, 3
    ld [room_gfx_variant], a
    call func_32dc
    call func_381a
    call func_3737
    call func_12dd
    call func_128c
    call func_1a5e
    ld a, $8B
    call func_04e7
    ld a, $B1
    ld [restore_palette_header], a
    ld a, $B0
    call func_0602
    ld a, 2
    call func_02ea          ; the screen back on
    ldh a, [active_object_page]
    ld d, a
    call func_1e30
    jp func_3171            ; in from white
    .assert $ <= $5160

    .org $5160
; The companion (id 0x60) that darkens the room; it counts this record's
; counter up to 1 when it is done.
func_0f_5160:
    call func_2e15
    ret nz                  ; tried again next frame
    ld [hl], $60
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    ld h, d
    ld l, hittable_object + obj_counter2
    ld [hl], $3C
    jp step_state
    .assert $ <= $5174

    .org $5174
func_0f_5174:
    ld e, hittable_object + obj_counter
    ld a, [de]
    and a
    ret z                   ; the companion is not done
    call count_down2
    jp nz, flicker
    dec l
    ld [hl], $C1
    ld a, $0D
    call func_2772
    call func_1e30
    jp step_state
    .assert $ <= $518D

    .org $518D
; Rising: a sound every 64 frames.
func_0f_518d:
    call count_down
    jr z, .landed
    ld a, [hl]
    and $3F
    ld a, $B8
    call z, func_0c74
    jp func_275f
.landed:
    ld l, hittable_object + obj_z
    inc [hl]                ; from one pixel up to the ground
    call arena_shadow_grows
    ld a, 1
    call func_2772
    jp step_state
    .assert $ <= $51AF

    .org $51AF
func_0f_51af:
    ld e, hittable_object + obj_anim_param
    ld a, [de]
    inc a
    jp nz, func_275f
    ld a, $B1
    call func_0602
    ld a, $32
    call func_05b6
    ld hl, object_gfx_slots + 2
    ld [hl], $17
    inc l
    ld [hl], 1
    ldh a, [active_object_page]
    ld d, a
    call step_state
    inc l
    inc l
    ld [hl], $0F
.animation_2:
    ld a, 2
    jp func_2772
    .assert $ <= $51D7

    .org $51D7
; Landed: the vertical shake lasts as long as the next state.
func_0f_51d7:
    call count_down
    ret nz
    ld a, $78
    ld [hl-], a
    ld [screen_shake_timers], a
    dec l
    inc [hl]
    ld a, $67
    call func_0c74
    ld a, 3
    call func_2772
    call func_1a6a
    call func_3110
    jp func_0f_582a.page
    .assert $ <= $51F6

    .org $51F6
func_0f_51f6:
    call count_down
    jp nz, func_275f
    ld [hl], $1E
    dec l
    dec l
    inc [hl]
    xor a
    ld hl, object_gfx_slots + 6
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld [interaction_disable], a
    ld [freeze_flags], a
    ld bc, $2F0D
    call func_184b
    jp func_0f_51af.animation_2
    .assert $ <= $5219

    .org $5219
func_0f_5219:
    ld a, $34
    ld [music_playing], a
    call func_0c74
    jp func_0f_574e
    .assert $ <= $5224

; ---- the defeat sequence ----

    .org $5679
func_0f_5679:
    inc e                   ; E on sub_state
    ld a, [de]
    rst $00
    .assert $ == $567C
    .dw func_0f_5684, func_0f_56b3, func_0f_56c5, func_0f_56d9
    .assert $ == $5684

; Flicker, then leave the defeat effect in place, retrying each frame
; while no record is free.
func_0f_5684:
    call count_down
    jp nz, flicker
    inc [hl]                ; 1: the next try decrements it to 0 again
    ld e, 4
    call func_0f_57d2
    ret nz
    ld l, secondary_object + obj_sub_id
    ld [hl], 1
    call func_21fd
    ld e, hittable_object + obj_related_object2
    ld a, secondary_object
    ld [de], a
    inc e
    ld a, h
    ld [de], a
    ld hl, enemy_count
    inc [hl]
    call func_1e39          ; HL on draw_flags
    ld l, hittable_object + obj_sub_state
    inc [hl]
    ld l, hittable_object + obj_z
    ld [hl], 0
    ld a, $BC
    jp func_0c74
    .assert $ <= $56B3

    .org $56B3
; The effect's animation is read unchecked: it ends, then the fade.
func_0f_56b3:
    ld a, obj_anim_param
    call func_2122
    bit 7, [hl]
    ret z
    ld h, d
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], 8
    jp func_313b            ; fast toward white
    .assert $ <= $56C5

    .org $56C5
func_0f_56c5:
    call count_down
    ret nz
    ld [hl], $1E
    dec l
    inc [hl]
    xor a
    ld [restore_palette_header], a
    call func_0f_582a       ; the plain arena
    ld a, 2
    jp func_315c            ; slowly back in
    .assert $ <= $56D9

    .org $56D9
func_0f_56d9:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call count_down
    ret nz
    xor a
    ld [interaction_disable], a
    call func_249f
    jp func_2e28
    .assert $ <= $56EC

; ---- services of the attack states ----

    .org $56EC
; Pose graphics group A (0xB2-0xB7) into slot 2 as set A - 0x94.
func_0f_56ec:
    push af
    call func_0602
    ld a, $33
    call func_05b6
    pop af
    sub $94
    ld hl, object_gfx_slots + 4
    ld [hl+], a
    ld [hl], 1
    ldh a, [active_object_page]
    ld d, a
    ret
    .assert $ <= $5704

    .org $5704
; The wobbles, HL on counter: away from local_30 ever wider, back toward
; it ever narrower, the sign flipping every two frames.
func_0f_5704:
    ld a, [hl]
    and $3E
    rrca
    ld b, a
    ld a, $20
    sub b
.amount:
    bit 1, [hl]
    jr z, .add
    cpl
    inc a
.add:
    ld l, hittable_object + obj_local_30
    add a, [hl]
    ld l, hittable_object + obj_x
    ld [hl], a
    jp flicker
    .assert $ == $571B
func_0f_571b:
    ld a, $8D
    call func_0c74
    ld h, d
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $3C
    ld l, hittable_object + obj_x
    ld a, [hl]
    ld l, hittable_object + obj_local_30
    ld [hl], a
    ret
    .assert $ == $5730
func_0f_5730:
    ld a, [hl]
    and $3E
    rrca
    jr func_0f_5704.amount
    .assert $ == $5736

; The next state of the sequence at local_35, a new sequence after its
; last; health counts only when one is chosen.
func_0f_5736:
    ld h, d
    ld l, hittable_object + obj_local_35
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    and a
    jr z, func_0f_574e
.enter:
    ld c, l
    ld b, h
    ld h, d
    ld l, hittable_object + obj_state
    ld [hl+], a
    ld [hl], 0
    ld l, hittable_object + obj_local_35
    ld [hl], c
    inc l
    ld [hl], b
    ret
    .assert $ == $574E
func_0f_574e:
    ld e, hittable_object + obj_health
    ld a, [de]
    cp $41
    sbc a, a
    and 4                   ; the second four below 0x41
    ld c, a
    call func_041a
    and 3
    add a, c
    add a, a
    ld hl, id04_sequence_table
    add a, l                ; the table does not cross a page
    ld l, a
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    jr func_0f_5736.enter
    .assert $ == $5769

id04_sequence_table:
    .dw id04_sequences, id04_sequences + 4, id04_sequences + 6, id04_sequences + 11
    .dw id04_sequences + 14, id04_sequences + 16, id04_sequences + 21, id04_sequences + 26
    .assert $ == $5779
id04_sequences:
    .db 8, 10, 9, 0
    .db 9, 0
    .db 10, 8, 9, 10, 0
    .db 10, 8, 0
    .db 12, 0
    .db 11, 13, 8, 10, 0
    .db 11, 12, 9, 10, 0
    .db 13, 0
    .assert $ == $5795

func_0f_5795:
    ld bc, $0E0F
    call random_masked
    ld hl, id04_spot_table
    ld a, b
    add a, l
    ld l, a
    ld a, [hl+]
    ld e, hittable_object + obj_y
    ld [de], a
    ld a, [hl]
    ld e, hittable_object + obj_x
    ld [de], a
    ld a, c
    add a, low(id04_delay_table)
    ld l, a
    ld a, [hl]
    ld e, hittable_object + obj_counter
    ld [de], a
    ret
    .assert $ == $57B2
id04_spot_table:
    .db $30, $38, $30, $78, $30, $B8, $58, $58
    .db $58, $98, $80, $38, $80, $78, $80, $B8
    .assert $ == $57C2
id04_delay_table:
    .db $28, $28, $28, $3C, $3C, $3C, $3C, $3C
    .db $3C, $5A, $5A, $5A, $5A, $5A, $78, $78
    .assert $ == $57D2

; A secondary record of id E that follows this one: Z and H its page, or
; NZ with none free.
func_0f_57d2:
    call func_3ea7
    ret nz
    ld [hl], e
    ld l, secondary_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    xor a
    ret
    .assert $ == $57DF

; The arena's edge made solid cell by cell; column 15 is off the view.
func_0f_57df:
    ld c, $0F
    ld hl, room_collision_map + $10
    ld b, 9
.left:
    ld [hl], c
    ld a, l
    add a, $10
    ld l, a
    dec b
    jr nz, .left
    ld l, $1E
    ld b, 9
.right:
    ld [hl], c
    ld a, l
    add a, $10
    ld l, a
    dec b
    jr nz, .right
    ld l, 0
    ld b, c
.top:
    ld [hl], c
    inc l
    dec b
    jr nz, .top
    ld l, $A0
    ld b, c
.bottom:
    ld [hl], c
    inc l
    dec b
    jr nz, .bottom
    ret
    .assert $ == $580B

; The darkness's colours: palette headers 0xB1-0xB8 in turn on even frames
; of a running scene without a fade.
func_0f_580b:
    ld a, [screen_transition]
    rrca
    ret nc
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [frame_tick]
    rrca
    ret c
    ld h, d
    ld l, hittable_object + obj_local_37
    ld a, [hl]
    inc [hl]
    and 7
    add a, $B1
    ld [restore_palette_header], a
    jp func_04e7
    .assert $ <= $582A

    .org $582A
; The arena again with graphics variant A; its room-map hook applies the
; variant and clears it.
func_0f_582a:
    ld [room_gfx_variant], a
    call func_12dd
.page:
    ldh a, [active_object_page]
    ld d, a
    ret
    .assert $ == $5834

    .org $7FD0
; The larger shadow, sub_id 2, through the link state 0 made; a link to
; page 0xE0, where no record was free, is no record (func_2122 leaves A =
; H). In free room: state 3's room is full.
arena_shadow_grows:
    ld a, obj_sub_id
    call func_2122
    cp high(object_records_end)
    ret z
    ld [hl], 2
    ret
    .assert $ <= $7FE0
