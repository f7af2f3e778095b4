; Stand-in for the cast adjustment of a new game.
    .include "shared_names.inc"
    .bank $0A

    .org $4404
; The new-game adjustment, whole: with meeting_points not 0, both stages 5
; and cast_branch by the first threshold not above the points.
func_0a_4404:
    ld a, [meeting_points]
    and a
    ret z
    ld b, a
    ld a, $05
    ld [cast_stage], a
    ld [cast_stage_next], a
    ld hl, .thresholds
.pair:
    ld a, [hl+]
    cp b
    jr z, .take
    jr c, .take
    inc hl
    jr .pair
.take:
    ld a, [hl]
    ld [cast_branch], a
    ret
.thresholds:
    .db $0B, $00, $06, $01, $00, $02
    .assert $ <= $4433
