; The geometry of the object system. A record's box is centred on (y, x)
; with half-sizes radius_y and radius_x. A point is inside when |dy| <
; radius_y and |dx| < radius_x; two boxes overlap on an axis when (d + S)
; mod 256 < 2S (S the sum of the radii, d = other - this), the y axis
; first. On these rest the front interaction (A pressed in front of a
; record of object_block_list), the contact tests with the controlled
; character, the pick-up search over carry_candidate_list and the push-out
; of a record from the current one.
    .include "shared_names.inc"
    .bank 0

; The front interaction of the class-0x00 record of page D (its update
; passes 0xD0): on a new A press, with nothing carried unless items are
; disabled, the point 10 pixels in front of it is tested against the
; records of object_block_list in list order; the first one hit whose flag
; bit 0 is still clear gets it set, the record 0xD000 a short
; invincibility and the pose of a press: carry. DE kept.
    .org $1B23
func_1b23:
    ld a, [player_input_pressed]
    rrca
    ret nc
    ld a, [items_disabled]
    and a
    jr nz, .allowed
    ld a, [carry_state]
    and a
    ret nz
.allowed:
    push de
    ld h, d
    ld l, player_object + obj_direction
    ld a, [hl]
    ld hl, interaction_point_offsets
    rst $18
    ld b, [hl]
    inc hl
    ld c, [hl]
    ld h, d
    ld l, player_object + obj_y
    ld a, [hl]
    add a, b
    ldh [hram_temp + 3], a
    inc l
    inc l
    ld a, [hl]
    add a, c
    ldh [hram_temp + 2], a
    ld de, object_block_list
.pair:
    ld a, [de]
    ld h, a
    inc e
    ld a, [de]
    ld l, a
    or h
    jr z, .next
    ldh a, [hram_temp + 3]
    ld b, a
    ldh a, [hram_temp + 2]
    ld c, a
    push hl
    call func_1baa
    pop hl
    jr nc, .next
    bit 0, [hl]
    jr z, .hit
.next:
    inc e
    ld a, e
    cp low(object_block_list + 32)
    jr c, .pair
    pop de
    ret
.hit:
    set 0, [hl]
    ld hl, first_character_record + obj_invincible_counter
    ld a, [hl]
    and a
    jr z, .short
    cp $05
    jr nc, .long
    ld [hl], $04
    jr .pose
.long:
    cp $FD
    jr c, .pose
.short:
    ld [hl], $FC
.pose:
    ld a, $08
    ld [player_pose_hold_timer], a
    ld a, $80
    ld [player_pose_request], a
    ld hl, player_pose_owner_flags
    set 7, [hl]
    pop de
    scf
    ret
    .assert $ == $1B99

; The point 10 pixels in front, (dy, dx) by direction.
interaction_point_offsets:
    .db -10, 0, 0, 10, 10, 0, 0, -10

; Point (B, C) against the current record.
func_1ba1:
    ld h, d
    .assert $ == $1BA2
; ... against the record of the current class on page H.
func_1ba2:
    ldh a, [active_object_class]
    ld l, a
    jr func_1baa
    .assert $ == $1BA7
; ... against the scripted record of page D.
func_1ba7:
    ld h, d
    ld l, scripted_object
    .assert $ == $1BAA
; Point (B, C) against the record HL lies in: carry when inside. B = |dy|,
; C = |dx|; L = class + 0x26 when y failed, + 0x27 otherwise. D, E, H kept.
func_1baa:
    ld a, l
    and $C0
    add a, obj_y
    ld l, a
    ld a, [hl]
    sub b
    jr nc, .dy
    cpl
    inc a
.dy:
    ld b, a
    inc l
    inc l
    ld a, [hl]
    sub c
    jr nc, .dx
    cpl
    inc a
.dx:
    ld c, a
    ld a, obj_radius_y - obj_x
    rst $10
    ld a, b
    cp [hl]
    ret nc
    inc l
    ld a, c
    cp [hl]
    ret
    .assert $ == $1BCA

; Box overlap: this box at (0xFF8F, 0xFF8E) with its radii at DE, the
; other at (B, C) (kept in 0xFF8D, 0xFF8C) with its radii at HL; carry
; when both axes overlap. E and HL advance to radius_x when y overlaps.
func_1bca:
    ld a, b
    ldh [hram_temp + 3], a
    ld a, c
    ldh [hram_temp + 2], a
    ld a, [de]
    add a, [hl]
    ld b, a                 ; Sy
    ldh a, [hram_temp + 5]
    ld c, a
    ldh a, [hram_temp + 3]
    sub c
    add a, b
    sla b
    cp b
    ret nc
    inc e
    inc hl
    ld a, [de]
    add a, [hl]
    ld b, a                 ; Sx
    ldh a, [hram_temp + 4]
    ld c, a
    ldh a, [hram_temp + 2]
    sub c
    add a, b
    sla b
    cp b
    ret
    .assert $ == $1BEE

; Contact, unless carry_state has a bit other than 0 and 6.
func_1bee:
    ld a, [carry_state]
    and $BE
    ret nz
    .assert $ == $1BF4
; Contact, unless the player is defeated.
func_1bf4:
    ld a, [player_defeated]
    and a
    ret nz
    jr func_1c07
    .assert $ == $1BFB
; Contact, unless the character is airborne or off the ground.
func_1bfb:
    ld a, [player_airborne]
    and a
    ret nz
    ld a, [first_character_record + obj_z]
    and a
    ret nz
    jr func_1bf4
    .assert $ == $1C07

; Contact of the current record with the controlled character: their
; heights within -7..+6 of each other and their boxes overlapping (this =
; the current record). D kept.
func_1c07:
    ldh a, [active_object_class]
    add a, obj_z
    ld l, a
    ld h, d
    .assert $ == $1C0D
; The same for the record whose z is at HL (D its page).
func_1c0d:
    ld a, [controlled_object_page]
    ld b, a
    ld c, obj_z
    ld a, [bc]
    sub [hl]
    add a, $07
    cp $0E
    ret nc
.boxes:
    ld a, l
    add a, obj_radius_y - obj_z
    ld e, a
    dec l
    dec l
    ld a, [hl-]
    ldh [hram_temp + 4], a
    dec l
    ld a, [hl]
    ldh [hram_temp + 5], a
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_y
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    ld l, player_object + obj_radius_y
    jr func_1bca
    .assert $ == $1C35

; The boxes alone, at any heights.
func_1c35:
    ldh a, [active_object_class]
    add a, obj_z
    ld l, a
    ld h, d
    jr func_1c0d.boxes
    .assert $ == $1C3D

; Contact of the record HL lies in with the controlled character. DE kept.
func_1c3d:
    push de
    ld d, h
    ld a, l
    and $C0
    or obj_z
    ld l, a
    call func_1c0d
    pop de
    ret
    .assert $ == $1C4A

; Would the pick-up search take the record HL lies in? Not while the
; record 0xDC00 is in use. Changes no record. DE kept.
func_1c4a:
    ld a, [carry_record]
    and a
    ret nz
    .assert $ == $1C4F
; The same test whatever 0xDC00 holds. DE and H kept (L is the radius
; last compared).
func_1c4f:
    push de
    push hl
    call func_1c99
    pop hl
    ld a, l
    and $C0
    call func_1cbe
    pop de
    ret
    .assert $ == $1C5D

; The pick-up search: the first registered candidate in reach of the
; record 0xD000 becomes its related_object2 and is taken (enabled bit 1,
; state 2, sub_state 0): carry. Nothing while 0xDC00 is in use. DE kept.
func_1c5d:
    ld a, [carry_record]
    and a
    ret nz
    push de
    call func_1c99
    ld hl, carry_candidate_list
.pair:
    ld a, [hl+]             ; class
    bit 7, [hl]
    jr z, .next
    push hl
    ld h, [hl]
    call pickup_candidate_test
    pop hl
    jr c, .found
.next:
    inc l
    ld a, l
    cp low(carry_candidate_list + 16)
    jr c, .pair
    pop de
    xor a
    ret
.found:
    ld a, [hl-]             ; page
    ld c, [hl]              ; class
    ld hl, first_character_record + obj_related_object2
    ld [hl], c
    inc l
    ld [hl], a
    ld h, a
    ld l, c
    set 1, [hl]
    ld a, l
    add a, obj_state
    ld l, a
    ld [hl], $02
    inc l
    ld [hl], $00
    pop de
    scf
    ret
    .assert $ <= $1C99

; The pick-up point of the record 0xD000 by its direction (0xFF8F, 0xFF8E)
; and the height z - 3 (0xFF91). DE = 0xD00F, A = z - 3.
    .org $1C99
func_1c99:
    ld a, [first_character_record + obj_direction]
    ld hl, pickup_point_offsets
    rst $18
    ld de, first_character_record + obj_y
    ld a, [de]
    add a, [hl]
    ldh [hram_temp + 5], a
    inc hl
    inc e
    inc e
    ld a, [de]
    add a, [hl]
    ldh [hram_temp + 4], a
    inc e
    inc e
    ld a, [de]
    sub $03
    ldh [hram_temp + 7], a
    ret
    .assert $ == $1CB6

pickup_point_offsets:
    .db -6, 0, 0, 5, 5, 0, 0, -6

; Candidate (class A, page H; D = 0xD0) in reach of the pick-up point: no
; collision registered for it this frame, its height within reach, and its
; box overlapping the point's with the radii of 0xD000.
func_1cbe:
    add a, obj_collision_result
    ld l, a
    bit 7, [hl]
    ret nz
    ld a, l
    sub obj_collision_result - obj_z
    ld l, a
    ldh a, [hram_temp + 7]
    sub [hl]
    add a, $07
    cp $0E
    ret nc
    dec l
    dec l
    ld c, [hl]
    dec l
    dec l
    ld b, [hl]
    ld a, obj_radius_y - obj_y
    rst $10
    ld e, player_object + obj_radius_y
    jp func_1bca
    .assert $ == $1CDE, "the candidate test runs into the readiness tests"

; Overlap of the current record (this) with the record HL lies in (other):
; 0xFF8F/0xFF8E = this y/x, 0xFF8D/0xFF8C = the other's. D kept.
    .org $1D18
func_1d18:
    ld a, l
    and $C0
    or obj_y
    ld l, a
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    ld a, l
    add a, obj_radius_y - obj_x
    ld l, a
    ldh a, [active_object_class]
    add a, obj_y
    ld e, a
    ld a, [de]
    ldh [hram_temp + 5], a
    inc e
    inc e
    ld a, [de]
    ldh [hram_temp + 4], a
    ld a, e
    add a, obj_radius_y - obj_x
    ld e, a
    jp func_1bca
    .assert $ <= $1D3D

; Push the record HL lies in out of the current one along the axis of the
; smaller overlap (x on a tie), to the side it lies on (the smaller
; coordinate on a tie): carry. No overlap: no carry. D, H kept.
    .org $1D3D
func_1d3d:
    ld a, l
    and $C0
    ldh [hram_temp + 1], a
    call func_1d18
    ret nc
    call func_1d69
    ld b, obj_y
    ldh a, [hram_temp + 3]  ; Sy
    jr c, .push
    ld b, obj_x
    ldh a, [hram_temp + 2]  ; Sx
.push:
    ld c, a
    call func_1d9c
    ld a, [de]
    cp [hl]
    jr nc, .lower
    add a, c
    ld [hl], a
    scf
    ret
.lower:
    sub c
    ld [hl], a
    scf
    ret
    .assert $ <= $1D69

; The overlap depths of the current record and the other (class in
; 0xFF8B, page H): Sy and Sx into 0xFF8D, 0xFF8C, the y depth into 0xFF8F;
; carry when the y depth is the smaller.
    .org $1D69
func_1d69:
    ld b, obj_y
    call func_1d9c
    ld a, [de]
    sub [hl]
    jr nc, .dy
    cpl
    inc a
.dy:
    ld c, a
    ld b, obj_radius_y
    call func_1d9c
    ld a, [de]
    add a, [hl]
    ldh [hram_temp + 3], a
    sub c
    ldh [hram_temp + 5], a
    ld b, obj_x
    call func_1d9c
    ld a, [de]
    sub [hl]
    jr nc, .dx
    cpl
    inc a
.dx:
    ld c, a
    ld b, obj_radius_x
    call func_1d9c
    ld a, [de]
    add a, [hl]
    ldh [hram_temp + 2], a
    sub c
    ld b, a
    ldh a, [hram_temp + 5]
    cp b
    ret
    .assert $ == $1D9C

; Field B of both records: E = active_object_class OR B, L = 0xFF8B OR B,
; A = L.
func_1d9c:
    ldh a, [active_object_class]
    or b
    ld e, a
    ldh a, [hram_temp + 1]
    or b
    ld l, a
    ret
    .assert $ == $1DA5

; func_1cbe for a listed candidate whose block is still in use. One that
; went after registering leaves its block free, and the pick-up must not
; take that (no carry); a record made there since has no pair, as taking a
; block drops the pairs naming it. In the room left after func_3eba.
    .org $3EC8
pickup_candidate_test:
    ld l, a
    ld a, [hl]
    and a
    ld a, l
    jp nz, func_1cbe
    ret
    .assert $ <= $3ED0, "runs into the home bank's free room"
