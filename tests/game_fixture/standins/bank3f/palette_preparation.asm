; Stand-in for the per-frame palette preparation: no palette is copied;
; it leaves SVBK = 2 as the real one does, A and B = 2 and HL on a byte of
; its own (the real one leaves them anywhere, so a caller must not count on
; them). Since it runs once a frame, it is also where a test ends a run of
; the frame loop: with
; func_3f_4016.ends set, the frame whose frame_counter equals
; func_3f_4016.frame ends at the sentinel.
    .include "shared_names.inc"
    .bank $3F

    .org $4016
func_3f_4016:
    ld a, [.ends]
    and a
    ld a, 2
    ldh [$70], a
    ld b, a
    ret z
    ld a, [frame_counter]
    ld hl, .frame
    cp [hl]
    ret nz
    jp $3FFE
.ends:
    .db 0
.frame:
    .db 0
    .assert $ <= $402D
