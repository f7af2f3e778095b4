; Stand-ins for the trampolines into other banks that the room code calls.
; The controlled-character switch only makes the record at D000 the
; controlled one and clears the state request (left out: the records'
; fields, the parking of the D100 record); the area variant takes the
; value of the setting func_3ab2.variant.
    .include "shared_names.inc"
    .bank 0

    .org $32F1
func_32f1:
    ld a, $D0
    ld [controlled_object_page], a
    xor a
    ld [player_state_request], a
    ret
    .assert $ <= $331B

    .org $3AB2
func_3ab2:
    ld a, [.variant]
    ld [area_variant], a
    ret
.variant:
    .db $00
    .assert $ <= $3AC6

; The bank-9 routine of the room set-up: left out whole.
    .org $364F
func_364f:
    ret
    .assert $ <= $3663
