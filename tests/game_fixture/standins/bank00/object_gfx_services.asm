; Stand-ins for loading object graphics sets, for scenarios that keep them
; beside the listing: nothing is loaded.
    .include "shared_names.inc"
    .bank 0

; The sets after set E into the slots from slot 4 on.
    .org $1632
func_1632:
    ret
    .assert $ <= $1644

; Set A into the special slot: the slot records the set.
    .org $1646
func_1646:
    ld [object_gfx_special_slot], a
    ret
    .assert $ <= $165B
