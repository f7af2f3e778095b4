; The struck marker (id 0x0D): hidden until an attack of type 0x1A-0x1F
; strikes it, then drawn with bit (sub_id AND 7) of room_event_bits set.
; With sub_id bit 7 clear it hides and clears the bit 44 frames after the
; last strike; with bit 7 set it stays lit for the room's life. Hidden, it
; still collides.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A. The strike comes before the
; count, so a strike in the count's last frame keeps the marker lit.
    .org $641A
func_10_641a:
    jr z, .states
    call func_1e30
    ld e, secondary_object + obj_counter
    ld a, $2D
    ld [de], a
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and 7
    ld hl, room_event_bits
    call func_020e
    ld a, [de]
    bit 7, a
    jr z, .states
    ld e, secondary_object + obj_state
    ld a, 2
    ld [de], a
.states:
    ld e, secondary_object + obj_state
    ld a, [de]
    rst $00
    .dw struck_marker_first, struck_marker_count, func_1e30
    .assert $ == $6443

struck_marker_first:
    ld a, 1
    ld [de], a
    ret
    .assert $ == $6447

; Run out: the bit cleared and the marker hidden, on every frame until the
; next strike.
struck_marker_count:
    call func_10_40a7
    ret nz
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and 7
    jp struck_marker_out
    .assert $ <= $6457

    .org $7FEC
struck_marker_out:
    ld hl, room_event_bits
    call func_0218
    jp func_1e39
    .assert $ <= $7FF5
