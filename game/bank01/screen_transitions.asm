; The screen-transition machine of the room borders: the per-frame step, its
; dispatcher on transition_states, the start state and the room view set-up
; it shares with the full room load, the column-by-column room-entry reveal,
; and the entry into the in-room state. The other states live with the exit
; check, the room-change preparation and the room-change scroll.
    .include "shared_names.inc"
    .bank 1

; ---------------------------------------------------------------------------
; One step a frame while screen_transition is set; WRAM bank 1 is mapped at
; D000 afterwards whatever the states selected.
    .org $4000
func_01_4000:
    ld a, [screen_transition]
    and a
    call nz, func_01_400b
    xor a
    .inside $4009
    ldh [$70], a            ; SVBK
    ret

; The transition state (0-5).
func_01_400b:
    ld a, [transition_states]
    rst $00
    .dw func_01_401b        ; 0 start
    .dw func_01_4075        ; 1 room-entry reveal
    .dw func_01_4105        ; 2 in the room: the screen-edge exit check
    .dw func_01_42a0        ; 3 wait for the new room
    .dw func_01_430c        ; 4 its area graphics list
    .dw func_01_432c        ; 5 the room-change scroll

; State 0: the dark-room fade from level 0, then the view set-up in the
; same frame.
func_01_401b:
    xor a
    ld [palette_fade_target], a
    .assert $ == $401F
    call func_01_42cf       ; dark-room fade start
    ld a, 1
    ld [transition_states], a
    .assert $ == $4027

; ---------------------------------------------------------------------------
; Room view set-up: the camera on the controlled character, the room's size
; record and the camera limits it gives, the room bounds and the tile
; animation.
func_01_4027:
    call func_12ae          ; camera_target = the controlled character
    ld a, [map_group]
    and 4                   ; groups 4-7 are the large rooms
    ld a, 1
    jr z, .small
    xor a
.small:
    ld [small_room_mode], a
    xor 1
    ld [large_room_mode], a
    ld hl, room_size_table
    ld a, [small_room_mode]
    and a
    jr z, .record
    ld l, low(room_size_table + 4)
.record:
    ld de, room_edge_limits
    ld b, 4
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    ; The camera may move by the room's overhang beyond one screen.
    ld hl, room_edge_limits
    ld a, [hl+]             ; width in tiles
    sub $14
    add a, a
    add a, a
    add a, a
    ld [camera_limits], a
    ld a, [hl]              ; height in tiles
    sub $10
    add a, a
    add a, a
    add a, a
    ld [camera_limits + 1], a
    .assert $ == $4067
    call func_01_5d46       ; room_bounds
    jp func_1315            ; the room's tile animation

; Width and height in tiles, largest x and y of the controlled character:
; the large rooms of groups 4-7, then the small ones.
room_size_table:
    .db $1E, $16, $EA, $A9
    .db $14, $10, $9A, $79
    .assert high(room_size_table) == high(room_size_table + 7)

; ---------------------------------------------------------------------------
; State 1, the room-entry reveal: frame counter, then the sub-state.
func_01_4075:
    ld a, [transition_frame_counter]
    inc a
    ld [transition_frame_counter], a
    ld a, [transition_states + 1]
    rst $00
    .dw func_01_4088        ; 0 wait for the fade, snap the camera
    .dw func_01_40a1        ; 1 the first two columns
    .dw func_01_40c1        ; 2 a column a frame
    .dw func_01_40f5        ; 3 in the room

; Nothing is revealed while a palette fade runs; the frame counter starts
; afresh once it has ended.
func_01_4088:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, 2
    ld [screen_transition], a
    ld a, 1
    ld [transition_states + 1], a
    xor a
    ld [transition_states + 2], a
    ld [transition_frame_counter], a
    .assert $ == $409E
    jp func_128c            ; camera snap and scroll registers

; The reveal starts at the BG-map column under the middle of the screen:
; the next left column one below it, the next right column on it.
func_01_40a1:
    ldh a, [camera_x]
    ld hl, room_bg_origin + 1
    add a, [hl]
    add a, $50
    rrca
    rrca
    rrca
    and $1F
    ld [transition_tile_aux], a
    dec a
    and $1F
    ld [transition_tile_pos], a
    xor a
    ld [transition_count], a
    ld a, 2
    ld [transition_states + 1], a
    ret

; One column a frame, left and right in turn by the frame counter's parity,
; until all 32 columns of the BG map are in.
func_01_40c1:
    ld a, [transition_count]
    cp $20
    jp z, func_01_40f5
    inc a
    ld [transition_count], a
    ld a, [transition_frame_counter]
    bit 0, a
    jp z, .left
    ld a, [transition_tile_aux]
    ld e, a
    inc a
    and $1F
    ld [transition_tile_aux], a
    jp .column
.left:
    ld a, [transition_tile_pos]
    ld e, a
    dec a
    and $1F
    ld [transition_tile_pos], a
.column:
    push de
    .assert $ == $40ED
    call func_01_469b       ; column E of the room's BG-map image
    pop de
    ld a, e
    .assert $ == $40F2
    jp func_01_4595         ; its two VBlank jobs

; ---------------------------------------------------------------------------
; In the room: the exit check runs from the next step on.
func_01_40f5:
    call func_197b          ; item_use_delay = 8, screen_transition = 1
    ld a, 2
    ld [transition_states], a
    xor a
    ld [transition_states + 1], a
    ld [transition_states + 2], a
    ret
    .assert $ == $4105, "the room-entry states run into the exit check"
