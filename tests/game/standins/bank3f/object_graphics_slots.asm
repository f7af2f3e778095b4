; Stand-ins for the object graphics services of bank 0x3F: no set is
; loaded.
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

    .org $445B
; Extra pack E.
func_3f_445b:
    ret
