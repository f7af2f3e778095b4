; The trail of the first character: a ring of its last sixteen places
; (direction, y, x) in WRAM bank 2, and the one follower that walks it,
; sixteen steps behind: the record that becomes the follower, the ring's
; refill, and the step of every game-play frame.
    .include "shared_names.inc"
    .bank 1

    .org $489D
; The record being run becomes the follower. B and DE are kept.
func_01_489d:
    ld hl, trail_follower
.at_48a0:
    ldh a, [active_object_class]
    ld [hl+], a
    ldh a, [active_object_page]
    ld [hl], a
    .assert $ == $48A6
; The whole ring on the first character's present place, the follower there.
.refill:
    push de
    ld a, [first_character_record + obj_direction]
    ld c, a
    ld a, [first_character_record + obj_y]
    ld d, a
.at_48af:
    ld a, [first_character_record + obj_x]
    ld e, a
.at_48b3:
    ld a, 2
    ldh [$70], a            ; SVBK
.at_48b7:
    ld hl, trail_ring
.fill:
    ld [hl], c
    inc l
    ld [hl], d
    inc l
    ld [hl], e
    inc l
.at_48c0:
    ld a, l
    cp low(trail_ring + 3 * 16)
    jr nz, .fill
    xor a
    .inside $48C8
    ld [trail_ring_index], a
    ldh [$70], a
    .inside $48CD
    call trail_follower_record
    jr nz, .placed
.at_48d0:
    add a, obj_y
    ld l, a
    ld [hl], d
    inc l
    inc l
    ld [hl], e
.placed:
    pop de
.at_48d8:
    ret
    .assert $ <= $48DA

    .org $48DA
; The trail step of a game-play frame, while there is a follower.
func_01_48da:
    ld a, [trail_follower + 1]
    and a
    ret z
    .assert $ == $48DF
    call func_01_48e6
    xor a
    ldh [$70], a
    ret
    .assert $ == $48E6

; A new place when the first character's direction, y or x changed: the
; oldest entry goes to the follower and the new one takes its slot. A
; refill is pending while the index has bit 7. May leave WRAM bank 2
; selected.
func_01_48e6:
    ld a, [trail_ring_index]
    bit 7, a
    jp nz, func_01_489d.refill
    ld c, a
    ld hl, first_character_record + obj_direction
    ld b, [hl]
    ld l, obj_y
    ld d, [hl]
    ld l, obj_x
    ld e, [hl]
    .inside $48FA
    ld a, 2
    ldh [$70], a
    ld a, c
.at_48fe:
    add a, a
    add a, c
.at_4900:
    add a, low(trail_ring)
.at_4902:
    ld l, a
    ld h, high(trail_ring)
    ld a, [hl+]             ; the newest place
    cp b
    jr nz, .step
    ld a, [hl+]
    cp d
    jr nz, .step
    ld a, [hl]
    cp e
    ret z                   ; not moved, not turned
.step:
    ld a, c
    inc a
    and $0F
    ld [trail_ring_index], a
    ld c, a
    add a, a
    add a, c
    add a, low(trail_ring)
    ld l, a                 ; the oldest place, swapped for the new one
    ld a, [hl]
.at_491e:
    ld [hl], b
    ld b, a
    inc l
    ld a, [hl]
    ld [hl], d
    ld d, a
    inc l
    ld a, [hl]
    ld [hl], e
    ld e, a
    xor a
    ldh [$70], a
    call trail_follower_record
    jr nz, .done
.at_4930:
    add a, obj_direction
    ld l, a
    ld [hl], b
    add a, obj_y - obj_direction
    ld l, a
    ld [hl], d
    inc l
    inc l
    ld [hl], e
.done:
    ret
    .assert $ <= $493C

; The follower's block, H its page and A its class offset: Z while the
; block still holds the companion (id 0x31, sub_id 1), the one record that
; makes itself the follower. A scene that clears the records keeps
; trail_follower, and another record can be made in the block.
    .org $7F11
trail_follower_record:
    ld hl, trail_follower
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    inc l
    ld a, [hl+]
    cp $31
    ret nz
    ld a, [hl]
    cp 1
    ret nz
    ld a, [trail_follower]
    ret
    .assert $ == $7F24
