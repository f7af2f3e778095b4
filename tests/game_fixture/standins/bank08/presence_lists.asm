; Stand-in for the presence lists of scripted objects: whether the object's
; progress value is in list B is a setting of the stand-in
; (func_08_57db.carry, bit 0).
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
