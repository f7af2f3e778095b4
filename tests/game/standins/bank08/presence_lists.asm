; Stand-ins for the presence lists of scripted objects and the progress
; level: whether the object's progress value is in list B is a setting of
; the stand-in (func_08_57db.carry, bit 0), and so is the level
; (func_08_5874.level).
    .bank 8

    .org $57DB
; Carry when the sub-id of the scripted object on page D is listed in list B.
func_08_57db:
    ld a, [.carry]
    rra
    ret
.carry:
    .db 0
    .assert $ <= $57F8

    .org $5874
; B = the progress level (0-4).
func_08_5874:
    ld a, [.level]
    ld b, a
    ret
.level:
    .db 0
