; Stand-ins for setting the controlled character's id: both clear its
; sub-id, parameter, state and sub-state; HL = D006 afterwards.
    .include "shared_names.inc"
    .bank 0

; Request id A: player_id_request = A OR 0x80 (the update takes it).
    .org $2A16
func_2a16:
    or $80
    ld [player_id_request], a
    ld hl, first_character_record + obj_sub_id
    jr func_2a20.clear
    .assert $ == $2A20

; The D000 record's id = A.
func_2a20:
    ld hl, first_character_record + obj_id
    ld [hl+], a
.clear:
    xor a
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ld [hl+], a
    ret
    .assert $ <= $2A2A
