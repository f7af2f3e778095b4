; Transition states 3 and 4, between an exit request and the room-change
; scroll: wait for the new room, set up its tile animation and dark-room
; fade, and load its area graphics list before the scroll or leave it to the
; scroll's end; and the dark-room fades of rooms whose section byte has bit
; 7, which darken BG palettes 2-7 on entry and restore them on leaving.
    .include "shared_names.inc"
    .bank 1

    .org $42A0
; State 3: the game-play code writes 8 once the new room is loaded.
func_01_42a0:
    ld a, [screen_transition]
    bit 7, a
    ret nz
    cp 8
    ret nz
    call func_1315          ; the room's tile animation
    .assert $ == $42AC
    call func_01_42cf
    ; A list 0x01-0x7F is loaded before the scroll (state 4); with bit 7 the
    ; scroll's last steps load it.
    ld b, 5
    ld a, [room_gfx_sets]
    and a
    jr z, .next
    cp $80
    jr nc, .next
    call func_3716          ; the list pointer
    ld b, 4
.next:
    ld hl, transition_states
    ld [hl], b
    inc hl
    ld [hl], 0
    inc hl
    ld [hl], 0
    ret
    .assert $ == $42CB

; The dark-room fade from level 0 (after a reload).
func_01_42cb:
    xor a
    .inside $42CD
    ld [palette_fade_target], a
    .assert $ == $42CF
; The dark-room fade from the current level: kind 5 toward 0xF0 on BG
; palettes 2-7 when the room's section byte has bit 7. Room 0x39 of group 4
; stays lit once its room flag has bit 7.
func_01_42cf:
    .inside $42D0
    ld a, [room_section]
    cp $FF
    ret z
    .inside $42D6
    ld a, [map_group]
    cp 4
    jr nz, .section
    ld a, [room_index]
    .inside $42E0
    cp $39
    jr nz, .section
    call func_1956          ; the room's flag byte
    bit 7, a
    ret nz
.section:
    .inside $42EA
    call func_2d2a          ; section_room_byte
    ld a, [section_room_byte]
    .inside $42F0
    bit 7, a
    ret z
    jp func_31d4
    .assert $ == $42F5

; The end of a room-change scroll: a room left dark for a lit one fades
; back to level 0.
func_01_42f5:
    ld a, [room_section]
    cp $FF
    ret z
    .inside $42FC
    call func_2d2a
    ld a, [section_room_byte]
    bit 7, a
    ret nz
    ld a, [palette_fade_target]
    and a
    ret z
    jp func_31fb
    .assert $ == $430C

; State 4: the area graphics list, an entry a frame, then the palettes of
; the new room unless a cross-fade will bring them.
func_01_430c:
    .inside $430E
    call func_376c          ; carry while entries follow
    ret c
    .inside $4311
    ld a, [room_gfx_sets]
    .inside $4315
    ld [loaded_gfx_sets], a
    xor a
    ld [room_gfx_sets], a
    .assert $ == $431A
    call func_01_47cd       ; a cross-fade for this change?
    call nc, func_01_4733   ; palette header refresh
    ld hl, transition_states
    ld [hl], 5
    inc hl
    ld [hl], 0
    inc hl
    ld [hl], 0
    ret
    .assert $ == $432C
