; Home-bank trampolines into the switchable banks: each maps its target's
; bank (shadow first), calls it and maps the caller's bank again. A comes
; back as the caller's bank number and F as the caller's flags; B, C, D,
; E, H and L pass through both ways.
    .include "shared_names.inc"
    .bank 0

; A pending warp resolved (bank 0x04), then the last place remembered
; (bank 0x01).
    .org $32BE
func_32be:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $04
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_04_45d0       ; warp destination
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_01_578d       ; last place into the save block
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $32DC

; The character records set up again around the second character, which
; is then parked where it stays; its parked position is always 0x38, 0x50.
    .org $32F1
func_32f1:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $05
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld de, second_character_record
    ld a, e
    ldh [active_object_class], a
    ld a, d
    ldh [active_object_page], a
    call func_05_45f5       ; character records from the record of page D
    call func_05_4641       ; the second character parked
    ld a, $38
    ld [parked_object_position], a
    ld a, $50
    ld [parked_object_position + 1], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $331B

; One frame of the special screen mode.
    .org $331B
func_331b:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $0F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_0f_6f75
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $332F

; The special screen mode's display step and display registers.
    .org $332F
func_332f:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $0F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_0f_704d
    call func_0f_7182
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $3346

; One frame of cutscene A of bank 3.
    .org $3346
func_3346:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_03_6dfd
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $335A

; One frame of cutscene B of bank 3.
    .org $335A
func_335a:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_03_6e05
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $336E

; One frame of cutscene C of bank 3.
    .org $336E
func_336e:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_03_6e0d
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $3382

; One frame of scene sequence E of bank 3.
    .org $35B8
func_35b8:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_03_72ff
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $35CC

; The background palettes blended by the control byte at HL (bank 0x01).
    .org $35EC
func_35ec:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_01_565d
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $3600

; The WRAM block copies of the room (bank 0x09). Reached by a jump from a
; table of bank 0x04: its return goes to that table's caller.
    .org $364F
func_364f:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $09
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_09_53f0
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $3663

; B = the progress level (bank 0x08).
    .org $3E3E
func_3e3e:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $08
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_08_5874
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ <= $3E52
