; Two small scripted objects of bank 0x0A: the marker of id 0x98, which
; stamps the collision byte of its own cell every frame, and the timed
; effect of id 0x9F, which lives for the frames its maker gave it.
    .include "shared_names.inc"
    .bank $0A

; Id 0x98: a still object whose cell is solid while the character carries
; something, the second character is in control or a thrown record exists,
; and otherwise one of two shaped values chosen by sub_id.
    .org $42A8
func_0a_42a8:
    call func_23b9          ; state, Z at the first frame
    jr nz, .later
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    call func_15e9          ; graphics set and default animation
    ldh a, [active_object_page] ; the set-up may have yielded a frame
    ld d, a
    ld a, 7
    call func_248d          ; both radii
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    call func_25cb          ; animation sub_id, never ticked
    .assert $ == $42C3
    .inside $42C4
    jp func_1e1e            ; draw_flags 0x81
    .assert $ == $42C6
.later:
    ld a, [carry_state]
    and a
    jr nz, .solid
    ld a, [controlled_object_page]
    bit 0, a                ; page D1: the second character
    jr nz, .solid
    ld a, [carry_record + player_object + obj_enabled]
    and a
    jr nz, .solid
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 2
    ld c, $11
    jr c, .stamp
    ld c, $19
    jr .stamp
.solid:
    ld c, $0F
.stamp:
    call func_2054          ; A = the cell index, C kept
    ld l, a
    ld h, high(room_collision_map)
    ld [hl], c
    .assert $ == $42EF
    ret
    .assert $ == $42F0

; Id 0x9F: counter frames of animation, then gone; a counter of 0xFF (or
; 0, which the first decrement makes 0xFF) keeps it for good.
func_0a_42f0:
    call func_23b9
    jr nz, .later
    ld h, d
    ld l, scripted_object + obj_state
    ld [hl], 1
    call func_26ac          ; runs also while the loop is restricted
    call func_15e9
    ldh a, [active_object_page]
    ld d, a
    .assert $ == $4303
    jp func_1e15            ; draw_flags 0x80
    .assert $ == $4306
.later:
    ld h, d
    ld l, scripted_object + obj_counter
    ld a, [hl]
    cp $FF
    jr z, .tick
    dec [hl]
    jp z, func_3ad9         ; deleted without a last tick
    .assert $ == $4312
.tick:
    jp func_25b8
    .assert $ == $4315
