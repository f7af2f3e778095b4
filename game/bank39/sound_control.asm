; The sound driver's frame: the jump table the home bank enters, start-up,
; the far read that every byte of sound data goes through, the music volume
; option, the tick with pause and fade, sound starts with their priorities,
; the driver commands, and stopping and silencing the eight logical channels.
; Channels 0/2, 1/3, 4/5 and 6/7 share a hardware channel, music first and
; effect second; the effect channel wins while it is held. The channel
; engine (sequence reading, notes, envelopes, wave and noise) is called by
; address.
    .include "shared_names.inc"
    .bank $39

    .org $4000
func_39_4000:
    jp func_39_4015
func_39_4003:
    jp func_39_4127
func_39_4006:
    jp func_39_4b50
func_39_4009:
    jp func_39_40a8

    .org $4010
func_39_4010:
    jp func_39_405d

    .org $4015
; Start-up with A = the driver's bank. Stopping reads no sound data, so it
; may run before the far read is in RAM.
func_39_4015:
    ldh [sound_driver_bank], a
    call func_39_40a8
    ld a, 3
    ld [sound_option], a
    xor a
    ld [sound_fade_mode], a
    ld [sound_fade_counter], a
    ld [sound_paused], a
    ld [sound_music_off_state], a
    ld a, $8F
    ldh [$26], a
    ld a, $77
    ld [sound_master_volume], a
    ldh [$24], a
    ld a, $FF
    ldh [$25], a
    ld hl, sound_control_far_read
    ld de, sound_far_read_routine
    ld b, 20                ; the routine and the four bytes behind it
.copy:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jr nz, .copy
    ret
    .assert $ <= $404B

; Runs only from its copy at C000: the driver sits in the window it maps.
; A = bank, HL = address; returns the byte in A and C, HL one on, flags
; kept. sound_bank goes first each time, so a VBlank landing between the two
; writes maps the bank that is about to be mapped anyway.
    .org $404B
sound_control_far_read:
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

; Music volume option A (0-3). The music pulses fall silent under the old
; option; their next notes take the new one.
    .org $405D
func_39_405d:
    push hl
    push de
    push bc
    push af
    call func_39_4079
    pop af
    ld [sound_option], a
    ld hl, sound_music_off_state
    ld [hl], 0
    and a
    jr nz, .done
    inc [hl]                ; 1: off from the end of the next tick
.done:
    pop bc
    pop de
    pop hl
    ret
    .assert $ <= $4079

; Silence music channels 0 and 1 where held; they stay held.
    .org $4079
func_39_4079:
    xor a
.loop:
    ld [sound_channel_index], a
    ld e, a
    ld d, 0
    ld hl, sound_channel_active
    add hl, de
    ld a, [hl]
    and a
    call nz, func_39_4932
    ld a, [sound_channel_index]
    inc a
    cp 2
    jr c, .loop
    ret
    .assert $ <= $40A8

; Stop channels 0-7, held or not; the index is left at 7.
    .org $40A8
func_39_40a8:
    xor a
.loop:
    ld [sound_channel_index], a
    call func_39_4923
    ld a, [sound_channel_index]
    inc a
    cp 8
    jr nz, .loop
    ret
    .assert $ <= $40B9

; Silence channels 0-7 without freeing them (pause).
    .org $40B9
func_39_40b9:
    xor a
.loop:
    ld [sound_channel_index], a
    call func_39_4932
    ld a, [sound_channel_index]
    inc a
    cp 8
    jr nz, .loop
    ret
    .assert $ <= $40CA

; Stop the effect channels 2, 3, 5 and 7 that are held.
    .org $40CA
func_39_40ca:
    ld a, 2
    call .stop_held
    ld a, 3
    call .stop_held
    ld a, 5
    call .stop_held
    ld a, 7
.stop_held:
    ld [sound_channel_index], a
    ld e, a
    ld d, 0
    ld hl, sound_channel_active
    add hl, de
    ld a, [hl]
    and a
    ret z
    jp func_39_4923
    .assert $ <= $4127

; One tick: the master volume, a fade step when one is due, then every held
; channel reads its sequence or counts its note down.
    .org $4127
func_39_4127:
    ld a, [sound_paused]
    and a
    ret nz
    push bc
    push de
    push hl
    ld a, [sound_master_volume]
    ldh [$24], a
    ld a, [sound_fade_mode]
    and a
    jr z, .channels
    ld hl, sound_fade_counter
    inc [hl]
    ld a, [sound_fade_mask]
    ld b, a
    and [hl]
    cp b
    jr nz, .channels
    ld a, [sound_fade_mode]
    cp $0A
    ld a, [sound_master_volume]
    jr nz, .fade_out
    cp $77
    jr z, .fade_end
    add $11
    jr .volume
.fade_out:
    and a
    jr z, .faded_out
    sub $11
.volume:
    ld [sound_master_volume], a
    jr .channels
.faded_out:
    call func_39_40a8
.fade_end:
    xor a
    ld [sound_fade_counter], a
    ld [sound_fade_mode], a
.channels:
    xor a
.next:
    ld [sound_channel_index], a
    ld e, a
    ld d, 0
    ld hl, sound_channel_active
    add hl, de
    ld a, [hl]
    and a
    jr z, .skip
    ld hl, sound_channel_wait
    add hl, de
    ld a, [hl]
    and a
    jr nz, .wait
    call func_39_4396       ; the next sequence step
    jr .skip
.wait:
    call func_39_41c2       ; counts the wait down
.skip:
    ld a, [sound_channel_index]
    inc a
    cp 8
    jr nz, .next
    ld hl, sound_music_off_state
    ld a, [hl]
    cp 1
    jr nz, .done
    inc [hl]                ; the music has had its muting tick
.done:
    pop hl
    pop de
    pop bc
    ret
    .assert $ <= $41C2

; Free the channel, then silence it.
    .org $4923
func_39_4923:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_active
    add hl, de
    ld [hl], d
    jr func_39_4932
    .assert $ <= $4932

; Quiet the hardware as far as this channel may touch it.
    .org $4932
func_39_4932:
    ld a, [sound_channel_index]
    ld hl, $493C
    call func_39_4d19
    jp hl
    .assert $ == $493C
; The handlers by channel.
    .dw func_39_494c, func_39_494c, func_39_495e, func_39_495e
    .dw func_39_498a, func_39_4996, func_39_49b8, func_39_49b8

; Music pulse: its effect partner has the hardware while it is held.
func_39_494c:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_active + 2
    add hl, de
    ld a, [hl]
    and a
    ret nz
    jr func_39_495e.silence
    .assert $ <= $495E

    .org $495E
func_39_495e:
    jr .silence
; Restart the pulse at volume 0, unless the note is already dying away on
; the hardware envelope: that one rings out.
    .org $496F
.silence:
    ld a, [sound_channel_index]
    ld e, a
    ld d, 0
    ld hl, sound_channel_envelope_state
    add hl, de
    ld a, [hl]
    cp 3
    ret z
    ld a, $08
    ld [sound_envelope_byte], a
    call func_39_4714       ; the envelope write
    jp func_39_42ea         ; the period write
    .assert $ <= $498A

; Music wave: off only where channel 4 may use the wave channel.
    .org $498A
func_39_498a:
    call func_39_434b       ; 0: allowed
    and a
    ret nz
    ldh [$1A], a
    ret
    .assert $ <= $4996

; Effect wave: the music's pattern and level come back at once when it is
; held, else the wave channel goes off.
    .org $4996
func_39_4996:
    ld a, [sound_channel_active + 4]
    and a
    jr z, .off
    ld a, [sound_channel_timbre + 4]
    ld [sound_wave_index], a
    call func_39_49c1       ; the wave load
    ld a, [sound_wave_level]
    ldh [$1C], a
    ret
.off:
    xor a
    ldh [$1A], a
    ret
    .assert $ <= $49B8

; Noise: silent, whichever of the two ends.
    .org $49B8
func_39_49b8:
    ld a, $08
    ldh [$21], a
    ld a, $80
    ldh [$23], a
    ret
    .assert $ <= $49C1

; A request: 00 nothing, F0-FC the driver commands, else a sound id.
    .org $4B50
func_39_4b50:
    push bc
    push de
    push hl
    ld [sound_start_channel], a
    and a
    jr z, .done
    cp $F0
    jr z, .stop_music
    cp $F1
    jr z, .stop_effects
    cp $F5
    jr z, .pause
    cp $F6
    jr z, .resume
    cp $F7
    ld b, $03
    jr z, .fade_in
    cp $F8
    ld b, $07
    jr z, .fade_in
    cp $F9
    ld b, $0F
    jr z, .fade_in
    cp $FA
    ld b, $07
    jr z, .fade_out
    cp $FB
    ld b, $0F
    jr z, .fade_out
    cp $FC
    ld b, $1F
    jr z, .fade_out
    jr .start
.stop_music:
    ld a, $DE               ; four end bytes on the music channels
    jr .start
.stop_effects:
    call func_39_40ca
    jr .done
.pause:
    call func_39_40b9
    ld a, 1
    ld [sound_paused], a
    jr .full_volume
.resume:
    xor a
    ld [sound_paused], a
    jr .full_volume
.fade_in:
    ld a, $0A
    call .fade
    xor a
    ld [sound_master_volume], a
    jr .done
.fade_out:
    ld a, $01
    call .fade
    jr .full_volume
; Fade mode A with step mask B, counted from now.
.fade:
    ld [sound_fade_mode], a
    ld a, b
    ld [sound_fade_mask], a
    xor a
    ld [sound_fade_counter], a
    ret
.full_volume:
    ld a, $77
    ld [sound_master_volume], a
.done:
    pop hl
    pop de
    pop bc
    ret

; The bytes past E2 that are no command have no row to start, but end the
; fade as a start does. E2's row is the last entry of header DE, which the
; game starts as a sound without channels.
.past_table:
    xor a
    ld [sound_fade_mode], a
    jr .done

; Sound A: its id row gives the data bank and the header, whose entries
; each ask for one channel at a priority. Every start ends a fade.
.start:
    cp $E3
    jr nc, .past_table
    ld b, a
    xor a
    ld [sound_fade_mode], a
    ld l, b
    ld h, 0
    ld e, l
    ld d, h
    add hl, hl
    add hl, de
    ld de, $57CF            ; the id rows
    add hl, de
    ld a, [hl+]
    ld b, a
    ldh a, [sound_driver_bank]
    add b
    ld [sound_current_bank], a
    ld a, [hl+]
    ld h, [hl]
    ld l, a
.entry:
    ldh a, [sound_driver_bank]
    call sound_far_read_routine
    cp $FF
    jr z, .full_volume
    ld b, a
    swap a
    and $0F
    inc a
    ld [sound_start_priority], a
    ld a, b
    and $0F
    ld [sound_start_channel], a
    ld e, a
    ld d, 0
    push hl
    ld hl, sound_channel_active
    add hl, de
    ld a, [sound_start_priority]
    cp [hl]
    jr nc, .take
    pop hl                  ; a higher priority holds it
    inc hl
    inc hl
    jr .entry
.take:
    ld [hl], a
    ld hl, sound_channel_volume
    add hl, de
    ld [hl], 8
    ld hl, sound_channel_wait
    add hl, de
    ld [hl], 0
    ld a, e
    cp 6
    jr nc, .bank            ; the noise channels keep nothing more
    xor a
    ld hl, sound_channel_vibrato
    add hl, de
    ld [hl], a
    ld hl, sound_channel_slide
    add hl, de
    ld [hl], a
    ld hl, sound_channel_fine_tune
    add hl, de
    ld [hl], a
    ld hl, sound_channel_flags
    add hl, de
    ld [hl], a
    ld a, e
    cp 4
    jr nc, .bank            ; the wave channels keep their pattern
    xor a
    ld hl, sound_channel_attack
    add hl, de
    ld [hl], a
    ld hl, sound_channel_decay
    add hl, de
    ld [hl], a
    ld hl, sound_channel_timbre
    add hl, de
    ld [hl], a
.bank:
    ld a, [sound_current_bank]
    ld b, e
    ld c, low(sound_channel_bank)
    call func_39_4d25
    pop hl
    ldh a, [sound_driver_bank]
    call sound_far_read_routine
    ld d, a
    ldh a, [sound_driver_bank]
    call sound_far_read_routine
    ld e, a
    push hl
    ld a, [sound_start_channel]
    add a
    ld b, a
    ld c, low(sound_channel_pointer)
    ld a, d
    call func_39_4d25
    ld a, e
    ld [$ff00+c], a
    pop hl
    jp .entry
    .assert $ <= $4D19

; HL = the word at HL + 2A (A below 80), also in DE.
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

; [FF00 + B + C] = A; C is left on the next address.
    .org $4D25
func_39_4d25:
    push af
    ld a, c
    add b
    ld c, a
    pop af
    ld [$ff00+c], a
    inc c
    ret
    .assert $ <= $4D38
