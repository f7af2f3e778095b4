; The play sub-states that hand each frame to a cutscene or scene of another
; bank: the special screen mode of bank 0x0F with its set-up, the runners of
; the bank-0x03 cutscenes, and the two tails that finish such a frame with
; the object graphics, a pending warp, the status bar and a game-play frame.
    .include "shared_names.inc"
    .bank 1

    .org $5B4E
; Sub-state 0x13: the special screen mode.
func_01_5b4e:
    ld a, [cutscene_state]
    rst $00
    .dw func_01_5b58        ; 0 set-up
    .dw func_01_5b8a        ; 1 wait for the fade
    .dw func_01_5b94        ; 2 a frame of the mode

; Its own room outside every map, then a fade toward white.
func_01_5b58:
    ld a, 1
    ld [cutscene_state], a
    ld hl, giant_mode_state
    ld b, $18               ; CFC8-CFDF
    call func_044b
    ld a, 7
    ld [map_group], a
    ld a, $FF
    ld [room_index], a
    ld a, $77
    ld [section_grid_position], a
    ld a, $28
    ld [room_properties], a
    ld a, 2
    ldh [$70], a            ; SVBK: the section's room grid
    ld a, $FF
    ld [section_room_grids + $3F], a
    xor a
    ldh [$70], a
    ld a, 4
    jp func_312f            ; fade kind 9, parameter 4

func_01_5b8a:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, 2
    ld [cutscene_state], a
    .assert $ == $5B94
func_01_5b94:
    call func_1601
    call func_1a17          ; a shown subscreen pauses the mode
    ret nz
    ld a, [warp_pending]
    and a
    jp nz, func_01_5c85     ; take the warp
    call func_331b          ; the mode's own step
    call func_34a0          ; its world update
    call func_1a62
    ld a, [cutscene_request]
    and a
    jp z, func_1da5         ; the collision pass
    jp func_01_5cb4         ; take the request
    .assert $ == $5BB5

; Tail A: object graphics, a pending warp, the status bar, a game-play frame.
func_01_5bb5:
    call func_1601
    ld a, [warp_pending]
    and a
    jp nz, func_01_5c85
    call func_1a62
    jp func_3382
    .assert $ == $5BC5

; Tail B: the same without the status bar.
func_01_5bc5:
    call func_1601
    ld a, [warp_pending]
    and a
    jp nz, func_01_5c85
    jp func_3382
    .assert $ == $5BD2

; ---------------------------------------------------------------------------
; The runners, by sub-state.
func_01_5bd2:               ; 0x06
    ld e, 0
    jp func_35b8            ; bank-0x03 sequence E

func_01_5bd7:               ; 0x07
    ld e, 1
    call func_35b8
    call func_3445          ; scripted records and drawing
    jp func_3276            ; tile-map update

func_01_5be2:               ; 0x08
    ld e, 2
    call func_35b8
    jp func_3445

func_01_5bea:               ; 0x09: the cutscene first, then the warp test
    call func_1601
    ld e, 0
    call func_2db1          ; bank-0x03 cutscene E
    ld a, [warp_pending]
    and a
    jp nz, func_01_5c85
    ret

func_01_5bfa:               ; 0x0F
    call func_1601
    ld e, 2
    jp func_2db1

func_01_5c02:               ; 0x0A
    ld e, 1
    jp func_2db1

func_01_5c07:               ; 0x0B
    ld e, $03
    ld hl, $6B89            ; room_cutscene_sequence
    call func_008a          ; far call
    jr func_01_5bb5

func_01_5c11:               ; 0x0C
    ld e, $03
    ld hl, $66FF            ; func_03_66fe, entered one byte in
    call func_008a
    jr func_01_5bb5

func_01_5c1b:               ; 0x0D: the opening cutscene
    call func_1601
    ld e, 3
    jp func_35b8

func_01_5c23:               ; 0x0E: the warp first
    ld a, [warp_pending]
    and a
    jr nz, func_01_5c85
    ld e, 4
    call func_35b8
    jp func_3276
    .assert $ == $5C31

func_01_5c31:               ; 0x10
    call func_3346          ; cutscene A
    jp func_01_5bc5

func_01_5c37:               ; 0x11
    call func_335a          ; cutscene B
    jp func_01_5bb5

func_01_5c3d:               ; 0x12
    call func_336e          ; cutscene C
    jp func_01_5bc5
    .assert $ == $5C43
