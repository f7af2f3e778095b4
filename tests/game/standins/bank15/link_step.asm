; Stand-ins for the link-cable protocol: no protocol runs; the idle step
; resets what the protocol keeps and waits for the other side.
    .include "shared_names.inc"
    .bank $15

    .org $4000
; One protocol step when link_active is set; DE is not kept.
func_15_4000:
    ldh a, [link_active]
    and a
    ret z
    ld de, $0000
    ret
    .assert $ <= $4036

    .org $44AC
; The link variables D980-D986 (WRAM bank 4) and link_protocol_state
; cleared, SB = 0xE1 and a transfer armed on the other side's clock. SVBK
; comes back.
func_15_44ac:
    ldh a, [$70]
    push af
    ld a, 4
    ldh [$70], a
    ld hl, $D980
    ld b, 7
    xor a
.clear:
    ld [hl+], a
    dec b
    jr nz, .clear
    pop af
    ldh [$70], a
    xor a
    ld hl, link_protocol_state
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ld a, $E1
    ldh [$01], a
    ld a, $80
    jp $0C46
    .assert $ <= $44D7
