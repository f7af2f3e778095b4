; Stand-ins for the object graphics services: no graphics set is loaded;
; a pending request is only marked as served.
    .include "shared_names.inc"
    .bank 0

; The upkeep when object_gfx_load_request is set.
    .org $1601
func_1601:
    ld a, [object_gfx_load_request]
    and a
    ret z
    .assert $ == $1606

; The upkeep: object_gfx_load_request = 0.
func_1606:
    xor a
    ld [object_gfx_load_request], a
    ret
    .assert $ <= $161E

; Reload every object graphics set.
    .org $161E
func_161e:
    ret

; The sets after set E.
    .org $1632
func_1632:
    ret

; Object graphics set A into the special slot: the slot records the set;
; nothing is loaded.
    .org $1646
func_1646:
    ld [object_gfx_special_slot], a
    ret
    .assert $ <= $165B
