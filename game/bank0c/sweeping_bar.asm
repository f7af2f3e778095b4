; Id 0x0F: a vertical bar of segments sweeping left and right. The placed
; record (sub_id 0-7, the bar's variant) waits for free records, makes an
; unseen controller (sub_id 8) and the segments (sub_id 9), and goes; the
; controller turns the whole bar at walls, each segment on its own timer.
    .include "shared_names.inc"
    .bank $0C

    .org $681C
func_0c_681c:
    cp 2
    ret z                   ; frozen
    call sub_id_and_state
    jr nc, .role
    rst $00
    .dw bar_first_frame, bar_placing, bar_idle, bar_idle
    .dw bar_idle, bar_idle, bar_idle, bar_idle
.role:
    ld a, b
    sub 8
    rst $00
    .dw bar_controller_steps, bar_segment_steps

bar_first_frame:
    ld h, d
    ld l, hittable_object + obj_local_3e
    ld [hl], 8
    ld a, b
    cp 8
    jr nc, .made
    ld l, hittable_object + obj_state
    inc [hl]
    jr bar_placing
.made:
    jp nz, bar_segment_first
    xor a                   ; the controller does not move
    jp start_behaviour
bar_idle:
    ret

; B at field C of every listed segment that is still of this id.
bar_each_segment:
    ld e, hittable_object + obj_local_31
.next:
    ld a, [de]
    and a
    jr z, .skip
    ld h, a
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $0F
    jr nz, .skip
    ld l, c
    ld [hl], b
.skip:
    inc e
    ld a, e
    cp hittable_object + obj_local_35
    jr nz, .next
    ret
    .assert $ <= $686E

    .org $686E
; Free records each variant needs: the controller and the segments.
bar_records_needed:
    .db 3, 3, 3, 4, 4, 4, 5, 5

    .org $6877
bar_placing:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld hl, bar_records_needed
    rst $10
    ld b, [hl]
    call func_20b5
    ret nz                  ; again next frame
    call func_0c_68f2
    ld b, $0F
    call new_hittable
    ld [hl], 8
    call func_0c_68c8
    push hl
    ld c, h
    call func_0c_68fa
    pop hl
    ld l, hittable_object + obj_local_31
    call func_0c_6992
    .inside $689C
    jp func_2e28

bar_segment_steps:
    ld a, [de]              ; E = state
    cp 9
    jp z, bar_segment
    jp bar_segment_start

bar_controller_steps:
    ld a, [de]
    cp 9
    jr z, bar_controller
    call func_0c_699d
    call step_state
    ld e, hittable_object + obj_local_31
    ld a, [de]
    ld l, hittable_object + obj_related_object2
    ld [hl], hittable_object
    inc l
    ld [hl], a
bar_controller:
    call func_0c_69c9       ; and the wall test
    ret z
    jp func_0c_69fd
    .assert $ <= $68C8

    .org $68C8
; The controller (HL = its param): the placer's variant, local_30 and place.
func_0c_68c8:
    inc l
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld [hl], a
    ld l, hittable_object + obj_local_30
    ld e, l
    ld a, [de]
    ld [hl], a
    jp func_21fd
    .assert $ <= $68D6

    .org $68D6
bar_segment_first:
    ld e, hittable_object + obj_local_31
    ld a, [de]
    ld c, a
    ld hl, bar_segment_radii
    rst $10
    ld a, [hl]
    ld e, hittable_object + obj_radius_y
    ld [de], a
    ld a, c
    call func_2772          ; the piece's own picture
    ld a, $1E
    jp start_behaviour
    .assert $ <= $68ED

    .org $68ED
; radius_y by piece kind.
bar_segment_radii:
    .db 6, 6, 14, 22, 25

func_0c_68f2:
    ld e, hittable_object + obj_param
    ld a, [de]
    ld e, hittable_object + obj_local_30
    ld [de], a
    ret
    .assert $ <= $68FA

    .org $68FA
; The segments of the variant's list; C = the controller's page.
func_0c_68fa:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld hl, bar_segment_lists
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld e, hittable_object + obj_local_31
.next:
    call func_0c_6925
    ret z
    push hl
    push bc
    push af
    ld b, $0F
    call new_enemy          ; D and E kept
    pop af
    pop bc
    ld [hl], 9
    ld l, hittable_object + obj_local_31
    ld [hl], a
    push de
    push bc
    call func_0c_692f
    pop bc
    pop de
    pop hl
    inc e
    jr .next
    .assert $ <= $6925

    .org $6925
; One list entry: B = the y offset, A = the piece kind; Z at the end.
func_0c_6925:
    ld a, [hl+]
func_0c_6926:
    cp $FF
    ret z
    ld b, a
    ld a, [hl+]
    ret
    .assert $ <= $692F

    .org $692F
; The new segment on page H: A = its kind, B = its y offset, C = the
; controller's page, E = the placer's list entry.
func_0c_692f:
    push af
    ld a, h
    ld [de], a
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], c
    ld e, hittable_object + obj_x
    ld a, [de]
    ld l, e
    ld [hl], a
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, b
    ld l, e
    ld [hl], a
    ld d, h
    pop af
    call func_2772
    jp func_1e27            ; draw_flags 0x82
    .assert $ <= $694C

    .org $694C
bar_segment_lists:
    .dw .v0, .v1, .v2, .v3, .v4, .v5, .v6, .v7
.v0:
    .db -8, 0, 8, 1, $FF
.v1:
    .db -8, 2, 16, 1, $FF
.v2:
    .db -8, 3, 24, 1, $FF
.v3:
    .db -32, 0, 0, 4, 32, 1, $FF
.v4:
    .db -32, 2, 8, 4, 40, 1, $FF
.v5:
    .db -32, 3, 16, 4, 48, 1, $FF
.v6:
    .db -56, 0, -24, 4, 24, 4, 56, 1, $FF
.v7:
    .db -56, 2, -16, 4, 32, 4, 64, 1, $FF
    .assert $ == $6992

; The placer's page list to the controller's (HL = its local_31).
func_0c_6992:
    ld e, l
    ld b, 4
.copy:
    ld a, [de]
    ld [hl+], a
    inc e
    dec b
    jr nz, .copy
    ret
    .assert $ <= $699D

    .org $699D
; The controller's local_30 to its segments, then its own height.
func_0c_699d:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    ld b, a
    ld c, hittable_object + obj_local_30
    call bar_each_segment
    jr func_0c_69b4
    .assert $ <= $69B4

    .org $69B4
func_0c_69b4:
    ld e, hittable_object + obj_param
    ld a, [de]
    ld hl, bar_controller_heights
    rst $10
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, [hl]
    ld [de], a
    ret
    .assert $ == $69C1

; The controller's y offset by variant.
bar_controller_heights:
    .db $F8, $F0, $E8, $E0, $D8, $D0, $C8, $C0

; The controller follows the first segment across.
func_0c_69c9:
    ld a, obj_x
    .inside $69CD
    call func_2122
    ld a, [hl]
    ld e, hittable_object + obj_x
    ld [de], a
    .assert $ == $69D2      ; on into the wall test

; NZ when a cell along the bar's leading edge is a wall.
func_0c_69d2:
    ld a, obj_angle
    call func_2122
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, 8
    bit 4, [hl]
    jr z, .edge
    sub 17                  ; moving left: x - 9
.edge:
    ld c, a
    ld e, hittable_object + obj_y
    ld a, [de]
    ld b, a
    ld e, hittable_object + obj_param
    ld a, [de]
    add a, 2
    ld e, a                 ; cells to test
.cell:
    call func_14a5
    jr z, .free
    cp $10
    ret c                   ; 1-15: a wall
.free:
    ld a, b
    add a, $10
    ld b, a
    dec e
    jr nz, .cell
    ret
    .assert $ <= $69FD

    .org $69FD
; Every segment turns now.
func_0c_69fd:
    ld bc, 1 << 8 | hittable_object + obj_counter
    jp bar_each_segment

bar_segment_start:
    call step_state
    ld l, hittable_object + obj_angle
    ld [hl], 8
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], a
    jp func_275f
    .assert $ <= $6A14

; The segments' sweep did not fit their room.
    .org $7FC9
bar_segment:
    call count_down
    jr nz, .move
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    ld l, hittable_object + obj_counter
    ld [hl], a
    ld l, hittable_object + obj_angle
    ld a, [hl]
    xor $10                 ; right and left swap
    ld [hl], a
.move:
    call func_1fdb
    jp func_275f
