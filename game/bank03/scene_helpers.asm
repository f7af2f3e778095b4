; Scene helpers of bank 3: a room set up as the backdrop of a scene with the
; LCD off, the object graphics slots filled for a scene, the waits on
; screen_state that stop while a text box is open or a fade runs, and the
; clear of the screen variables between the phases of a sequence.
;
; The scene object placement (03:6405) and the slot fill with reload
; (03:642E) between them belong to the game-state listings.
    .include "shared_names.inc"
    .bank 3

; Scene room set-up: A = area variant, B = map group, C = room. Every object
; and the controlled character's and the room's state go first, so the room
; loads as if entered afresh. Leaves the LCD off.
    .org $63D2
func_03_63d2:
    ld [area_variant], a
    ld a, b
    ld [map_group], a
    ld a, c
    ld [room_index], a
    call func_02c1
    call func_3525          ; every object record, the transition block
    ld hl, player_airborne
    ld b, trail_follower + 2 - player_airborne
    call func_044b
    .assert $ == $63EB      ; falls into the room load

; Scene room load: the room as the room variables name it, into a cleared
; background; the status bar set up and the shadow OAM emptied. The caller
; turns the LCD on with a display preset.
func_03_63eb:
    call func_04a9
    call func_32dc          ; room variables
    call func_381a
    call func_3737          ; the room's graphics
    call func_12dd
    ld a, 1
    ld [screen_transition], a
    call func_1a5e          ; status bar set-up (A unused)
    jp func_047b
    .assert $ == $6405

; Object graphics slots 0 to B-1 = sets A, A+1, ... in use; the slots after
; them stay.
    .org $6434
func_03_6434:
    ld hl, object_gfx_slots
.slot:
    ld [hl+], a
    ld [hl], 1
    inc hl
    inc a
    dec b
    jr nz, .slot
    ret
    .assert $ <= $6440      ; the slot presets of 03:6405 follow

; Scene room reload: A = area variant; the current room again, LCD on.
    .org $644C
func_03_644c:
    ld [area_variant], a
    call func_02c1
    call func_03_63eb
    ld a, 2
    jp func_02ea
    .assert $ == $645A

; One frame of a wait on screen_state that stands still while a text box is
; open: Z when the count has just run out.
func_03_645a:
    ld a, [text_box_open]
    and a
    ret nz
    jp func_2da2            ; screen_state - 1
    .assert $ == $6462

; The same, standing still while a palette fade runs.
func_03_6462:
    ld a, [palette_fade_kind]
    and a
    ret nz
    jp func_2da2
    .assert $ == $646A

; screen_state to scene_step = 0, between two phases.
func_03_646a:
    ld hl, screen_state
    ld b, scene_step + 1 - screen_state
    jp func_044b
    .assert $ == $6472      ; the scene sprite lists follow
