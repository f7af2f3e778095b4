; Stand-ins for the text lookup and the text stream. A text start records
; its call and leaves the read position at the setting .text (bank 0x3F),
; in text_pointer and HL, with BC changed as the game's start leaves it; a
; lookup gives the address of the setting .texts of its group (AND 3) in
; bank 0x3F and leaves text_pointer alone; the byte reader and the step
; keep to the mapped bank; the return stack is the game's; the follow-up
; entry is a setting.
    .include "shared_names.inc"
    .bank $3F

    .org $4F88
func_3f_4f88:
    ld a, [text_group]
    and 3
    ld hl, .texts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, $3F
    ld [text_bank], a
    ld bc, 0
    ret
.texts:
    .dw $7000, $7000, $7000, $7000
    .assert $ <= $5012

    .org $5024
func_3f_5024:
    ld hl, .text
    ld a, [hl+]
    ld [text_pointer], a
    ld h, [hl]
    ld l, a
    ld a, h
    ld [text_pointer + 1], a
    ld bc, 0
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

; The return stack: eight entries of [bank][address][group], the newest
; first; the oldest falls out of a full stack.
    .org $56AE
func_3f_56ae:
    push bc
    push de
    push hl
    jp .rest
    .assert $ <= $56D3

; The rest of the push, in free room.
    .org $7E40
func_3f_56ae.rest:
    ld hl, text_return_stack + 27
    ld de, text_return_stack + 31
    ld b, 28
.up:
    ld a, [hl-]
    ld [de], a
    dec de
    dec b
    jr nz, .up
    pop de                  ; the address to save
    ld hl, text_return_stack
    ld a, [text_bank]
    ld [hl+], a
    ld a, e
    ld [hl+], a
    ld a, d
    ld [hl+], a
    ld a, [text_group]
    ld [hl], a
    ld h, d
    ld l, e
    pop de
    pop bc
    ret
    .assert $ <= $7E80

    .org $56D3
func_3f_56d3:
    push bc
    push de
    ld hl, text_return_stack
    ld a, [hl+]
    ld [text_bank], a
    ld a, [hl+]
    ld [text_pointer], a
    ld a, [hl+]
    ld [text_pointer + 1], a
    ld a, [hl+]
    ld [text_group], a
    jp .rest
    .assert $ <= $56FE

    .org $5701
func_3f_5701:
    inc hl
    ret
    .assert $ <= $5713

; The rest of the pop, in free room: the stack moves up, its last entry is
; cleared, HL = the popped address.
    .org $7E00
func_3f_56d3.rest:
    ld de, text_return_stack
    ld b, 28
.down:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .down
    xor a
    ld b, 4
.clear:
    ld [de], a
    inc de
    dec b
    jr nz, .clear
    ld a, [text_pointer]
    ld l, a
    ld a, [text_pointer + 1]
    ld h, a
    xor a
    pop de
    pop bc
    ret
    .assert $ <= $7E40
