; Stand-ins for the bank-0x15 routines that scripted objects reach with the
; far call or their scripts call.
    .include "shared_names.inc"
    .bank $15

    .org $63DD
; The scene starter's cast: six class-$40 records from the 5-byte records
; (id, sub_id, param, y, x) at 15:640D, 15:6412 and 15:641C-642F, which a
; test fills; a failed allocation is tried again for each later record.
func_15_63dd:
    ld bc, $640D
    call .make
    ld bc, $6412
    call .make
    ld bc, $641C
    ld e, 4
.next:
    call .make
    dec e
    jr nz, .next
    ret
    .assert $ <= $63F5

    .org $7F00
.make:
    call $3AC6              ; func_3ac6
    ret nz
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld a, [bc]
    inc bc
    ld [hl+], a
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_y
    ld a, [bc]
    inc bc
    ld [hl], a
    ld l, scripted_object + obj_x
    ld a, [bc]
    inc bc
    ld [hl], a
    ret

    .org $5E20
; A random value of the list at 15:5E4A whose bit in exchange_flags is
; clear: here the setting .result (0x80: every bit set). No random number
; is drawn.
func_15_5e20:
    ld a, [.result]
    ld b, a
    ret
.result:
    .db $80

    .org $6430
; The timer's seconds and minutes as the two text numbers, high bytes 0.
func_15_6430:
    ld hl, event_timer_bcd + 1
    ld a, [hl+]
    ld [text_number_2], a
    ld a, [hl]
    ld [text_number], a
    xor a
    ld [text_number_2 + 1], a
    ld [text_number + 1], a
    ret
    .assert $ <= $6443
