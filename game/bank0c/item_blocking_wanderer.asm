; Hittable object 0x15: walks the four directions, turning at random on the
; 8-pixel grid or at a wall. A touch of the character blocks item use for
; 180 frames unless item 0x39 is equipped. Nothing defeats or pushes it.
    .include "shared_names.inc"

    .bank $0C
    .org $5354
func_0c_5354:
    jr z, .run
    sub 3
    ret c                   ; 1 and 2: it stands still
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80                  ; collision type 0: a character touched it
    jr nz, .run
    ld a, $39
    call func_236b          ; against equipped_item
    jr z, .run
    ld a, $B4
    ld [item_block_timer], a
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw blocker_setup, blocker_nothing, blocker_nothing, blocker_nothing, blocker_nothing
    .dw blocker_nothing, blocker_nothing, blocker_nothing, blocker_walk

blocker_setup:
    call func_042f
    and $18
    ld e, hittable_object + obj_angle
    ld [de], a
    ld a, $1E
    call start_behaviour
    jp func_1e27            ; draw_flags 0x82

blocker_nothing:
    ret

blocker_walk:
    call func_0c_53af
    call z, func_0c_53a2
    call walk_move
    call z, func_0c_53a2
    jp func_275f
    .assert $ == $53A2

; One time in eight, a new straight angle.
func_0c_53a2:
    ld bc, $0718
    call random_masked      ; A = 0
    cp b
    ret nz
    ld e, hittable_object + obj_angle
    ld a, c
    ld [de], a
    ret
    .assert $ == $53AF

; B = y, C = x; Z when both lie on the 8-pixel grid.
func_0c_53af:
    call func_1432
    ld a, b
    or c
    and 7
    ret
    .assert $ <= $53BA
