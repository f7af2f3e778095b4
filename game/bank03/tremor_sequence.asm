; The sequence that the cutscene starter runs for E = 2 (03:5BAD), from its
; step 2 on: the screen shakes with a rumble while falling objects are let
; loose and three texts open; eight objects leave one point; then, in its
; second phase, room 0x02:0x2B with six scripted objects, a white blink, the
; scene played out until its objects set room_vars byte 0 to 9, a sprite
; picture, and the hand-over to the cutscene of 03:5E7F.
;
; Its phase table, phase-0 frame, step table and steps 0-1 belong to the
; game-state listings.
    .include "shared_names.inc"
    .bank 3

; Step 2 of phase 0.
    .org $5C1A
func_03_5c1a:
    call func_03_5cfb
    call func_2da2
    ret nz
    call func_2dac          ; the next step
    ld a, $96
    ld [screen_state], a
    jp func_03_5d0b
    .assert $ == $5C2C

func_03_5c2c:
    call func_03_5cfb
    call func_2da2
    ret nz
    call func_2dac
    ld a, $F1
    call func_0c74
    ld a, $3C
    ld [screen_state], a
    ld bc, $3D0E
    jp func_184b
    .assert $ == $5C46

func_03_5c46:
    call func_03_645a
    ret nz
    call func_2dac
    ld a, $21
    call func_0c74
    ld a, $3C
    ld [screen_state], a
    jp func_03_5d0b
    .assert $ == $5C5A

func_03_5c5a:
    call func_03_5cfb
    call func_2da2
    ret nz
    ld a, $5A
    ld [screen_state], a
    jp func_2dac
    .assert $ == $5C69

func_03_5c69:
    call func_03_5cfb
    call func_2da2
    ret nz
    call func_2dac
    ld a, $3C
    ld [screen_state], a
    ld a, $F1
    jp func_0c74
    .assert $ == $5C7D

; Step 7: no shake, so it runs out.
func_03_5c7d:
    call func_2da2
    ret nz
    call func_2dac
    ld a, $3C
    ld [screen_state], a
    .inside $5C8A           ; a translation begun here meets 5C8C
    ld bc, $3D0F
    jp func_184b
    .assert $ == $5C8F

; Step 8: 300 frames and the object 0x48 that releases three more.
func_03_5c8f:
    call func_03_645a
    ret nz
    call func_2dac
    ld hl, screen_state
    ld [hl], low(300)
    inc hl
    ld [hl], high(300)
    ld b, 3
    jp func_03_5d12
    .assert $ == $5CA3

func_03_5ca3:
    ld hl, screen_state
    call func_0237
    ret nz
    call func_2dac
    ld a, $3C
    ld [screen_state], a
    ld bc, $3D10
    jp func_184b
    .assert $ == $5CB8

func_03_5cb8:
    ld e, $1E
    jp func_03_5847         ; count after the text box
    .assert $ == $5CBD

; Step 11: eight objects 0x53 leave one point.
func_03_5cbd:
    call func_03_5cfb
    call func_2da2
    ret nz
    call func_2dac
    call func_03_5d0b
    ld a, $8C
    ld [screen_state], a
    ld a, $FF               ; no time limit
    ld bc, $4478
    jp func_2934
    .assert $ == $5CD7

func_03_5cd7:
    call func_03_5cfb
    call func_2da2
    ret nz
    call func_2dac
    ld a, $3C
    ld [screen_state], a
    jp func_03_5d0b
    .assert $ == $5CE9

; Step 13: phase 1 from the next frame, under a fade toward white.
func_03_5ce9:
    call func_03_5cfb
    call func_2da2
    ret nz
    call func_2da7          ; scene_phase + 1, HL = scene_phase
    inc hl
    ld [hl], 0              ; scene_step
    ld a, 3
    jp func_312f            ; fade kind 9
    .assert $ == $5CFB

; A four-frame shake kept up every frame, and the rumble.
func_03_5cfb:
    ld a, 4
    call func_24a7
    .assert $ == $5D00

; Sound 0xB8 every sixteenth frame.
func_03_5d00:
    ld a, [frame_tick]
    and $0F
    ld a, $B8
    ret nz
    jp func_0c74
    .assert $ == $5D0B

; A secondary object 0x48, when a record is free.
func_03_5d0b:
    call func_3ea7
    ret nz
    ld [hl], $48
    ret
    .assert $ == $5D12

; A scripted object 0x48 with param B, when a record is free.
func_03_5d12:
    call func_3ac6
    ret nz
    ld [hl], $48
    inc hl
    .inside $5D1A           ; a translation begun here meets 5D1B
    ld [hl], 0
    inc hl
    ld [hl], b
    ret
    .assert $ == $5D1E

; ---------------------------------------------------------------------------
; Phase 1
; ---------------------------------------------------------------------------
func_03_5d1e:
    call func_1a62          ; status-bar refresh
    call func_03_5d27
    jp func_3382
    .assert $ == $5D27

func_03_5d27:
    ld de, scene_step
    ld a, [de]
    rst $00
    .dw func_03_5d42, func_03_5d7f, func_03_5d93, func_03_5da2
    .dw func_03_5dbd, func_03_5dd3, func_03_5de7, func_03_5e00
    .dw func_03_5e0e, func_03_5e3b, func_03_5e4f
    .assert $ == $5D42

; Step 0: after phase 0's fade, room 0x02:0x2B with its six objects.
func_03_5d42:
    call func_03_5cfb
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2dac
    xor a
    ld bc, $022B
    call func_03_63d2
    call func_1606          ; object graphics upkeep
    ld b, $0C
    call func_2dc5          ; HL = scene placement list B
    ld d, h
    ld e, l
    call func_3048
    ld a, 4
    ld b, 2
    call func_03_642e       ; object graphics slots 0-1, reloaded
    ld a, $F1
    call func_0c74
    ld a, $FA
    call func_0c74
    ld a, 2
    call func_02ea
    ld hl, screen_state
    .inside $5D7B           ; a translation begun here meets 5D7C
    ld [hl], $3C
    jp func_3212
    .assert $ == $5D7F

func_03_5d7f:
    call func_03_6462
    ret nz
    call func_2dac
    ld a, $3C
    ld [screen_state], a
    ld a, $64               ; they live 100 frames
    ld bc, $5850
    jp func_291f
    .assert $ == $5D93

; Step 2 counts even while a fade runs.
func_03_5d93:
    call func_2da2
    ret nz
    xor a
    .inside $5D99           ; a translation begun here meets 5D9C
    ld [screen_state], a
    dec a
    ld [blink_parity], a    ; the blink's first phase always applies
    jp func_2dac
    .assert $ == $5DA2

; Step 3: the white blink, 17 frames.
func_03_5da2:
    ld hl, screen_state
    ld b, 1
    call func_2cba          ; a blink step
    ret z
    call func_2dac
    ld a, $3C
    ld [screen_state], a
    ld a, 1
    ld [room_vars], a
    ld a, 3
    jp func_315c            ; fade kind 0x0A
    .assert $ == $5DBD

func_03_5dbd:
    call func_03_6462
    ret nz
    ld a, 1
    ld [object_gfx_load_request], a
    ld a, $29
    call func_0c74
    .inside $5DCD           ; a translation begun here meets 5DD0
    ld hl, screen_state
    ld [hl], $3C
    jp func_2dac
    .assert $ == $5DD3

func_03_5dd3:
    call func_2da2
    ret nz
    call func_2dac
    ld hl, screen_state
    ld [hl], low(300)
    inc hl
    ld [hl], high(300)
    ld b, 0
    jp func_03_5d12
    .assert $ == $5DE7

func_03_5de7:
    ld hl, screen_state
    call func_0237
    ret nz
    ld a, 1
    ld [object_gfx_load_request], a
    ld a, $3C
    ld [screen_state], a
    ld a, 2
    ld [room_vars], a
    jp func_2dac
    .assert $ == $5E00

; Step 7: the scene's objects bring room_vars byte 0 to 9; no time limit.
func_03_5e00:
    ld a, [room_vars]
    cp 9
    ret nz
    call func_2dac
    ld a, 3
    jp func_312f
    .assert $ == $5E0E

; Step 8: the sprite picture, the status bar hidden.
func_03_5e0e:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2dac
    call func_02c1
    call func_3525          ; every object record
    call func_1a66          ; hide the status bar
    ld a, $3C
    call func_0602
    ld a, $AD
    call func_04e7
    ld a, $F0
    ld [screen_state], a
    ld a, 4
    call func_02ea
    call func_03_5aa2       ; the sprite picture
    ld a, 3
    jp func_315c
    .assert $ == $5E3B

; Step 9: the picture every frame, 240 frames after the fade.
func_03_5e3b:
    call func_03_5aa2
    call func_03_6462
    ret nz
    call func_2dac
    ld a, $10
    ld [screen_state], a
    ld a, 3
    jp func_3183            ; fade kind 0x0B
    .assert $ == $5E4F

; Step 10: the room maps cleared and the cutscene of 03:5E7F from the next
; frame; scene_step is left for the cleared block to give.
func_03_5e4f:
    call func_03_5aa2
    call func_03_6462
    ret nz
    ld a, $0A
    ld [gameplay_substate], a
    call func_03_646a
    ld hl, room_tile_map
    ld bc, $00C0            ; and the 16 bytes after it
    call func_0451
    ld hl, room_collision_map
    ld bc, $00C0
    call func_0451
    xor a
    ldh [camera_y], a
    ldh [camera_x], a
    ld a, $3C
    ld [screen_state], a
    ld a, $FB
    jp func_0c74
    .assert $ == $5E7F
