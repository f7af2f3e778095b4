; Sequence 4 of the five-sequence cutscene: the status bar and the room's
; scripted objects go and the controlled character hides; a text box; a
; scene of animated tiles with an object 0xA5; a white flash and every
; colour sixteen levels darker at once; the sprites and then the background
; fade back; an object 0x4F; once room_vars byte 0 is set, the status bar
; comes back and the game changes to room 0x5D of map group 2. Its caller
; takes a pending room change instead of calling it.
    .include "shared_names.inc"
    .bank 3

; One frame: the step, then the scripted objects and the drawing.
    .org $7BFB
func_03_7bfb:
    call func_03_7c01
    jp func_3445
    .assert $ == $7C01

func_03_7c01:
    ld de, cutscene_state
    ld a, [de]
    rst $00
    .dw func_03_7c16, func_03_7c37, func_03_7c4b, func_03_7ca9
    .dw func_03_7cd5, func_03_7cf0, func_03_7d0e, func_03_7d1f
    .assert $ == $7C16

; Step 0.
func_03_7c16:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_1a66          ; hide the status bar
    call func_3554          ; the scripted records of pages D2-DF
    ld a, $FA
    call func_0c74
    ld a, $3C
    ld [screen_state], a
    ld hl, first_character_record + obj_draw_flags
    res 7, [hl]
    xor a
    ld [room_vars], a
    jp func_03_7a66
    .assert $ == $7C37

; Step 1: 60 frames, then text 0x1719; its 20 frames count once it closes.
func_03_7c37:
    call func_2da2          ; HL = screen_state
    ret nz
    ld [hl], $14
    call func_03_7a66
    ld a, $04
    ld [text_box_flags], a
    ld bc, $1719
    jp func_184b
    .assert $ == $7C4B

; Step 2: the scene, with object 0xA5/06 and its graphics when a record is
; free.
func_03_7c4b:
    call func_1832
    call func_2da2
    ret nz
    call func_02c1
    call func_3ac6
    jr nz, .scene
    ld a, $A5
    ld [object_gfx_request], a
    ld [hl+], a
    ld [hl], $06
    call func_1606          ; loads the requested graphics
.scene:
    xor a
    ld [room_bg_origin], a
    ld [room_bg_origin + 1], a
    ld a, $2E
    call func_0602
    ld a, $97
    call func_04e7
    ld a, 1
    ld [screen_transition], a   ; bit 0 lets the tile-map update animate
    ld a, $18
    ld [room_gfx_sets + 5], a
    call func_3600
    ld a, $0D
    call func_02ea
    ld a, [display_regs_next + 1]
    ldh [camera_y], a
    ld a, [display_regs_next + 2]
    ldh [camera_x], a
    xor a
    ld [screen_state], a
    dec a
    ld [blink_parity], a
    ld a, $D2
    call func_0c74
    jp func_03_7a66
    .assert $ <= $7CA9

; Step 3: the flash, then every colour 16 levels down at once.
    .org $7CA9
func_03_7ca9:
    ld hl, screen_state
    ld b, 1
    call func_2cba          ; a blink step
    ret z
    xor a
    ldh [hram_temp + 1], a  ; the floor of a lowered component
    ld a, $F0
    ld [palette_fade_target], a
    ld c, a
    call func_35cc
    ld a, $FF
    ldh [palette_dirty_bg], a
    ldh [palette_dirty_obj], a
    ldh [palette_alt_source_bg], a
    ldh [palette_alt_source_obj], a
    ld a, $3C
    ld [screen_state], a
    ld a, $21
    call func_0c74
    jp func_03_7a66
    .assert $ == $7CD5

; Step 4: 60 frames darkened, then the sprites fade back.
func_03_7cd5:
    call func_2da2
    ret nz
    ld [hl], $3C
    call func_31fb          ; fade kind 6 toward level 0
    ld a, $FF
    ld [palette_fade_masks + 1], a
    ld [palette_fade_masks + 3], a
    xor a
    ld [palette_fade_masks], a
    ld [palette_fade_masks + 2], a
    jp func_03_7a66
    .assert $ == $7CF0

; Step 5: after that fade and 60 frames, the background.
func_03_7cf0:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2da2
    ret nz
    ld [hl], $5A
    ld a, $F0
    ld [palette_fade_target], a
    call func_31fb
    ld a, $FF
    ld [palette_fade_masks], a
    ld [palette_fade_masks + 2], a
.advance:
    jp func_03_7a66
    .assert $ == $7D0E

; Step 6: 90 frames, then object 0x4F/05, whose script sets room_vars byte 0
; for step 7.
func_03_7d0e:
    call func_2da2
    ret nz
    call func_3ac6
    jp nz, sequence_4_no_figure
    ld [hl], $4F
    inc hl
    ld [hl], $05
    jr func_03_7cf0.advance
    .assert $ == $7D1F

; Step 7: once room_vars byte 0 is set, the room change; the caller takes
; it from the next frame instead of calling this sequence.
func_03_7d1f:
    ld a, [room_vars]
    and a
    ret z
    call func_1a6a          ; the status bar back
    ld a, $FA
    call func_0c74
    xor a
    ld [warp_dest_position], a
    ld a, $82
    ld [warp_dest_group], a
    ld a, $5D
    ld [warp_dest_room], a
    xor a
    ld [warp_transition], a
    ld a, 3
    ld [warp_pending], a
    ret
    .assert $ == $7D44

; Step 6 with no record free for object 0x4F: nothing else would set
; room_vars byte 0, so step 7 would wait for ever. Set the bit the object's
; script toggles, and step 7 goes on at the next frame. In the free room after
; the bank's last routine.
    .org $7F9A
sequence_4_no_figure:
    ld a, 2
    ld [room_vars], a
    jp func_03_7a66
    .assert $ <= $7FA2
