; Scenarios for the translated control flow and the page dispatchers.
    .bank 0
    .org $0000
; The jump-table dispatch: the words after the RST are the table.
jump_table:
    add a, a
    pop hl
    add a, l
    ld l, a
    adc a, h
    sub l
    ld h, a
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    jp hl

    .org $0038
; A restart fetched from the conflict of an OAM DMA ends up here once the
; transfer is over: back to the caller of dma_from_rom, on its own stack.
dma_recover:
    ld hl, $C100
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld sp, hl
    ld a, b
    ld [$C102], a
    ret

    .org $0050
; Timer interrupt: counts into C500.
timer_vector:
    push af
    ld a, [$C500]
    inc a
    ld [$C500], a
    pop af
    reti

    .org $0D00
; Into whichever copy of the shared block is mapped.
call_shared_block:
    call $6000
    ret

    .org $0200
; The first call is bound to bank 2, the second is left to the dispatcher.
home_calls:
    call $4000
    ld b, a
    call $4000
    ld c, a
    ret

    .org $0300
; Left to the interpreter by the manifest.
interpreted_entry:
    ld a, $77
    ret

    .org $0400
; ping and pong hand control to each other BC times.
ping:
    dec bc
    ld a, b
    or c
    jp nz, pong
    ret
    .org $0500
pong:
    jp ping

    .org $0600
; descend and ascend call each other E deep.
descend:
    dec e
    ret z
    call ascend
    ret
    .org $0700
ascend:
    call descend
    ret

    .org $0800
; A = the sum of B bytes at HL.
sum_table:
    xor a
.loop:
    add a, [hl]
    inc hl
    dec b
    jr nz, .loop
    ret

    .org $0900
; Counts D up while BC counts down, with the timer interrupt firing, then
; waits for one more interrupt.
busy_loop:
    inc d
    dec bc
    ld a, b
    or c
    jr nz, busy_loop
    halt
    ret

    .org $0A00
; The restart dispatch with A = 1.
table_call:
    ld a, 1
    rst $00
    .dw .zero, .one
.zero:
    ld b, $00
    ret
.one:
    ld b, $11
    ret

    .org $0B00
; A jump into the operand byte of the first instruction: AF is XOR A.
inner_jump:
    ld hl, trick + 1
    jp hl
trick:
    ld a, $AF
    ret

    .org $0C00
; Returns into .resume, which no flow reaches: only the pushed address does.
pushed_return:
    ld hl, .resume
    push hl
    ret
    ld b, $EE               ; never runs
.resume:
    ld b, $42
    ret

    .bank 1
    .org $4000
    ld a, 1
    ret
    .org $4100
; Maps bank 2 under itself: what follows the store is bank 2's code.
switch_under_itself:
    ld a, 2
    ld [$2000], a
    ld b, $11               ; bank 1's bytes: never run
    ret
; The same through HL, HL+ and BC.
    .org $4200
switch_through_hl:
    ld hl, $2000
    ld a, 2
    ld [hl], a
    ld b, $11
    ret
    .org $4300
switch_through_hl_inc:
    ld hl, $2000
    ld a, 2
    ld [hl+], a
    ld b, $11
    ret
    .org $4400
switch_through_bc:
    ld bc, $2000
    ld a, 2
    ld [bc], a
    ld b, $11
    ret
; A store through HL elsewhere goes on in this bank.
    .org $4500
store_to_ram:
    ld hl, $C000
    ld a, 2
    ld [hl], a
    ld b, $33
    ret
    .org $5000
bank1_table:
    .db 1, 2, 3, 4, 5, 6, 7, 8

    .bank 2
    .org $4000
    ld a, 2
    ret
    .org $4105
    ld b, $22
    ret
    .org $4206
    ld b, $22
    ret
    .org $4306
    ld b, $22
    ret
    .org $4406
    ld b, $22
    ret

    .bank 3
    .org $4000
    ld a, 3                 ; not translated
    ret

; The same block at 6000 in banks 4, 5 and 6, called from the home bank by
; the dispatcher; bank 7 holds it too, untranslated.
    .bank 4
    .org $6000
    .include "shared_block.inc"
    .bank 5
    .org $6000
    .include "shared_block.inc"
    .bank 6
    .org $6000
    .include "shared_block.inc"
    .bank 7
    .org $6000
    .include "shared_block.inc"

    .bank 0
    .org $0E00
; An OAM DMA started from ROM code, which runs on in ROM through it: the
; CPU's fetches read the conflict's bytes, not these instructions.
dma_from_rom:
    ld [$C100], sp
    ld b, $01
    ld a, $10               ; from ROM: the transfer holds the bus the code is fetched on
    ldh [$46], a
    inc b
    inc b
    inc b
    inc b
    ld a, b
    ld [$C102], a
    ret
