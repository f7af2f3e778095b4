; Stand-ins for the colour correction tables and the per-frame palette
; preparation. The preparation copies no palette; it leaves SVBK = 2 as the
; real one does, A and B = 2 and HL on a byte of its own (the real one leaves
; them anywhere, so a caller must not count on them). Since it runs once a
; frame, it is also where a test ends a run of the frame loop: with
; func_3f_4016.ends set, the frame whose frame_counter equals
; func_3f_4016.frame ends at the sentinel.
    .include "shared_names.inc"
    .bank $3F

; The colour correction tables: the 128 bytes at 409D into
; colour_correction_tables of WRAM bank 2; SVBK comes back.
    .org $4000
func_3f_4000:
    ldh a, [$70]
    push af
    ld a, 2
    ldh [$70], a
    ld hl, $409D
    ld de, colour_correction_tables
    ld b, $80
    call $0462              ; copy B bytes from HL to DE
    pop af
    ldh [$70], a
    ret
    .assert $ <= $4016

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
