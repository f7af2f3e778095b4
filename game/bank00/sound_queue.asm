; The sound side of the kernel. The driver in bank 39 is clocked by the
; timer at about 60 ticks a second; game code only appends sound ids to a
; 16-cell ring at C0A0, and the next tick hands them over. Ring indices are
; the low bytes A0-AF: after each step the index is ANDed with AF, which
; wraps B0 to A0. There is no full check: a 16th id makes the ring look
; empty.
    .include "shared_names.inc"
    .bank 0

    .org $0C74
; Queue sound A; 0 is no sound.
func_0c74:
    and a
    ret z
    ld h, a
    ldh a, [irq_status]     ; bit 3: requests are ignored
    bit 3, a
    ret nz
    ldh a, [sound_queue_write_index]
    ld l, a
    ld a, h
    ld h, high(sound_request_queue)
    ld [hl+], a             ; the cell first: the tick reads up to the index
    ld a, l
    and $AF
    ldh [sound_queue_write_index], a
    ret

; Ask the next tick to set the sound option A.
func_0c89:
    or $80
    ldh [sound_option_request], a
    ret

; Stop all sound.
func_0c8e:
    ld bc, $4009
    jr func_0c96

; Start the driver.
func_0c93:
    ld bc, $4000

; Call driver entry BC with the tick held off, then start the timer again
; on an empty ring. The caller's bank and flags come back.
func_0c96:
    push de
    ldh a, [rom_bank_shadow]
    push af
    call func_0cb9
    ld a, $39
    ldh [sound_driver_bank], a
    ldh [sound_bank], a
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_0cb6
    call func_0cc2
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    pop de
    ret

; Jump to BC; its RET returns to our caller.
func_0cb6:
    ld h, b
func_0cb7:
    ld l, c
func_0cb8:
    jp hl

; Hold the tick off: mark it running and stop the timer.
func_0cb9:
    ld hl, irq_status
    set 0, [hl]
    xor a
    ldh [$07], a
    ret

; Empty the ring and restart the timer at about 60 ticks a second: 69
; counts of 4,096 Hz, or 137 of 8,192 Hz in double speed.
func_0cc2:
    xor a
    ldh [$07], a
    ld a, $A0
    ldh [sound_queue_read_index], a
    ldh [sound_queue_write_index], a
    ldh a, [$4D]            ; KEY1 bit 7: double speed
    bit 7, a
    ld a, $BB
    jr z, .speed
    ld a, $77
.speed:
    ldh [$05], a
    ldh [$06], a
    ld a, $04
    ldh [$07], a
    ld hl, irq_status
    res 0, [hl]
    ret
    .assert $ == $0CE3, "timer set-up overruns the sound tick"

; The sound tick, with interrupts on. Bit 7 of irq_status says we landed in
; the VBlank handler, bit 0 that a tick or a driver call is running: then the
; tick is skipped whole.
func_0ce3:
    ld hl, irq_status
    ld a, [hl]
    and $81
    jr nz, .exit
    set 0, [hl]
    inc l                   ; sound_tick_divider
    dec [hl]
    jr nz, .driver
    ; Every seventh tick one count longer, which brings seven ticks to 484
    ; counts (960 in double speed).
    ld [hl], 7
    ldh a, [$06]
    dec a
    ldh [$05], a
.driver:
    ld a, $39               ; the register alone: the shadow stays the game's
    ld [$2222], a
    ldh a, [sound_option_request]
    bit 7, a
    jr z, .queue
    and 3
    ldh [sound_option_request], a
.option:
    call func_39_4010
.queue:
    ; Only up to the write index seen now: a thread may be adding behind it.
    ldh a, [sound_queue_write_index]
    ld b, a
    ldh a, [sound_queue_read_index]
    cp b
    jr z, .tick
    ld h, high(sound_request_queue)
    ld l, a
.next:
    ld e, [hl]
    inc l
    ld a, l
    and $AF
    ld l, a
    ld a, e
    push bc
    push hl
.play:
    call func_39_4006
    pop hl
    pop bc
    ld a, l
    cp b
    jr nz, .next
    ldh [sound_queue_read_index], a
.tick:
    call func_39_4003
    ld hl, irq_status
    res 0, [hl]
    ldh a, [rom_bank_shadow]
    ld [$2222], a
.exit:
    jp func_003b
    .assert $ <= $0D3A, "sound tick overruns the sprite lists"
