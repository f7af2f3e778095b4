; Stand-in for the reset of the first character's contact state.
    .include "shared_names.inc"
    .bank 0

; On the record at 0xD000: attributes = attributes_base; collision_flags,
; damage_taken, damage and the five bytes from collision_result = 0.
    .org $2AF0
func_2af0:
    ld hl, first_character_record + obj_attributes_base
    ld a, [hl+]
    ld [hl], a
    xor a
    ld l, obj_collision_flags
    ld [hl+], a
    ld [hl+], a
    inc l
    inc l
    ld [hl+], a             ; damage
    inc l
    ld [hl+], a             ; collision_result ... freeze_counter
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ret
    .assert $ <= $2B04
