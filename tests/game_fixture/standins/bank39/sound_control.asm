; Stand-ins for the sound driver's frame, for images that hold its channel
; engine: the initialisation (without stopping the channels), the far-read
; routine's bytes that it copies to RAM, the tick (without pause, fade and
; master volume), the stop of one channel (without silencing its hardware)
; and the two shared helpers.
    .include "shared_names.inc"
    .bank $39

; Initialisation with A = the driver's bank: full volume, option 3, the far
; read copied to RAM.
    .org $4015
func_39_4015:
    ldh [sound_driver_bank], a
    ld a, 3
    ld [sound_option], a
    xor a
    ld [sound_music_off_state], a
    ld a, $8F
    ldh [$26], a
    ld a, $77
    ld [sound_master_volume], a
    ldh [$24], a
    ld a, $FF
    ldh [$25], a
    ld hl, .far_read
    ld de, sound_far_read_routine
    ld b, 20
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    ret
    .assert $ <= $404B

; A = the byte at HL in bank A, HL + 1, C = the byte; flags kept.
    .org $404B
.far_read:
    ldh [sound_bank], a
    ld [$2000], a
    ld a, [hl+]
    ld c, a
    ldh a, [sound_driver_bank]
    ldh [sound_bank], a
    ld [$2000], a
    ld a, c
    ret
    .assert $ == $405B

; One tick: each active channel, 0 to 7, reads its sequence when its wait is
; 0 and runs its per-tick update otherwise; music turned off in this tick
; stays off from its end. BC, DE and HL kept. The channel routines find
; nothing of the loop's in their registers.
    .org $4127
func_39_4127:
    push bc
    push de
    push hl
    xor a
.channel:
    ld [sound_channel_index], a
    ld e, a
    ld d, 0
    ld hl, sound_channel_active
    add hl, de
    ld a, [hl]
    and a
    jr z, .next
    ld hl, sound_channel_wait
    add hl, de
    ld a, [hl]
    ld bc, $A55A
    ld d, b
    ld e, c
    ld h, b
    ld l, c
    and a
    jr nz, .update
    call func_39_4396
    jr .next
.update:
    call func_39_41c2
.next:
    ld a, [sound_channel_index]
    inc a
    cp 8
    jr nz, .channel
    ld a, [sound_music_off_state]
    cp 1
    jr nz, .done
    inc a
    ld [sound_music_off_state], a
.done:
    pop hl
    pop de
    pop bc
    ret
    .assert $ <= $41C2

; Stop the current channel: it is free.
    .org $4923
func_39_4923:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_active
    add hl, de
    ld [hl], 0
    ret
    .assert $ <= $4932

; HL = DE = the word at HL + 2 x A (8-bit offset); A doubled.
    .org $4D19
func_39_4d19:
    add a
    ld e, a
    ld d, 0
    add hl, de
    ld e, [hl]
    inc hl
    ld d, [hl]
    ld h, d
    ld l, e
    ret
    .assert $ <= $4D25

; A to FF00 + B + C; C = B + C + 1. A, B and the flags kept.
    .org $4D25
func_39_4d25:
    push af
    ld a, c
    add b
    ld c, a
    pop af
    ldh [c], a
    inc c
    ret
    .assert $ <= $4D38
