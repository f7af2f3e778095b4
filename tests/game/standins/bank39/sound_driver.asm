; Stand-ins for the sound driver's entry points. No sound plays; the driver
; initialisation sets up the sound unit, and a tick can make one far read
; as the driver reads its data banks: the tick whose sound_tick_divider is
; func_39_4003.read_tick reads a byte of bank func_39_4003.read_bank (0:
; none), keeping sound_bank current, and holds the read open until a
; VBlank has come, so that a test sees the VBlank handler land inside it.
    .include "shared_names.inc"
    .bank $39

    .org $4000
; Initialisation with A = the driver's bank: sound_driver_bank = A, sound
; on, full volume on both sides.
func_39_4000:
    jp .init
    .org $7000              ; free room of bank 0x39
.init:
    ldh [sound_driver_bank], a
    ld a, $8F
    ldh [$26], a
    ld a, $77
    ldh [$24], a
    ld a, $FF
    ldh [$25], a
    ret
    .assert $ <= $7010

    .org $4003
; One tick; BC, DE and HL kept.
func_39_4003:
    jp .tick
    .org $7010
.tick:
    push bc
    ldh a, [sound_tick_divider]
    ld b, a
    ld a, [.read_tick]
    cp b
    pop bc
    ret nz
    ld a, [.read_bank]
    and a
    ret z
    jp .far_read
.read_tick:
    .db $00
.read_bank:
    .db $00
    .assert $ <= $7030

; The far read runs in the home bank while the data bank is mapped.
    .bank 0
    .org $3F47              ; free room after func_3eba
.far_read:
    push bc
    ldh [sound_bank], a
    ld [$2222], a
    ld a, [frame_ready]
    ld b, a
.hold:
    ld a, [frame_ready]
    cp b
    jr z, .hold
    call .read
    ldh a, [sound_driver_bank]
    ldh [sound_bank], a
    ld [$2222], a
    pop bc
    ret
; The byte at 4000 of the data bank.
.read:
    ld a, [$4000]
    ret
    .assert $ <= $3F67

    .bank $39
    .org $4006
; Sound id or driver command A; BC, DE and HL kept.
func_39_4006:
    ret

    .org $4009
; All channels stopped.
func_39_4009:
    ret

    .org $4010
; Sound option A: 0xC023 = 1 for option 0, else 0.
func_39_4010:
    jp .option
    .org $7030
.option:
    and a
    ld a, 1
    jr z, .store
    xor a
.store:
    ld [$C023], a
    ret
    .assert $ <= $7040
