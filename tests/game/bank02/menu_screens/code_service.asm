; The code service of bank 0x03 as the screens see it: result B by the
; service asked (B = 0-4), and C, H and L changed as the service leaves
; them. `.result` is the check of a typed code (service 1), `.identity` the
; comparison with the save (service 2), `.applied` the application
; (service 4, whose result means nothing).
    .include "shared_names.inc"
    .bank $03

    .org $4836
func_03_4836:
    ld a, b
    ld hl, .by_service
    rst $10
    ld b, [hl]
    ld c, $C3
    ret
.by_service:
    .db $00
.result:
    .db $00
.identity:
    .db $00
    .db $00
.applied:
    .db $00
    .assert $ <= $4846
