; What the bosses of banks 0x0E and 0x0F share, right after the helper
; block: the defeat sequence, the shadow marker under an airborne part, and
; the set-up that starts a boss fight. Each bank holds its own copy, and
; each bank's bosses call their own.
    .include "shared_names.inc"

    .bank $0E
    .include "boss_services.inc"
    .bank $0F
    .include "boss_services.inc"

; The fight's start after a first frame tried again, in free room of each
; bank: bank 0x0E's in the filler at its end and in spare bytes of id
; 0x7D's hit routine, bank 0x0F's where a routine nothing enters lies.
    .bank $0E
    .org $7F13
    .include "boss_late_start.inc"
    .assert $ <= $7F23
    .org $7AAC
    .include "boss_tried_marker.inc"
    .assert $ <= $7AB4
    .bank $0F
    .org $769D
    .include "boss_late_start.inc"
    .include "boss_tried_marker.inc"
    .assert $ <= $76B5

; The names bank 0x0E's bosses call them by: labels of bank 0x0E's copy,
; placed over it without bytes of their own.
    .bank $0E
    .org $450F
func_0e_450f:
    .org $4553
func_0e_4553:
    .org $4565
func_0e_4565:
