; Stand-ins for the sound driver's channel engine, as the driver's frame and
; its stops see it. A sequence step reads one byte: FF ends the channel,
; anything else is a note whose duration byte follows (no note sounds and
; no command is known). The per-tick update only counts the wait down. The
; register writes the stops build on are whole: the envelope and period
; writes of the pulse channels, the wave ownership test, the wave period
; write and the wave load.
    .include "shared_names.inc"
    .bank $39

; The channel's next byte in A, through the far read; BC, DE and HL kept.
    .org $4366
func_39_4366:
    push bc
    push de
    push hl
    ld a, [sound_channel_index]
    add a
    add low(sound_channel_pointer)
    ld c, a
    ld a, [$ff00+c]
    ld l, a
    inc c
    ld a, [$ff00+c]
    ld h, a
    ld b, c
    ld a, [sound_channel_index]
    add low(sound_channel_bank)
    ld c, a
    ld a, [$ff00+c]
    call sound_far_read_routine
    ld d, a
    ld c, b
    ld a, h
    ld [$ff00+c], a
    dec c
    ld a, l
    ld [$ff00+c], a
    ld a, d
    pop hl
    pop de
    pop bc
    ret
    .assert $ <= $4396

; The sequence step of channel sound_channel_index.
    .org $4396
func_39_4396:
    call func_39_4366
    cp $FF
    jp z, $4923             ; func_39_4923, stop the channel
    call func_39_4366
    dec a
    ld c, a
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_wait
    add hl, de
    ld [hl], c
    ret
    .assert $ <= $43C2

; The per-tick update between two steps.
    .org $41C2
func_39_41c2:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_wait
    add hl, de
    dec [hl]
    ret
    .assert $ <= $41F3

; The period write: pulse NRx3, NRx4 (with sound_envelope_byte's flags) and
; NRx1; music pulses not while their effect partner is held; the wave
; channel only where the ownership test allows.
    .org $42EA
func_39_42ea:
    ld a, [sound_channel_index]
    cp 4
    jr nc, .wave
    cp 2
    jr nc, .pulse
    ld e, a
    ld d, 0
    ld hl, sound_channel_active + 2
    add hl, de
    ld a, [hl]
    and a
    ret nz
.pulse:
    ld a, [sound_channel_index]
    and 1
    ld c, $13
    jr z, .registers
    ld c, $18
.registers:
    ld a, [sound_output_period]
    ld [$ff00+c], a
    inc c
    ld a, [sound_envelope_byte]
    ld b, a
    ld a, [sound_output_period + 1]
    or b
    ld [$ff00+c], a
    dec c
    dec c
    dec c
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_timbre
    add hl, de
    ld a, [hl]
    ld [$ff00+c], a
    ret
.wave:
    call func_39_434b
    and a
    ret nz
    ld a, [sound_output_period]
    ldh [$1D], a
    ld a, [sound_output_period + 1]
    ldh [$1E], a
    xor a
    ldh [$1B], a
    ret
    .assert $ <= $434B

    .org $434B
; A = 0 when the channel may write the wave channel, else 1.
func_39_434b:
    ld a, [sound_channel_index]
    cp 5
    jr z, .yes
    ld a, [sound_channel_active + 5]
    and a
    jr nz, .no
    ld a, [sound_music_off_state]
    cp 2
    jr z, .no
.yes:
    xor a
    ret
.no:
    ld a, 1
    ret
    .assert $ <= $4366

; The envelope write: NR10 = 08 on pulse 1, NRx2 = sound_envelope_byte,
; which then holds the trigger flags. Music pulses skip it (and leave 0)
; while the music is off or their effect partner is held.
    .org $4714
func_39_4714:
    ld a, [sound_channel_index]
    cp 2
    jr nc, .write
    ld e, a
    ld a, [sound_option]
    and a
    jr z, .skip
    ld d, 0
    ld hl, sound_channel_active + 2
    add hl, de
    ld a, [hl]
    and a
    jr z, .write
.skip:
    xor a
    ld [sound_envelope_byte], a
    ret
.write:
    ld a, [sound_channel_index]
    and 1
    jr nz, .pulse2
    ld a, $08
    ldh [$10], a
    ld a, [sound_envelope_byte]
    ldh [$12], a
    jr .flags
.pulse2:
    ld a, [sound_envelope_byte]
    ldh [$17], a
.flags:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_flags
    add hl, de
    ld a, [hl]
    and $40
    or $80
    ld [sound_envelope_byte], a
    ret
    .assert $ <= $4766

; Wave pattern sound_wave_index into wave RAM (wave DAC off meanwhile), then
; the wave channel restarted; nothing where the ownership test refuses.
    .org $49C1
func_39_49c1:
    call func_39_434b
    and a
    ret nz
.off:
    xor a
    ldh [$1A], a
    ldh a, [$26]
    bit 2, a
    jr nz, .off
    ld a, [sound_wave_index]
    ld hl, $4D60            ; the wave patterns
    call $4D19              ; func_39_4d19
    ld c, $30
.copy:
    ld a, [hl+]
    ld [$ff00+c], a
    inc c
    ld a, c
    cp $40
    jr nz, .copy
.on:
    ld a, $80
    ldh [$1A], a
    ldh a, [$1A]
    bit 7, a
    jr z, .on
    ld a, $80
    ldh [$1E], a
    ret
    .assert $ <= $49F6
