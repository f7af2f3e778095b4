; The event timer: frames, seconds and minutes in packed BCD, counted up
; one frame a call while a timed event runs, held at 99:59.59.
    .include "shared_names.inc"
    .bank $0F

    .org $79D7
; Nothing calls it: the routines that start an event clear the bytes
; themselves.
func_0f_79d7:
    xor a
    ld hl, event_timer_bcd
    ld [hl+], a
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $79DF

; The stop test looks at all three bytes, so 99:58.59 still moves on.
func_0f_79df:
    ld hl, event_timer_bcd
    ld a, [hl+]
    cp $59
    jr nz, .count
    ld a, [hl+]
    cp $59
    jr nz, .count
    ld a, [hl]
    cp $99
    ret z
.count:
    ld hl, event_timer_bcd
    call func_0f_7a01
    ret nz
    inc hl
    call func_0f_7a01
    ret nz
    inc hl
    ld b, 0
    jr func_0f_7a01.minutes
    .assert $ == $7A01

; The BCD byte at HL one up, 0 at B (0x60); B = 0 lets it run to 0x99 and
; wrap there. Z when it wrapped.
func_0f_7a01:
    ld b, $60
    .assert $ == $7A03
.minutes:
    ld a, [hl]
    add a, 1
    daa
    cp b
    jr nz, .store
    xor a
.store:
    ld [hl], a
    ret
    .assert $ == $7A0D
