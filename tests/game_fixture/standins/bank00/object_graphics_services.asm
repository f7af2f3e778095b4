; Stand-ins for the object graphics upkeep: no graphics are loaded; the
; request is taken all the same.
    .include "shared_names.inc"
    .bank 0

; The upkeep when object_gfx_load_request asks for it, which clears it.
    .org $1601
func_1601:
    xor a
    ld [object_gfx_load_request], a
    ret
    .assert $ <= $1606

; The upkeep itself, then the request cleared.
    .org $1606
func_1606:
    xor a
    ld [object_gfx_load_request], a
    ret
    .assert $ <= $161E

; Every object graphics set loaded again.
    .org $161E
func_161e:
    ret
    .assert $ <= $1632
