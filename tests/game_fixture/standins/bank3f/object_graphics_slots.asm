; Stand-ins for the object graphics services of bank 0x3F: no set is
; loaded. The scripted record's default animation is the setting
; func_3f_4404.animation.
    .bank $3F

    .org $4125
; Reload every pack and slot.
func_3f_4125:
    ret

    .org $4154
; The upkeep and the pending request.
func_3f_4154:
    ret

    .org $41EC
; The upkeep and a set group.
func_3f_41ec:
    ret

    .org $41F5
; Set E into the special slot.
func_3f_41f5:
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

    .org $445B
; Extra pack E.
func_3f_445b:
    ret
