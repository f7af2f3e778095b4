; Id 0x44: a script runner in ten variants by sub_id, which differ only in
; what goes on around the script each frame. Variant 0 readies its room
; for a scene; variants 8 and 9 exist only by game flags. The entry has no
; translation: the interpreter runs it up to its RST 00.
    .include "shared_names.inc"
    .bank $08

    .org $6DEC
func_08_6dec:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6DF0
    .dw func_08_6df4, func_08_6e62

; The first frame also runs the frame routine.
func_08_6df4:
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, object44_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld h, d
    ld l, scripted_object + obj_sub_id
    ld a, [hl]
    cp 8
    jr z, .variant_8
    jr nc, .variant_9
    and a
    jr z, .variant_0
    .assert $ == $6E11
.common:
    call func_1e27
    call func_15e9
    jr func_08_6e62

; Graphics set 0xB0 and a clear scene block; with bit 7 of the room's flag
; byte the exits locked and the music stopped.
.variant_0:
    ld a, $B0
    ld [object_gfx_request], a
    ld [object_gfx_load_request], a
    call func_1956
    bit 7, a
    jr z, .clear
    ld a, 1
    ld [screen_exit_lock], a
    ld hl, music_playing
    ld a, [hl]
    and a
    jr z, .clear
    ld [hl], 0
    ld a, $38
    call func_0c74
.clear:
    ld hl, screen_state
    ld b, 16
    call func_044b
    jr .common

; Only with the save variant, flag 0x1F clear and flag 0x19 set.
.variant_8:
    call func_3d3d
    bit 7, c
    jp nz, func_3ad9
    jr .common

; Only with flag 0x23 and without flag 0x1E.
.variant_9:
    ld a, $23
    call func_30c7
    jp z, func_3ad9
    ld a, $1E
    call func_30c7
    jp nz, func_3ad9
    jr .common
    .assert $ <= $6E62

    .org $6E62
func_08_6e62:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $6E66
    .dw object44_plain, object44_plain, object44_plain, object44_plain, object44_plain
    .dw func_08_6e80, object44_ending, object44_facing, object44_flag_26, object44_facing
    .assert $ == $6E7A

object44_plain:
    call func_250c
    jp func_25b8
    .assert $ == $6E80

; Animated only while the script moves it.
func_08_6e80:
    call func_250c
    ld e, scripted_object + obj_counter2
    ld a, [de]
    and a
    ret z
    jp func_25b8
    .assert $ == $6E8B

object44_ending:
    call func_250c
    jp c, func_3ad9
    jp func_25b8
    .assert $ == $6E94

object44_facing:
    call func_250c
    jp func_2646
    .assert $ == $6E9A

; Facing while flag 0x26 is set, else plain.
object44_flag_26:
    ld a, $26
    call func_30c7
    jr nz, object44_facing
    jr object44_plain
    .assert $ == $6EA3

; The script of each variant, bank 0x0B.
object44_scripts:
    .dw $5FC3, $5FDE, $5FE2, $5FE6, $5FE6, $5FEA, $5FEE, $601C, $601F, $6056
    .assert $ == $6EB7
