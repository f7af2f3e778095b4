; Stand-ins for the text lookup and the text stream. A text start records
; its call and leaves the read position at the setting .text (bank 0x3F);
; the byte reader reads the mapped bank; the follow-up entry is a setting.
    .include "shared_names.inc"
    .bank $3F

    .org $5024
func_3f_5024:
    ld hl, .text
    ld a, [hl+]
    ld [text_pointer], a
    ld a, [hl]
    ld [text_pointer + 1], a
    ret
.text:
    .dw $7000
    .assert $ <= $5073

    .org $532C
func_3f_532c:
    ld a, [.entry]
    ret
.entry:
    .db $FF
    .assert $ <= $5334

    .org $56FE
func_3f_56fe:
    ld a, [hl+]
    ret
    .assert $ <= $5701
