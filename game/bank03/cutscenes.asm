; The cutscene runner of bank 3 and the cutscenes it runs from here: all of
; cutscene 0 (the opening scene in room 0x90 of group 7, the tour of four
; rooms, then one branch by save_variant_flag: its phase 1 on a screen of
; its own, or the second branch to the room change) and the first steps of
; cutscene 2; with the step tails and sprite pictures their steps share.
; A step runs once a frame with DE = scene_step, the dispatcher's pointer.
    .include "shared_names.inc"
    .bank 3

; One frame of cutscene E (0-2); a cutscene that was just requested starts
; with its screen variables cleared.
    .org $54EC
func_03_54ec:
    ld hl, cutscene_state
    bit 0, [hl]
    jr nz, .run
    inc [hl]
    ld hl, screen_state
    ld b, $10
    call func_044b
.run:
    ld a, e
    rst $00
    .assert $ == $54FE
    .dw func_03_551f, func_03_5e7f, func_03_5bad
    .assert $ == $5504

; ---------------------------------------------------------------------------
; Cutscene 0
; ---------------------------------------------------------------------------

    .org $551F
func_03_551f:
    ld de, scene_phase
    ld a, [de]
    rst $00
    .assert $ == $5524
    .dw func_03_5528, func_03_5a31

; Phase 0: the status bar, the step, the world, the collision pass.
func_03_5528:
    call func_1a62          ; the status bar refreshed
    call .step
    call func_3382
    jp func_1da5            ; the collision pass
.step:
    ld de, scene_step
    ld a, [de]
    rst $00
    .assert $ == $5539
    .dw func_03_5589, func_03_55f7, func_03_560f, func_03_5618, func_03_562a, func_03_5639
    .dw func_03_564e, func_03_5658, func_03_56b6, func_03_56bd, func_03_56c7, func_03_56f4
    .dw func_03_5713, func_03_5728, func_03_573b, func_03_5754, func_03_5799, func_03_57b0
    .dw func_03_57c0, func_03_5812, func_03_5828, func_03_583e, func_03_5845, func_03_5853
    .dw func_03_5889, func_03_58af, func_03_58c1, func_03_58d3, func_03_58f4, func_03_5908
    .dw func_03_5917, func_03_597f, func_03_599f, func_03_59a7, func_03_59b3, func_03_59bb
    .dw func_03_59c0, func_03_59d4, func_03_59eb, func_03_5a06
    .assert $ == $5589

; The opening: room 0x90 of group 7, the scene object and the character.
func_03_5589:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld hl, room_vars
    ld b, $20
    call func_044b
    call func_2dac          ; next step
    xor a
    ld bc, $0790
    call func_03_63d2       ; go to room C of group B, area variant A
    ld a, $0D
    call func_0c74
    call func_2b57          ; the item objects removed
    call func_2b8a          ; a carried object let go
    ld c, 0
    .assert $ == $55AD
; The scene's start, variant C: the scene object (id 0xA5) with its
; graphics, the character at its start, the camera, the freeze, preset 2
; and the fade in. Without a free record only the object is left out.
func_03_55ad:
    call func_3ac6
    jr nz, .character
    ld a, $A5
    ld [object_gfx_request], a
    ld [hl+], a
    ld [hl], c
    ld [object_gfx_load_request], a
.character:
    ld hl, first_character_record
    ld [hl], 3              ; enabled
    ld a, c
    ld hl, scene_start_positions
    rst $18
    ld a, [hl+]
    ld [first_character_record + obj_y], a
    ld a, [hl]
    ld [first_character_record + obj_x], a
    ld a, 3                 ; left
    ld [first_character_record + obj_direction], a
    ld a, c
    and a
    jr z, .camera
    ld a, $30
.camera:
    ldh [camera_y], a
    ld a, $50
    ldh [camera_x], a
    ld a, $80
    ld [freeze_flags], a
    ld a, 2
    call func_02ea
    jp func_3212            ; fade in from white
    .assert $ <= $55F3

    .org $55F3
scene_start_positions:
    .db $99, $C8            ; y, x
    .db $99, $B8

func_03_55f7:
    ld a, $FF
    ld [item_block_frame], a
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, [room_vars + 31]  ; the scene object is done
    and a
    ret z
    call func_2dac
    ld bc, $3D00
    jp func_184b
    .assert $ == $560F

func_03_560f:
    call func_1832          ; nothing more while a text box is open
    call func_2dac
    jp func_313b            ; fade kind 1 to white at step 3
    .assert $ == $5618

func_03_5618:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2dac
    ld hl, screen_state
    ld [hl], $3C
    inc l
    ld [hl], 0              ; the first room of the tour
    jr func_03_5658.room
    .assert $ == $562A

func_03_562a:
    call func_03_6462       ; the fade, then the count
    ret nz
    call func_2dac
    ld a, $C1
    call func_0c74
    jp func_3144            ; fade kind 1 to white
    .assert $ == $5639

func_03_5639:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2dac
    xor a
    call func_03_644c       ; the room again with area variant 0
    ld a, $3C
    ld [screen_state], a
    jp func_3171            ; fade kind 2 from white
    .assert $ <= $564E

    .org $564E
func_03_564e:
    call func_03_6462
    ret nz
    call func_2dac
    jp func_313b
    .assert $ == $5658

; The next room of the tour (screen_substate), with area variant 3; after
; the fifth, the scene starts again in it and the branch is chosen.
func_03_5658:
    ld a, [palette_fade_kind]
    and a
    ret nz
.room:
    call func_3554          ; scripted records D240-DF40 cleared
    ld a, $3C
    ld [screen_state], a
    ld a, [screen_substate]
    ld hl, tour_rooms
    rst $18
    ld c, [hl]              ; room
    inc hl
    ld b, [hl]              ; map group
    ld a, 3
    call func_03_63d2
    call func_3168          ; fade kind 2 from white at step 3
    ld hl, screen_substate
    ld a, [hl]
    inc [hl]
    cp 4
    jr nc, .last
    push af
    ld a, 2
    call func_02ea
    call func_128c
    ld a, 4
    ld [scene_step], a
    pop bc                  ; B = the room's placement list
    jr .place
.last:
    ld a, $3C
    ld [screen_state], a
    ld c, 1
    call func_03_55ad
    call func_196b          ; save_variant_flag
    ld a, 8
    jr z, .branch
    ld a, $0D
.branch:
    ld [scene_step], a
    ld b, $FF               ; no placement
.place:
    .assert $ == $56A9
    jp func_03_6405

tour_rooms:                 ; room, map group
    .db $E7, 0
    .db $54, 0
    .db $D1, 0
    .db $5E, 0
    .db $90, 7
    .assert $ == $56B6

func_03_56b6:
    ld e, $3C
    ld bc, $3D01
    jr func_03_572d
    .assert $ == $56BD

func_03_56bd:
    call func_03_645a       ; the text box, then the count
    ret nz
    call func_2dac
    jp func_3144
    .assert $ == $56C7

func_03_56c7:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2dac
    ld a, $3C
    ld [screen_state], a
    ld a, $FF
    ld [room_gfx_sets + 5], a
    call func_02c1
    ld a, $2B
    call func_0602
    ld a, $9D
    call func_04e7
    call func_03_539c
    call func_03_5ab0
    ld a, 4
    call func_02ea
    jp func_3171
    .assert $ == $56F4

func_03_56f4:
    call func_03_5ab0
    call func_03_6462
    ret nz
    call func_2dac
    ld a, 1
    ld [cutscene_active], a
    ld a, $3C
    ld [screen_state], a
    ld bc, $3D02
    .assert $ == $570B
; Text BC with text_box_flags = 1.
func_03_570b:
    ld a, 1
    ld [text_box_flags], a
    jp func_184b
    .assert $ == $5713

; The end of the first branch: phase 1 from the next frame.
func_03_5713:
    call func_03_5ab0
    call func_03_645a
    ret nz
    call func_03_646a       ; screen_state to scene_step cleared
    ld a, 1
    ld [scene_phase], a
    call func_2372          ; the equipped item marked
    jp func_3144
    .assert $ == $5728

func_03_5728:
    ld e, $3C
    ld bc, $4F00
    .assert $ == $572D
; Step tail: the fade, the count; next step, screen_state = E, text BC.
func_03_572d:
    call func_03_6462
    ret nz
    call func_2dac
    ld a, e
    ld [screen_state], a
    jp func_184b
    .assert $ == $573B

func_03_573b:
    call func_03_645a
    ret nz
    xor a
    ld [screen_state], a    ; the flash's counter
    dec a
    ld [screen_vars + 5], a ; its phase: the first frame always takes
    ld a, $D2
    call func_0c74
    ld a, $F0
    call func_0c74
    jp func_2dac
    .assert $ == $5754

; The first flash, then the reveal's room: 0x9A of group 5, black.
func_03_5754:
    ld hl, screen_state
    ld b, 2
    call func_2cba          ; the palette flash
    ret z
    call func_2dac
    xor a
    ld bc, $059A
    call func_03_63d2
    ld a, $AC
    call func_04e7
    call func_1a66          ; the status bar hidden
    call func_03_5504
    ld b, 6
.figure:
    call func_3ac6
    jr nz, .done
    ld [hl], $B0
    inc hl
    dec b
    ld [hl], b              ; sub-ids 5 down to 0
    jr nz, .figure
.done:
    ld a, $1E
    ld [screen_state], a
    ld a, $13
    call func_02ea
    ld hl, display_regs_next + 1
    ld a, [hl+]
    ldh [camera_y], a
    ld a, [hl]
    ldh [camera_x], a
    xor a
    ld [screen_transition], a
    ret
    .assert $ <= $5799

    .org $5799
func_03_5799:
    call func_2da2          ; the count
    ret nz
    call func_2dac
    ld a, $28
    ld [screen_state], a
    ld a, 4
    ld [text_box_flags], a
    ld bc, $4F01
    jp func_184b
    .assert $ == $57B0

func_03_57b0:
    call func_03_645a
    ret nz
    call func_2dac
    ld hl, screen_state
    ld [hl], $20
    inc l
    ld [hl], 0              ; the first reveal
    ret
    .assert $ == $57C0

; The reveal: object palettes come up from black one mask after another;
; the last brings every background palette and object palette 0.
func_03_57c0:
    call func_03_6462
    ret nz
    ld a, $20
    ld [screen_state], a
    ld hl, screen_substate
    ld a, [hl]
    inc [hl]
    push af
    cp 3
    jr nc, .mask
    ld a, $72
    call func_0c74
.mask:
    pop af
    ld hl, reveal_masks
    rst $10
    ld a, [hl]
    and a
    jr z, .last
    push af
    call func_31b5          ; fade kind 4 from black at step 3
    pop af
    ld hl, palette_fade_masks
    ld [hl], 0
    inc l
    ld [hl+], a
    ld [hl], 0
    inc l
    ld [hl], a
    ret
.last:
    call func_31be          ; fade kind 4 from black at step 1
    ld a, 1
    ld [palette_fade_masks + 1], a
    ld [palette_fade_masks + 3], a
    ld a, $3C
    ld [screen_state], a
    ld a, $21
    call func_0c74
    jp func_2dac
    .assert $ <= $580C

    .org $580C
reveal_masks:
    .db $10, $40, $80, $28, $06, $00

func_03_5812:
    call func_03_581d
    ld e, $28
    ld bc, $4F02
    jp func_03_572d
    .assert $ == $581D

; The texts of steps 19-21 keep the box at BG tile row 12.
func_03_581d:
    ld a, 8
    ld [text_box_flags], a
    ld a, 3
    ld [text_box_position], a
    ret
    .assert $ == $5828

func_03_5828:
    ld e, $28
    ld bc, $4F03
    .assert $ == $582D
; Step tail: the text box, the count; next step, screen_state = E, text BC
; at row 12.
func_03_582d:
    call func_03_645a
    ret nz
    call func_2dac
    ld a, e
    ld [screen_state], a
    call func_03_581d
    jp func_184b
    .assert $ == $583E

func_03_583e:
    ld e, $3C
    ld bc, $4F04
    jr func_03_582d
    .assert $ == $5845

func_03_5845:
    ld e, $B4
    .assert $ == $5847
; Step tail: the text box, the count; next step, screen_state = E.
func_03_5847:
    call func_03_645a
    ret nz
    call func_2dac
    ld a, e
    ld [screen_state], a
    ret
    .assert $ == $5853

; The jitter: the view a pixel off the camera each frame, with the rumble.
func_03_5853:
    ld hl, display_regs_next + 1
    ldh a, [camera_y]
    ld [hl+], a
    ldh a, [camera_x]
    ld [hl], a
    ld hl, jitter_offsets
    ld de, display_regs_next + 1
    call func_03_79cd       ; a random entry added to SCY
    inc de
    call func_03_79cd       ; and to SCX
    call func_03_5d00       ; the rumble's sound
    call func_2da2          ; the count, A kept
    ret nz
    dec a                   ; never 0 or 1: the next flash always takes
    ld [screen_vars + 5], a
    ld a, $D2
    call func_0c74
    ld a, $F0
    call func_0c74
    jp func_2dac
    .assert $ == $5881

jitter_offsets:
    .db -1, 1, 0, 1, 0, 0, -1, 0

; The second flash, then back to room 0x90 of group 7 and the scene.
func_03_5889:
    ld hl, screen_state
    ld b, 1
    call func_2cba
    ret z
    call func_2dac
    ld a, $3C
    ld [screen_state], a
    call func_3554
    call func_047b
    call func_1a6a          ; the status bar shown again
    xor a
    ld bc, $0790
    call func_03_63d2
    ld c, 1
    jp func_03_55ad
    .assert $ == $58AF

func_03_58af:
    call func_2da2
    ret nz
    call func_2dac
    ld a, $1E
    ld [screen_state], a
    ld bc, $3D17
    jp func_184b
    .assert $ == $58C1

func_03_58c1:
    call func_03_645a
    ret nz
    call func_2dac
    ld a, $1E
    ld [screen_state], a
    ld bc, $4F09
    jp func_184b
    .assert $ == $58D3

; The gift, and the character becomes id 8, sub-id 7.
func_03_58d3:
    call func_03_645a
    ret nz
    call func_2dac
    ld a, $29
    ld c, $40
    call func_16eb          ; give item A with parameter C
    ld a, 8
    call func_2a16          ; its id requested; HL = D006
    ld l, obj_sub_id
    ld [hl], 7
    ld a, $5A
    ld [screen_state], a
    ld a, $4A
    jp func_0c74
    .assert $ == $58F4

func_03_58f4:
    call func_2da2
    ret nz
    call func_2dac
    ld a, $B4
    ld [screen_state], a
    ld a, $FF
    ld bc, $90BD
    jp func_2934            ; the ring of eight around (B, C)
    .assert $ == $5908

func_03_5908:
    call func_2da2
    ret nz
    call func_2dac
    ld a, $3C
    ld [screen_state], a
    jp func_3144
    .assert $ == $5917

; The blank screen, two objects and the first of its texts; the ring of
; step 28 goes.
func_03_5917:
    call func_03_6462
    ret nz
    call func_2dac
    call func_02c1
    call func_047b
    call func_3554
    call func_1606          ; object graphics upkeep
    call func_1a66
    ld a, 2
    ldh [$70], a
    ld hl, palette_target + $10 ; background palette 2
    ld b, 8
    ld a, $FF
    call func_044c
    xor a
    ldh [$70], a
    ld a, 7
    ldh [palette_dirty_bg], a
    ld b, 2
.figure:
    call func_3ac6
    jr nz, .done
    ld [hl], $B0
    inc hl
    ld a, b
    add a, 5
    ld [hl], a              ; sub-ids 7, then 6
    dec b
    jr nz, .figure
.done:
    ld a, 2
    ld [subscreen_kind], a
    call func_03_7a6b       ; the background map: tiles 0, attributes A
    ld a, 2
    call func_03_7a88       ; the screen buffers of WRAM bank 4 alike
    ld a, $1E
    ld [screen_state], a
    ld a, 4
    call func_02ea
    ld a, $10
    ldh [camera_y], a
    ld [ring_stop_request], a ; burst_cancel: the ring of step 28 goes
    xor a
    ldh [camera_x], a
    ld [screen_transition], a
    ld bc, $4F05
    jp func_184b
    .assert $ <= $597F

    .org $597F
func_03_597f:
    call func_03_645a
    ret nz
    call func_2dac
    ld b, 2
    .assert $ == $5988
; Fade in from white for the object palettes of B alone; screen_state =
; 0x3C.
func_03_5988:
    push bc
    call func_3171
    pop bc
    ld hl, palette_fade_masks
    xor a
    ld [hl+], a
    ld [hl], b
    inc l
    ld [hl+], a
    ld [hl], b
    ld a, $3C
    ld [screen_state], a
    ret
    .assert $ <= $599F

    .org $599F
func_03_599f:
    ld e, $1E
    ld bc, $4F06
    jp func_03_572d
    .assert $ == $59A7

func_03_59a7:
    call func_03_645a
    ret nz
    call func_2dac
    ld b, $14
    jr func_03_5988
    .assert $ <= $59B3

    .org $59B3
func_03_59b3:
    ld e, $1E
    ld bc, $4F07
    jp func_03_572d
    .assert $ == $59BB

func_03_59bb:
    ld e, $3C
    jp func_03_5847
    .assert $ == $59C0

func_03_59c0:
    call func_2da2
    ret nz
    call func_2dac
    ld a, $F0
    ld [screen_state], a
    ld a, $FF
    ld bc, $4850
    jp func_2934
    .assert $ == $59D4

func_03_59d4:
    call func_2da2
    ret nz
    ld a, $5A
    ld [screen_state], a
    call func_3144
    ld a, $FC               ; background palettes 0 and 1 keep their colours
    ld [palette_fade_masks], a
    ld [palette_fade_masks + 2], a
    jp func_2dac
    .assert $ == $59EB

func_03_59eb:
    call func_03_6462
    ret nz
    call func_2dac
    call func_3554
    call func_358a
    call func_047b
    ld a, $3C
    ld [screen_state], a
    ld bc, $4F08
    jp func_1847            ; the box stays once the text is done
    .assert $ == $5A06

; The exit, once the last text has finished: the room change to room 0x9D
; of group 5. The step stays.
func_03_5a06:
    ld a, [text_box_open]
    rlca
    ret nc
    call func_2da2
    ret nz
    call func_1a6a
    xor a
    ld [subscreen_kind], a
    ld hl, music_playing
    ld [hl], $FF
    ld l, low(warp_request_record)
    ld [hl], $85            ; map group 5
    inc l
    ld [hl], $9D
    inc l
    ld [hl], $0F
    inc l
    ld [hl], $57
    inc l
    ld [hl], 3
    ld a, $F0
    jp func_0c74
    .assert $ <= $5A31

; Phase 1: the step, then the world; no status bar, no collision pass.
    .org $5A31
func_03_5a31:
    call .step
    jp func_3382
.step:
    ld de, scene_step
    ld a, [de]
    rst $00
    .assert $ == $5A3C
    .dw func_03_5a50, func_03_5a7d, func_03_5a8a, func_03_5abc, func_03_5ad2, func_03_5ae3
    .dw func_03_5aff, func_03_5b14, func_03_5b2b, func_03_5b81
    .assert $ == $5A50

func_03_5a50:
    call func_03_5ab0
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2dac
    ld a, $3C
    ld [screen_state], a
    call func_02c1
    call func_047b
    ld a, $2C
    call func_0602
    ld a, $9E
    call func_04e7
    ld a, 4
    call func_02ea
    ld a, $21
    call func_0c74
    jp func_3171
    .assert $ == $5A7D

; E is the dispatcher's: the low byte of scene_step, 0xC2 (194 frames).
func_03_5a7d:
    ld a, 1
    ld [text_box_flags], a
    ld bc, $3D03
    jp func_03_572d
    .assert $ <= $5A8A

    .org $5A8A
func_03_5a8a:
    call func_03_645a
    ret nz
    call func_2dac
    ld a, $D0
    ld [screen_vars], a
    .assert $ == $5A96
; Picture 6472 at (0x30, screen_vars + 0).
func_03_5a96:
    ld hl, $6472
.at_x:
    ld a, [screen_vars]
    ld c, a
    ld b, $30
    jr func_03_5ab0.draw
    .assert $ <= $5AA2

; Picture 15:4DA3 at (0x30, 0x38).
    .org $5AA2
func_03_5aa2:
    xor a
    ldh [shadow_oam_fill], a
    ld bc, $3038
    ld e, $15
    ld hl, $4DA3
    jp func_2df5            ; a sprite list of bank E
    .assert $ == $5AB0

; Picture 65A4 at (0x30, 0x38).
func_03_5ab0:
    ld bc, $3038
    ld hl, $65A4
    .assert $ == $5AB6
; From the first shadow-OAM entry.
.draw:
    xor a
    ldh [shadow_oam_fill], a
    jp func_0d3d
    .assert $ == $5ABC

func_03_5abc:
    ld hl, screen_vars
    inc [hl]
    jr nz, func_03_5a96     ; from the left edge, a pixel a frame
    call func_047b
    ld a, $0A
    call func_05b6
    ld a, $1E
    ld [screen_state], a
    jp func_2dac
    .assert $ == $5AD2

func_03_5ad2:
    call func_2da2
    ret nz
    call func_2dac
    ld a, $D0
    ld [screen_vars], a
    .assert $ == $5ADE
; Picture 650B at (0x30, screen_vars + 0).
func_03_5ade:
    ld hl, $650B
    jr func_03_5a96.at_x
    .assert $ == $5AE3

func_03_5ae3:
    call func_03_5ade
    ld hl, screen_vars
    dec [hl]                ; from the right edge
    ld a, [hl]
    cp $A0
    ret nz
    xor a
    ld hl, room_bg_origin
    ld [hl+], a
    ld [hl], a
    ld a, $1E
    ld [screen_state], a
    ld [subscreen_kind], a
    jp func_2dac
    .assert $ == $5AFF

func_03_5aff:
    call func_03_5ade
    call func_2da2
    ret nz
    ld a, $14
    ld [screen_state], a
    ld bc, $3D04
    call func_03_570b
    jp func_2dac
    .assert $ == $5B14

func_03_5b14:
    call func_03_5ade
    call func_03_645a
    ret nz
    xor a
    ld [subscreen_kind], a
    dec a
    ld [screen_vars + 5], a
    ld a, $D2
    call func_0c74
    jp func_2dac
    .assert $ == $5B2B

func_03_5b2b:
    call func_03_5ade
    ld hl, screen_state
    ld b, 2
    call func_2cba
    ret z
    call func_2dac
    ld a, $1E
    ld [screen_state], a
    call func_02c1
    call func_047b
    xor a
    ldh [$4F], a
    ld hl, $8000
    ld bc, $2000
    call func_0451
    ld hl, $9C00            ; once more
    ld bc, $0400
    call func_0451
    ld a, 1
    ldh [$4F], a            ; the second map's attributes; VBK stays 1
    ld hl, $9C00
    ld bc, $0400
    call func_0451
    ld a, $2D
    call func_0602
    ld a, $9C
    call func_04e7
    ld a, 4
    call func_02ea
    ld a, $D2
    call func_0c74
    jp func_3110            ; every palette from the normal buffers again
    .assert $ <= $5B81

; On to cutscene 1, which starts with these screen variables.
    .org $5B81
func_03_5b81:
    call func_2da2
    ret nz
    ld a, $0A
    ld [gameplay_substate], a
    call func_03_646a
    ld hl, room_tile_map
    ld b, $C0
    call func_044b
    ld hl, room_collision_map
    ld b, $C0
    call func_044b
    ldh [camera_y], a
    ldh [camera_x], a
    ld a, $3C
    ld [screen_state], a
    ld a, 3
    jp func_3183            ; fade kind 0x0B, parameter A
    .assert $ <= $5BAD

; ---------------------------------------------------------------------------
; Cutscene 2: its frame and first two steps.
; ---------------------------------------------------------------------------

    .org $5BAD
func_03_5bad:
    ld de, scene_phase
    ld a, [de]
    rst $00
    .assert $ == $5BB2
    .dw func_03_5bb6, func_03_5d1e

func_03_5bb6:
    call func_1a62          ; the status bar refreshed
    call func_03_5bbf
    jp func_3382
    .assert $ == $5BBF

func_03_5bbf:
    ld de, scene_step
    ld a, [de]
    rst $00
    .assert $ == $5BC4
    .dw func_03_5be0, func_03_5c09, func_03_5c1a, func_03_5c2c
    .dw func_03_5c46, func_03_5c5a, func_03_5c69, func_03_5c7d
    .dw func_03_5c8f, func_03_5ca3, func_03_5cb8, func_03_5cbd
    .dw func_03_5cd7, func_03_5ce9
    .assert $ == $5BE0

; Two objects of id 0x9F at the character; the second is moved to (0x30,
; 0x78) through the pointer its spawn gives back, when it was made. No
; translation enters here: the interpreter runs it up to its first call.
func_03_5be0:
    ld a, 1
    ld [de], a
    ld a, $FF
    ld [equipped_item], a
    xor a
    ldh [active_object_class], a
    ld de, first_character_record
    ld bc, $F8F0            ; y - 8, x - 16
    ld a, $28
    call func_2727          ; a scripted object of id 0x9F, counter A
    .assert $ == $5BF6
.second:
    ld a, $28
    call func_2727
    call cutscene_two_second_moved
    ld a, $0A
    ld [screen_state], a
    ret
    .assert $ <= $5C09

    .org $5C09
func_03_5c09:
    call func_2da2
    ret nz
    ld a, $1E
    ld [screen_state], a
    ld a, $F0
    call func_0c74
    jp func_2dac
    .assert $ == $5C1A

; The second object of cutscene 2 at (0x30, 0x78), through the pointer its
; spawn gave back: none when no record was free (the pointer is on page
; 0xE0, past the records). In the free room after the bank's last routine.
    .org $7F8E
cutscene_two_second_moved:
    bit 5, h
    ret nz
    ld l, scripted_object + obj_y
    ld [hl], $30
    ld l, scripted_object + obj_x
    ld [hl], $78
    ret
