; The sound driver's channel engine: the sequence interpreter and its
; commands, the note handlers of the pulse, wave and noise channels, the
; per-tick envelope, slide and vibrato, and the tables they read. Every
; routine works on the logical channel in sound_channel_index; sequence
; bytes come through sound_far_read_routine, which the initialisation copies
; to RAM. Music channels 0, 1, 4 and 6 write the hardware only while their
; effect partners 2, 3, 5 and 7 are idle.
    .include "shared_names.inc"
    .bank $39

; Per-tick update of an active channel whose wait is not 0: the wait counts
; down; the noise channels and a channel in hardware length mode do nothing
; more. Channel 5 has no envelope step.
    .org $41C2
func_39_41c2:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_wait
    add hl, de
    dec [hl]
    cp 6
    ret nc
    ld hl, sound_channel_flags
    add hl, de
    bit 6, [hl]
    ret nz
    cp 5
    call nz, func_39_464c
    jp func_39_41f3
    .assert $ <= $41F3

; Slide, vibrato and period write of channels 0-5. The slide piles up in the
; base period until the next note; the vibrato waits out its delay (counted
; by the note), then walks the eight phases of its shape, one a tick.
    .org $41F3
func_39_41f3:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_slide
    add hl, de
    ld a, [hl]
    ld b, a
    and $7F
    jr z, .vibrato
    ld a, e
    add a
    add low(sound_channel_period)
    ld c, a
    ldh a, [c]
    ld l, a
    inc c
    ldh a, [c]
    ld h, a
    push de
    ld e, b
    ld d, 0
    bit 7, b
    jr z, .slide
    dec d
.slide:
    add hl, de
    pop de
    ld a, h
    ldh [c], a
    dec c
    ld a, l
    ldh [c], a
.vibrato:
    ld hl, sound_channel_vibrato_on
    add hl, de
    ld a, [hl]
    and a
    jr nz, .running
    ld hl, sound_channel_vibrato_counter
    add hl, de
    ld a, [hl]
    and a
    jr z, .start
    dec [hl]
    ld hl, 0
    jr .output
.start:
    ld hl, sound_channel_vibrato_on
    add hl, de
    ld [hl], $10
.running:
    ld hl, sound_channel_vibrato_counter
    add hl, de
    ld a, [hl]
    cp 8
    jr nz, .phase
    xor a
.phase:
    ld c, a
    inc a
    ld [hl], a
    ld hl, sound_channel_vibrato
    add hl, de
    ld a, [hl]
    and $0F
    ld b, a
    ld a, c
    push de
    ld hl, vibrato_shape_table
    call func_39_4d19
    ld a, b
    call func_39_4a10
    pop de
.output:
    ld a, e
    add a
    add low(sound_channel_period)
    ld c, a
    ldh a, [c]
    add l
    ld [sound_output_period], a
    inc c
    ldh a, [c]
    adc h
    ld [sound_output_period + 1], a
    jp func_39_42ea
    .assert $ <= $42EA

; Period write. Pulse channels: NRx3, NRx4 with the flags the envelope write
; left, NRx1; music channels 0 and 1 not while their partner plays. Wave
; channels: NR33, NR34 without a restart, NR31, when they own the channel.
    .org $42EA
func_39_42ea:
    ld a, [sound_channel_index]
    cp 4
    jr nc, .wave
    ld e, a
    ld d, 0
    cp 2
    jr nc, .write
    ld hl, sound_channel_active + 2
    add hl, de
    ld a, [hl]
    and a
    ret nz
.write:
    ld a, e
    and 1
    ld b, 0
    jr z, .registers
    ld b, 5
.registers:
    ld c, $13
    ld a, [sound_output_period]
    call func_39_4d25
    ld a, [sound_envelope_byte]
    ld hl, sound_output_period + 1
    or [hl]
    ldh [c], a
    ld hl, sound_channel_timbre
    add hl, de
    ld a, [hl]
    ld c, $11
    call func_39_4d25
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

; A = 0 when the channel may write the wave channel: channel 5 always,
; channel 4 while channel 5 is idle and the music is not turned off.
    .org $434B
func_39_434b:
    ld a, [sound_channel_index]
    cp 5
    jr z, .may
    ld a, [sound_channel_active + 5]
    and a
    jr nz, .may_not
    ld a, [sound_music_off_state]
    cp 2
    jr z, .may_not
.may:
    xor a
    ret
.may_not:
    ld a, 1
    ret
    .assert $ <= $4366

; A = the channel's next sequence byte, through the far read in RAM; the
; pointer moves on. BC, DE and HL kept.
    .org $4366
func_39_4366:
    push bc
    push de
    push hl
    ld a, [sound_channel_index]
    ld d, a
    add a
    ld b, a
    add low(sound_channel_pointer)
    ld c, a
    ldh a, [c]
    ld l, a
    inc c
    ldh a, [c]
    ld h, a
    ld a, d
    add low(sound_channel_bank)
    ld c, a
    ldh a, [c]
    call sound_far_read_routine
    ld e, a
    ld c, low(sound_channel_pointer)
    ld a, l
    call func_39_4d25
    ld a, h
    ldh [c], a
    ld a, e
    pop hl
    pop de
    pop bc
    ret
    .assert $ <= $4396

; The interpreter: commands until a note event, whose handler reads the
; duration and ends the channel's step, or the end of the channel.
    .org $4396
func_39_4396:
    call func_39_4366
    cp $F0
    jr c, .not_command
    cpl
    ld hl, sequence_command_table
    call func_39_4d19
    jp hl
.not_command:
    cp $E0
    jp nc, func_39_4445
    cp $D0
    jp nc, func_39_44cb
    ld [sound_note], a
    jp func_39_4529
    .assert $ <= $43C2

; Handlers of the commands FF down to F0.
    .org $43C2
sequence_command_table:
; The end codes go to the stop routine.
    .dw func_39_4923, func_39_49f6, func_39_4423, func_39_4923
    .dw func_39_4923, func_39_4923, func_39_43eb, func_39_4407
    .dw func_39_4923, func_39_44ea, func_39_4923, func_39_4923
    .dw func_39_43e8, func_39_43e5, func_39_43e2, func_39_4469

; F1, F2, F3: nothing.
    .assert $ == $43E2
func_39_43e2:
    jp func_39_4396
    .assert $ == $43E5
func_39_43e5:
    jp func_39_4396
    .assert $ == $43E8
func_39_43e8:
    jp func_39_4396

; F9 v: vibrato; the noise channels drop the byte.
    .assert $ == $43EB
func_39_43eb:
    call func_39_4366
    ld b, a
    ld a, [sound_channel_index]
    cp 6
    jr nc, .drop
    ld e, a
    ld d, 0
    ld hl, sound_channel_vibrato
    add hl, de
    ld [hl], b
.drop:
    jp func_39_4396
    .assert $ <= $4407

; F8 s: slide; the noise channels drop the byte.
    .org $4407
func_39_4407:
    call func_39_4366
    ld b, a
    ld a, [sound_channel_index]
    cp 6
    jr nc, .drop
    ld e, a
    ld d, 0
    ld hl, sound_channel_slide
    add hl, de
    ld [hl], b
.drop:
    jp func_39_4396
    .assert $ <= $4423

; FD f: fine tune; the noise channels drop the byte.
    .org $4423
func_39_4423:
    call func_39_4366
    ld b, a
    ld a, [sound_channel_index]
    cp 6
    jr nc, .drop
    ld e, a
    ld d, 0
    ld hl, sound_channel_fine_tune
    add hl, de
    ld [hl], b
.drop:
    jp func_39_4396
    .assert $ <= $4445

; E0-EF p: attack pace from the command, decay pace from p. Channels 4-7
; have no paces (their arrays are those of 0-3) and drop p.
    .org $4445
func_39_4445:
    and 7
    ld b, a
    ld a, [sound_channel_index]
    cp 4
    jr nc, .drop
    ld e, a
    ld d, 0
    ld hl, sound_channel_attack
    add hl, de
    ld [hl], b
    call func_39_4366
    and 7
    ld hl, sound_channel_decay
    add hl, de
    ld [hl], a
.next:
    jp func_39_4396
.drop:
    call func_39_4366
    jr .next
    .assert $ <= $4469

; F0 x: channels 0-5 take x as duty and length, switch to raw periods and,
; with length bits, to hardware length mode. Channel 7 takes x as its
; envelope at once and arms a restart for its next note. Channel 6 has no
; entry in those arrays and drops x.
    .org $4469
func_39_4469:
    call func_39_4366
    ld b, a
    ld a, [sound_channel_index]
    cp 7
    jr z, .noise
    cp 6
    jr z, .next
    ld e, a
    ld d, 0
    ld a, b
    and $3F
    ld a, $41
    jr nz, .store
    ld a, b
    and $C0
    ld b, a
    ld a, $01
.store:
    ld hl, sound_channel_flags
    add hl, de
    ld [hl], a
    ld hl, sound_channel_timbre
    add hl, de
    ld [hl], b
    jp func_39_4396
.noise:
    ld a, b
    ldh [$21], a
    xor a
    ldh [$20], a
    ld a, $80
    ld [sound_noise_trigger], a
.next:
    jp func_39_4396
    .assert $ <= $44CB

; D0-DF: volume; channel 4's level follows the music option alone.
    .org $44CB
func_39_44cb:
    and $0F
    ld b, a
    ld a, [sound_channel_index]
    cp 4
    jr z, .skip
    ld e, a
    ld d, 0
    ld hl, sound_channel_volume
    add hl, de
    ld [hl], b
.skip:
    jp func_39_4396
    .assert $ <= $44EA

; F6 x: duty x on the pulse channels; wave pattern x on the wave channels,
; loaded at once and kept so that the music's can be reloaded. The noise
; channels have no entry to keep it in, but load it all the same.
    .org $44EA
func_39_44ea:
    call func_39_4366
    ld b, a
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_timbre
    add hl, de
    cp 4
    jr nc, .wave
    ld a, b
    and 3
    rrca
    rrca
    ld [hl], a
    jp func_39_4396
.wave:
    cp 6
    jr nc, .load
    ld [hl], b
.load:
    ld a, b
    ld [sound_wave_index], a
    call func_39_49c1
    jp func_39_4396
    .assert $ <= $4529

; A note event: the channel's own handler.
    .org $4529
func_39_4529:
    ld a, [sound_channel_index]
    ld hl, note_handler_table
    call func_39_4d19
    jp hl

    .assert $ == $4533
note_handler_table:
    .dw func_39_4543, func_39_4543, func_39_4543, func_39_4543
    .dw func_39_47c8, func_39_47c8, func_39_48cf, func_39_4909

; Pulse note: release 0x60, hold 0x61, else a pitch from the period table
; (its offset is 8-bit, so notes below 0x0C read the table after it) or a
; raw period. A pitched note starts the envelope and restarts the channel.
    .assert $ == $4543
func_39_4543:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_flags
    add hl, de
    ld a, [hl]
    and a
    jr z, .pitched
    call func_39_4366
    ld l, a
    ld a, [sound_note]
    ld h, a
    jr .period
.pitched:
    ld a, [sound_note]
    cp $60
    jr z, .release
    cp $61
    jp z, func_39_45f7
    sub 12
    ld hl, note_period_table
    call func_39_4d19
.period:
    call func_39_461a
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_envelope_state
    add hl, de
    ld [hl], 0
    call func_39_464c
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_vibrato_on
    add hl, de
    ld [hl], 0
    ld hl, sound_channel_vibrato
    add hl, de
    ld a, [hl]
    and $F0
    rrca
    rrca
    rrca
    ld hl, sound_channel_vibrato_counter
    add hl, de
    ld [hl], a
    call func_39_42ea
    jp func_39_45f7
; A held note restarts at its volume, falling; a decaying one goes on.
.release:
    ld hl, sound_channel_decay
    add hl, de
    ld a, [hl]
    and a
    jp nz, func_39_45f7
    ld hl, sound_channel_envelope_state
    add hl, de
    ld [hl], 2
    call func_39_4783
    swap a
    or 1
    ld [sound_envelope_byte], a
    call func_39_4714
    call func_39_41f3
    jp func_39_45f7
    .assert $ <= $45F7

; The note's duration: the wait is one less (0 lasts 256 ticks). Ends the
; channel's step.
    .org $45F7
func_39_45f7:
    call func_39_4366
    dec a
    ld b, a
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_wait
    add hl, de
    ld [hl], b
    ret
    .assert $ <= $4609

; A = the attack time for volume B and pace C; volumes 14 and 15 read the
; vibrato shapes behind the table.
    .org $4609
func_39_4609:
    ld a, b
    add a
    add a
    add a
    add c
    ld e, a
    ld d, 0
    ld hl, attack_time_table
    add hl, de
    ld a, [hl]
    ret
    .assert $ <= $461A

; HL = a period; with the fine tune it becomes the channel's base period and
; the output period.
    .org $461A
func_39_461a:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    push hl
    ld hl, sound_channel_fine_tune
    add hl, de
    ld a, [hl]
    pop hl
    ld e, a
    ld d, 0
    bit 7, a
    jr z, .add
    dec d
.add:
    add hl, de
    ld a, l
    ld [sound_output_period], a
    ld a, h
    ld [sound_output_period + 1], a
    ld a, [sound_channel_index]
    add a
    ld b, a
    ld c, low(sound_channel_period)
    ld a, l
    call func_39_4d25
    ld a, h
    ldh [c], a
    ret
    .assert $ <= $464C

; Envelope step of the pulse channels (channel 4: its level refresh). A new
; note starts its attack at volume 1 rising, or goes straight to holding or
; decaying; the attack ends when its timer is found at 0. Leaves in
; sound_envelope_byte what the period write ORs into NRx4.
    .org $464C
func_39_464c:
    ld a, [sound_channel_index]
    cp 4
    jp z, func_39_4766
    ld e, a
    ld d, 0
    ld hl, sound_channel_envelope_state
    add hl, de
    ld a, [hl]
    and a
    jr z, .start
    dec a
    jr z, .attack
    xor a
    ld [sound_envelope_byte], a
    ret
.attack:
    ld hl, sound_channel_attack_timer
    add hl, de
    ld a, [hl]
    and a
    jr z, .settle
    dec [hl]
    xor a
    ld [sound_envelope_byte], a
    ret
.start:
    ld hl, sound_channel_attack
    add hl, de
    ld a, [hl]
    and a
    jr z, .settle
    ld c, a
    or $18
    ld [sound_envelope_byte], a
    call func_39_4783
    ld b, a
    call func_39_4609
    ld b, a
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_attack_timer
    add hl, de
    ld [hl], b
    ld hl, sound_channel_envelope_state
    add hl, de
    ld [hl], 1
    jp func_39_4714
.settle:
    ld hl, sound_channel_decay
    add hl, de
    ld a, [hl]
    ld c, a
    and a
    ld a, 2
    jr z, .state
    inc a
.state:
    ld hl, sound_channel_envelope_state
    add hl, de
    ld [hl], a
    call func_39_4783
    swap a
    or c
    ld [sound_envelope_byte], a
    jp func_39_4714
    .assert $ <= $46C0

    .org $46C0
; The jumps since the channel engine's last note, counted in sound_note
; from 0xD0 up, where no note byte lies (a note writes 0x00-0xCF there):
; the 49th ends the channel.
sound_jump_count:
    ld a, [sound_note]
    cp $D0
    jr nc, .count
    ld a, $CF
.count:
    inc a
    ld [sound_note], a
    jp nz, func_39_4396
    jp func_39_4923
    .assert $ <= $4714

; Envelope write: NR10 off for pulse channel 1, then NRx2; afterwards the
; byte holds the restart (and length enable) for NRx4. Music channels 0 and
; 1 skip it while the music is off or their partner plays.
    .org $4714
func_39_4714:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    cp 2
    jr nc, .write
    ld a, [sound_option]
    and a
    jr z, .skip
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
    ld a, e
    and 1
    ld b, 0
    jr nz, .pulse2
    ld a, $08
    ldh [$10], a
    jr .level
.pulse2:
    ld b, 5
.level:
    ld c, $12
    ld a, [sound_envelope_byte]
    call func_39_4d25
    ld hl, sound_channel_flags
    add hl, de
    ld a, [hl]
    and $40
    or $80
    ld [sound_envelope_byte], a
    ret
    .assert $ <= $4766

; Level refresh of channel 4: NR32 follows a change of the music option.
    .org $4766
func_39_4766:
    call func_39_489e
    ld hl, sound_wave_level
    cp [hl]
    ret z
    ld [hl], a
    ld b, a
    call func_39_434b
    and a
    ret nz
    ld a, b
    ldh [$1C], a
    ret
    .assert $ <= $4783

; A = the effective volume: scaled by the music option on channels 0 and 1,
; and always from the second entry. Keeps C.
    .org $4783
func_39_4783:
    ld a, [sound_channel_index]
    cp 2
    jr c, func_39_478c
    jr func_39_478c.unscaled
    .assert $ == $478C

func_39_478c:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_volume
    add hl, de
    ld a, [sound_option]
    cp 3
    ld a, [hl]
    ret z
    srl a
    ld b, a
    ld a, [sound_option]
    cp 2
    ld a, b
    ret z
    srl a
    ld b, a
    ld a, [sound_option]
    and a
    ld a, b
    ret nz
    xor a
    ret
.unscaled:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_volume
    add hl, de
    ld a, [hl]
    ret
    .assert $ <= $47C8

; Wave note: a rest mutes the level and leaves the wave running; a pitch
; takes the period table's entry of the note itself (the wave channel sounds
; an octave below a pulse channel), or a raw period. No restart.
    .org $47C8
func_39_47c8:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_flags
    add hl, de
    ld a, [hl]
    and a
    jr z, .pitched
    call func_39_4366
    ld l, a
    ld a, [sound_note]
    ld h, a
    jr func_39_4839
.pitched:
    ld hl, sound_wave_rest - 4
    add hl, de
    ld a, [sound_note]
    cp $60
    jr z, .rest
    ld [hl], 0
    ld hl, note_period_table
    call func_39_4d19
    jr func_39_4839
.rest:
    ld [hl], 1
    call func_39_489e
    ld b, a
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_wave_level - 4
    add hl, de
    ld [hl], b
    call func_39_434b
    and a
    jr nz, .duration
    ld a, b
    ldh [$1C], a
.duration:
    jp func_39_45f7
    .assert $ <= $4839

; The wave note with its period in HL.
    .org $4839
func_39_4839:
    call func_39_461a
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_vibrato_on
    add hl, de
    ld [hl], 0
    ld hl, sound_channel_vibrato
    add hl, de
    ld a, [hl]
    and $F0
    rrca
    rrca
    rrca
    ld hl, sound_channel_vibrato_counter
    add hl, de
    ld [hl], a
    call func_39_489e
    ld b, a
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_wave_level - 4
    add hl, de
    ld [hl], b
    call func_39_434b
    and a
    jr nz, .duration
    ld a, b
    ldh [$1C], a
    ld a, [sound_output_period]
    ldh [$1D], a
    ld a, [sound_output_period + 1]
    ldh [$1E], a
.duration:
    jp func_39_45f7
    .assert $ <= $489E

; A = the wave output level (NR32): mute while resting, full for the effect
; channel, by the music option for channel 4.
    .org $489E
func_39_489e:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_wave_rest - 4
    add hl, de
    ld a, [hl]
    and a
    jr nz, .mute
    ld a, e
    cp 5
    ld a, $20
    ret z
    ld a, [sound_option]
    and a
    ret z
    ld b, a
    ld a, 4
    sub b
    swap a
    add a
    ret
.mute:
    xor a
    ret
    .assert $ <= $48CF

; Music noise note: a drum from the table, restarted while channel 7 is
; idle; a note the table lacks changes nothing.
    .org $48CF
func_39_48cf:
    ld hl, noise_note_table
    ld a, [sound_note]
    ld b, a
.search:
    ld a, [hl+]
    cp $FF
    jr z, .duration
    cp b
    jr z, .found
    inc hl
    inc hl
    jr .search
.found:
    ld a, [sound_channel_active + 7]
    and a
    jr nz, .duration
    push hl
    call func_39_478c
    pop hl
    swap a
    or [hl]
    ldh [$21], a
    inc hl
    ld a, [hl]
    ldh [$22], a
    ld a, $80
    ldh [$23], a
.duration:
    jp func_39_45f7
    .assert $ <= $4909

; Effect noise note: the byte is NR43; only the first note after F0
; restarts the noise.
    .org $4909
func_39_4909:
    ld a, [sound_note]
    ldh [$22], a
    xor a
    ldh [$20], a
    ld hl, sound_noise_trigger
    ld a, [hl]
    and a
    jr z, .duration
    ldh [$23], a
    ld [hl], 0
.duration:
    jp func_39_45f7
    .assert $ <= $4923

; Wave load: pattern sound_wave_index into wave RAM with the wave channel
; off, then on again and restarted. Both waits end at once on the sound
; unit.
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
    ld hl, wave_pattern_table
    call func_39_4d19
    ld c, $30
.copy:
    ld a, [hl+]
    ldh [c], a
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

; FE lo hi: the sequence goes on at hi:lo in its bank. A jump that follows
; 48 others with no note between them ends the channel (sound_jump_count),
; so a loop without a note cannot hold the sound tick for ever.
    .org $49F6
func_39_49f6:
    call func_39_4366
    ld l, a
    call func_39_4366
    ld h, a
    ld a, [sound_channel_index]
    add a
    ld b, a
    ld c, low(sound_channel_pointer)
    ld a, l
    call func_39_4d25
    ld a, h
    ldh [c], a
    jp sound_jump_count
    .assert $ <= $4A10

; HL = HL x A by repeated addition.
    .org $4A10
func_39_4a10:
    and a
    jr z, .zero
    ld d, h
    ld e, l
.loop:
    dec a
    ret z
    add hl, de
    jr .loop
.zero:
    ld hl, 0
    ret
    .assert $ <= $4A22

; Periods of 87 semitones from about 65.4 Hz on a pulse channel.
    .org $4A22
note_period_table:
    .dw $02D, $09D, $108, $16C, $1CB, $224, $279, $2C8, $313, $358, $39B, $3DB
    .dw $416, $44F, $484, $4B6, $4E5, $512, $53C, $564, $58A, $5AC, $5CE, $5ED
    .dw $60B, $627, $642, $65B, $673, $689, $69E, $6B2, $6C5, $6D6, $6E7, $6F7
    .dw $706, $714, $721, $72E, $739, $745, $74F, $759, $762, $76B, $773, $77B
    .dw $783, $78A, $790, $797, $79D, $7A2, $7A8, $7AD, $7B1, $7B6, $7BA, $7BE
    .dw $7C1, $7C5, $7C8, $7CB, $7CE, $7D1, $7D4, $7D6, $7D9, $7DB, $7DD, $7DF
    .dw $7E1, $7E2, $7E4, $7E6, $7E7, $7E9, $7EA, $7EB, $7EC, $7ED, $7EE, $7EF
    .dw $7F0, $7F1, $7F2

; Attack ticks by effective volume (rows 0-13) and attack pace (columns).
attack_time_table:
    .db 0, 1, 2, 3, 4, 5, 6, 7
    .db 0, 2, 4, 6, 7, 9, 11, 13
    .db 0, 3, 6, 8, 11, 14, 17, 20
    .db 0, 4, 7, 11, 15, 19, 22, 26
    .db 0, 5, 9, 14, 19, 23, 28, 33
    .db 0, 6, 11, 17, 22, 28, 34, 39
    .db 0, 7, 13, 20, 26, 33, 39, 46
    .db 0, 7, 15, 22, 30, 37, 45, 52
    .db 0, 8, 17, 25, 34, 42, 50, 59
    .db 0, 9, 19, 28, 37, 47, 56, 65
    .db 0, 10, 21, 31, 41, 51, 62, 72
    .db 0, 11, 22, 34, 45, 56, 67, 78
    .db 0, 12, 24, 36, 49, 61, 73, 85
    .db 0, 13, 26, 39, 52, 65, 78, 91

; Vibrato offsets of the eight phases.
vibrato_shape_table:
    .dw 0, 1, 2, 1, 0, -1, -2, -1
    .assert $ == $4B50

; Drums of the music noise channel: note, NR42 low nibble, NR43.
    .org $4D38
noise_note_table:
    .db $24, 1, $47
    .db $22, 0, $47
    .db $23, 2, $46
    .db $26, 2, $26
    .db $28, 0, $35
    .db $27, 2, $14
    .db $2A, 1, $14
    .db $2E, 6, $07
    .db $52, 3, $17
    .db $32, 2, $37
    .db $2F, 2, $45
    .db $29, 2, $47
    .db $30, 0, $07
    .db $FF
    .assert $ == $4D60

; Pointers to the 16-byte wave patterns, 46 of them. This listing gives the
; entries of indices 0, 2, 14, 15, 22 and 30 and their patterns; the others
; are not known here.
    .org $4D60
wave_pattern_table:
    .dw .pattern_0
    .org $4D64
    .dw .pattern_2
    .org $4D7C
    .dw .pattern_14, .pattern_15
    .org $4D8C
    .dw .pattern_22
    .org $4D9C
    .dw .pattern_30

    .org $4DDC
.pattern_14:
    .db $00, $00, $00, $00, $00, $00, $00, $00
    .db $88, $88, $88, $88, $88, $88, $88, $88
    .org $4E3C
.pattern_22:
    .db $01, $23, $45, $67, $89, $AB, $CD, $EF, $ED, $CB, $A9, $87, $65, $43, $21, $00
    .org $4E7C
.pattern_30:
    .db $FF, $EE, $DD, $CC, $BB, $AA, $99, $88, $77, $66, $55, $44, $33, $22, $11, $00
    .org $4F7C
.pattern_2:
    .db $00, $00, $00, $00, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF
    .org $501C
.pattern_15:
    .db $00, $00, $00, $00, $00, $00, $00, $00
    .db $33, $33, $33, $33, $33, $33, $33, $33
    .org $508C
.pattern_0:
    .db $11, $22, $33, $44, $55, $66, $78, $9A, $A9, $88, $77, $66, $55, $44, $33, $22
