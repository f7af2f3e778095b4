; Stand-ins for the object graphics services of bank 0x3F: no graphics set
; is loaded, and the slots keep their sets and marks, since which sets the
; live objects use is data of their appearances.
    .include "shared_names.inc"
    .bank 0

    .org $1606
; Upkeep: the request taken (object_gfx_load_request = 0). ROM bank as on entry.
func_1606:
    xor a
    ld [object_gfx_load_request], a
    ret
    .assert $ <= $161E

    .org $161E
; Every occupied slot and the extra packs loaded again. ROM bank as on entry.
func_161e:
    ret
