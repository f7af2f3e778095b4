; Stand-ins for the appearance set-up of new records: no graphics set or
; collision fields are set. The scripted record's default animation is the
; setting func_3f_4404.animation.
    .bank $3F

    .org $4368
; The class-0x80 record on page D.
func_3f_4368:
    ret

    .org $4404
; The graphics of the scripted record of page D: A = its default
; animation.
func_3f_4404:
    ld a, [.animation]
    ret
.animation:
    .db 0

    .org $4422
; The graphics of the player-side record of page D: no slot and no wait;
; tile_base and both attribute bytes are the settings. E = 0x1B, D kept.
func_3f_4422:
    ld e, $1D               ; tile_base
    ld a, [.tile]
    ld [de], a
    ld a, [.attributes]
    ld e, $1C               ; attributes
    ld [de], a
    dec e                   ; attributes_base
    ld [de], a
    ret
.tile:
    .db 0
.attributes:
    .db 0
