; Stand-ins for the object graphics services, for scenarios that keep them
; beside the listing: no graphics set is loaded, and the slots keep their
; sets and marks, since which sets the live objects use is data of their
; appearances.
    .include "shared_names.inc"
    .bank 0

; The upkeep when object_gfx_load_request asks for it, which clears it.
    .org $1601
func_1601:
    xor a
    ld [object_gfx_load_request], a
    ret
    .assert $ <= $1606

    .org $1606
; Upkeep: the request taken (object_gfx_load_request = 0). ROM bank as on entry,
; and handed back in A with the entry flags, as the real upkeep's pop leaves them.
func_1606:
    push af
    xor a
    ld [object_gfx_load_request], a
    pop af
    ldh a, [rom_bank_shadow]
    ret
    .assert $ <= $161E

    .org $161E
; Every occupied slot and the extra packs loaded again. ROM bank as on entry.
func_161e:
    ret
    .assert $ <= $1632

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
