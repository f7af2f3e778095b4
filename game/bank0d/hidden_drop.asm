; Id 0x59, an unseen watcher on a room cell: in the first frame in which
; the tile under it is no longer the one it found there, it leaves a drop
; (secondary id 0x01) of the kind of its sub_id, marks itself used for the
; room and goes. A kind that is not available ends it without a drop or
; the mark; a full secondary list makes it try again the next frame. It
; looks at no status.
    .include "shared_names.inc"
    .bank $0D

    .org $6866
func_0d_6866:
    ld e, hittable_object + obj_state
    ld a, [de]
    and a
    jr nz, .watch
    inc a
    ld [de], a              ; state 1
    call func_1432
    ld e, hittable_object + obj_local_30
    ld [de], a              ; the tile found
.watch:
    call func_1432
    ld h, d
    ld l, hittable_object + obj_local_30
    cp [hl]
    ret z
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    call func_16d2
    jp z, func_2e28
    call func_3ea7
    ret nz
    ld [hl], $01
    inc l
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld [hl], a
    call func_21fd
    call func_30e3
    jp func_2e28
    .assert $ <= $689A
