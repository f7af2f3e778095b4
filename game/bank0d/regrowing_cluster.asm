; Id 0x5A, the invisible keeper of three collectables that grow back: in
; the area variant its sub_id names, and while the tracked room's refresh
; bit is set, it puts them round itself; the first one collected clears
; that bit and the keeper goes. It looks at no status.
    .include "shared_names.inc"
    .bank $0D

    .org $689A
func_0d_689a:
    ld e, hittable_object + obj_state
    ld a, [de]
    and a
    jr nz, cluster_wait
    inc a
    ld [de], a              ; state 1
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld c, a
    add a, a
    add a, c
    ld hl, cluster_variant_table
    rst $10
    ld a, [hl+]
    ldh [hram_temp + 1], a  ; the collectables' sub_id
    ld a, [area_variant]
    cp [hl]
    jr nz, cluster_wait.gone
    inc hl
    ld a, [hl]
    cpl
    ld e, hittable_object + obj_direction
    ld [de], a              ; the mask, inverted, kept for the end
    ld a, [tracked_room_refresh_flags]
    and [hl]
    jr z, cluster_wait.gone
    xor a
.place:
    push af
    call func_0d_68d0
    pop af
    inc a
    cp 3
    jr nz, .place
    ret
    .assert $ <= $68D0

; Collectable A (0-2) at its offset from the keeper, linked back to it;
; none when no secondary record is free.
    .org $68D0
func_0d_68d0:
    ld hl, cluster_offset_table
    rst $18
    ld e, hittable_object + obj_y
    ld a, [de]
    add a, [hl]
    ld b, a
    inc hl
    ld e, hittable_object + obj_x
    ld a, [de]
    add a, [hl]
    ld c, a
    call cluster_record
    ld [hl], $10
    inc l
    ldh a, [hram_temp + 1]
    ld [hl], a
    ld l, secondary_object + obj_y
    ld [hl], b
    ld l, secondary_object + obj_x
    ld [hl], c
    ld l, secondary_object + obj_related_object2
    ld [hl], hittable_object
    inc l
    ld [hl], d
    ret
    .assert $ == $68F5

; (dy, dx) of the three collectables.
cluster_offset_table:
    .db -8, 0
    .db 0, -8
    .db 0, 8
    .assert $ == $68FB

; By sub_id: the collectables' sub_id, the area variant, the refresh bit.
cluster_variant_table:
    .db $00, 3, $80
    .db $04, 1, $40
    .db $01, 0, $20
    .db $02, 2, $10
    .db $03, 1, $08
    .db $03, 1, $04
    .assert $ == $690D

; A collectable taken sets param: the group stays away until the bit is
; set again.
cluster_wait:
    ld e, hittable_object + obj_param
    ld a, [de]
    and a
    ret z
    ld e, hittable_object + obj_direction
    ld a, [de]
    ld hl, tracked_room_refresh_flags
    and [hl]
    ld [hl], a
.gone:
    jp func_2e28
    .assert $ == $691D

; The collectable's record; with none free the collectable is skipped and
; the keeper goes on as with all three.
    .org $7D78
cluster_record:
    call func_3ea7
    ret z
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7D80
