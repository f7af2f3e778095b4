; What the bosses of banks 0x0E and 0x0F share, right after the helper
; block: the defeat sequence, the shadow marker under an airborne part, and
; the set-up that starts a boss fight. Each bank holds its own copy, and
; each bank's bosses call their own.
    .include "shared_names.inc"

    .bank $0E
    .include "boss_services.inc"
    .bank $0F
    .include "boss_services.inc"

; The names bank 0x0E's bosses call them by: labels of bank 0x0E's copy,
; placed over it without bytes of their own.
    .bank $0E
    .org $450F
func_0e_450f:
    .org $4553
func_0e_4553:
    .org $4565
func_0e_4565:
