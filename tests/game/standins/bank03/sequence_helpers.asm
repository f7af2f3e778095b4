; Stand-ins for the cutscene helpers of bank 3: a random jitter, the
; background and WRAM-bank-4 screen fills (left out: no map is filled) and
; the preparation of the screens in WRAM bank 3 (left out: nothing is
; cleared or filled).
    .include "shared_names.inc"
    .bank 3

    .org $79CD
; The byte at DE + an entry of the 8-byte table at HL, chosen by a random
; number AND 7. HL, DE kept.
func_03_79cd:
    push hl
    call $041A
    and 7
    rst $10
    ld a, [de]
    add a, [hl]
    ld [de], a
    pop hl
    ret
    .assert $ <= $79DB

    .org $7A66
; cutscene_state + 1.
func_03_7a66:
    ld hl, cutscene_state
    inc [hl]
    ret
    .assert $ <= $7A6B

    .org $7A6B
; The background map: attributes A, tiles 0. VBK = 0 afterwards.
func_03_7a6b:
    xor a
    ldh [$4F], a
    ret

    .org $7A88
; The WRAM-bank-4 screen buffers: tiles 0, attributes A.
func_03_7a88:
    ret

    .org $7DB8
; In WRAM bank 3, 0x240 bytes from D800 cleared and from DC00 filled with 2.
func_03_7db8:
    ret
