; Stand-ins for loading object graphics. The chain of sets: nothing is loaded;
; WRAM bank 1 is mapped, as the routine leaves it.
    .include "shared_names.inc"
    .bank 0

    .org $1632
func_1632:
    ld a, 1
    ldh [$70], a
    ret
    .assert $ <= $1644

; Stand-in for loading object graphics set A into the special slot: the slot
; records the set; nothing is loaded.
    .org $1646
func_1646:
    ld [object_gfx_special_slot], a
    ret
    .assert $ <= $165B
