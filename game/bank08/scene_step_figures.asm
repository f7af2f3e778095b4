; Id 0x4F: the objects of two scripted scenes, by sub_id. This holds the
; entry, the set-up and running dispatches, and the figures that their
; scripts and the scene phase (room_vars byte 0xCFD0) drive: sub_id 0
; stands, jumps and hovers; sub_id 1 speaks, then closes the scene; sub_id
; 5 belongs to the second scene. Sub_ids 2-4 are the formation's
; (formation_objects). The
; phase is the scene step byte.
    .include "shared_names.inc"
    .bank $08


    .org $7720
func_08_7720:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_7728, scene_figure_running
    .assert $ == $7728

; No script command runs in the set-up frame.
func_08_7728:
    call func_239b
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw func_08_773e, func_08_7747, func_1e1e, func_08_7750, func_08_776a, func_08_777b
    .assert $ == $773E

func_08_773e:
    ld hl, scene_standing_script
    call func_24fe
    jp func_1e03
    .assert $ == $7747

func_08_7747:
    ld hl, scene_speaking_script
    call func_24fe
    jp func_1e27
    .assert $ == $7750

    .org $777B
func_08_777b:
    ld hl, scene_second_script
    call func_24fe
    jp func_1e27
    .assert $ == $7784

; No translation: the interpreter runs up to the RST 00.
    .org $77C4
scene_figure_running:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw func_08_77d4, func_08_79e9, func_08_77fe, func_08_799a, func_08_79d1, func_08_7a34
    .assert $ == $77D4

; Phase 0x0E ends it before 0x0D is looked at; the jump is made once, and
; the hover runs on every phase-0x0D frame.
func_08_77d4:
    ld a, [room_scene_step]
    cp $0E
    jp z, func_3ad9
    cp $0D
    jr nz, .run
    call func_23be
    jr nz, .hover
    inc a
    ld [de], a
    ld h, d
    ld l, scripted_object + obj_y
    ld [hl], $4A
    ld l, scripted_object + obj_x
    ld [hl], $81
    ld a, $0E
    call func_25cb
.hover:
    call func_26e7
.run:
    call func_25b8
    jp func_250c
    .assert $ == $77FE

    .org $79E9
func_08_79e9:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw func_08_79f3, func_08_7a0c, func_250c
    .assert $ == $79F3

; The frame the main script ends has no tick and no sound.
func_08_79f3:
    call func_250c
    jr c, .ended
    call func_25b8
    jr func_08_7a00
.ended:
    jp func_23a0
    .assert $ == $7A00

; Each animation entry with parameter 0x70 sounds once.
func_08_7a00:
    ld h, d
    ld l, scripted_object + obj_anim_param
    ld a, [hl]
    ld [hl], 0
    cp $70
    ret nz
    jp func_0c74
    .assert $ == $7A0C

func_08_7a0c:
    ld a, [room_scene_step]
    cp $0E
    ret nz
    call func_1e39
    ld hl, scene_closing_script
    call func_24fe
    jp func_23a0
    .assert $ == $7A1E

    .org $7A34
func_08_7a34:
    call func_25b8
    call func_08_7a00
    jp func_250c
    .assert $ == $7A3D

; The figures' scripts (bank 0x0B); the speaking figure's main script and
; sub_id 5's are copied from bank 0x14 and run in RAM.
    .bank $0B
    .org $6160
scene_standing_script:
    .db $88, $53, $82       ; y 0x53, x 0x82
    .db $00
scene_speaking_script:
    .db $83, $14, $6D, $4A  ; 14:4A6D
scene_closing_script:
    .db $F8                 ; wait 60 frames
    .db $98, $1E, $06       ; text 0x1E06
    .db $F8
    .db $91, low(room_scene_step), high(room_scene_step), $0F
    .db $00
scene_second_script:
    .db $83, $14, $91, $4A  ; 14:4A91
    .assert $ == $6176
