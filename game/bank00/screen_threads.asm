; The home-bank side of the menus and special screens of bank 0x02: the
; menu thread and the screen thread after a defeat (each runs one frame of
; its state machine a frame and never returns), the nine numbered screen
; services, the input subscreen, the menu-button check of play, an
; operation of bank 0x03's WRAM-bank-7 group, and three small bank reads.
; The services and the button check give back the caller's ROM bank and
; SVBK.
    .include "shared_names.inc"
    .bank 0

; The menu thread (slot E8): screen state and variables cleared, then a
; frame of the menu state machine a frame.
    .org $19DD
func_19dd:
    ld hl, screen_state
    ld b, $10
    call func_044b
.frame:
    ld a, $02
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_02_40ee
    call func_08da          ; wait a frame
.resume:
    jr .frame
    .assert $ == $19F4

; Operation B of bank 0x03's group (WRAM bank 7; C its parameter): A = B
; = the result, Z when 0. DE kept.
func_19f4:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $03
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_03_4836
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, b
    or a
    ret
    .assert $ == $1A0A

; Open the input subscreen with request A (its result reads 1 meanwhile).
func_1a0a:
    ld [input_screen_request], a
    ld a, $01
    ld [input_screen_result], a
    ld a, $06
    jr func_1a76
    .assert $ <= $1A17

; The play screen's menu buttons (02:4F90): A = subscreen_kind, Z when no
; subscreen is shown. B = the caller's bank, C = its SVBK.
    .org $1A17
func_1a17:
    ldh a, [$70]
    ld c, a
    ldh a, [rom_bank_shadow]
    ld b, a
    push bc
    ld a, $02
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_02_4f90
    pop bc
    ld a, b
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    ldh [$70], a
    ld a, [subscreen_kind]
    and a
    ret
    .assert $ == $1A37

; 0x20 bytes from HL in bank B to DE. HL and DE + 0x20, B = 0; A = the
; caller's bank, the flags as found.
    .org $1A49
func_1a49:
    ldh a, [rom_bank_shadow]
    push af
    ld a, b
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld b, $20
    call func_0462
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $1A5E

; Screen services 0-8 of bank 0x02 (argument A; only service 6 reads it).
func_1a5e:                  ; 0: status-bar set-up
    ld h, $00
    jr func_1a7e.service
    .assert $ == $1A62
func_1a62:                  ; 1: status-bar update
    ld h, $01
    jr func_1a7e.service
    .assert $ == $1A66
func_1a66:                  ; 2: hide the status bar
    ld h, $02
    jr func_1a7e.service
    .assert $ == $1A6A
func_1a6a:                  ; 3: show it again
    ld h, $03
    jr func_1a7e.service
    .assert $ == $1A6E
func_1a6e:                  ; 4: save the play screen
    ld h, $04
    jr func_1a7e.service
    .assert $ == $1A72
func_1a72:                  ; 5: restore it
    ld h, $05
    jr func_1a7e.service
    .assert $ == $1A76
func_1a76:                  ; 6: open subscreen A
    ld h, $06
    jr func_1a7e.service
    .assert $ == $1A7A
func_1a7a:                  ; 7: save the palettes
    ld h, $07
    jr func_1a7e.service
    .assert $ == $1A7E
func_1a7e:                  ; 8: restore them
    ld h, $08
    .assert $ == $1A80
; Service H with L = A; A = the caller's SVBK, B = its bank, C = its SVBK.
.service:
    ld l, a
    ldh a, [$70]
    ld c, a
    ldh a, [rom_bank_shadow]
    ld b, a
    push bc
    ld a, $02
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call screen_service
    pop bc
    ld a, b
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    ldh [$70], a
    ret
    .assert $ == $1A9D

; B = the byte of room B in the per-room table of the map group's parity
; (bank 0x01). HL = its address; A and the flags as found.
func_1a9d:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $01
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, [map_group]
    and $01
    ld hl, $4D3D
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, b
    rst $10
    ld b, [hl]
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $1ABD

; The 8-byte menu tile block at HL of bank 0x1C into 0xCEC0-0xCEC7. HL +
; 8, DE = 0xCEC8, B = 0.
func_1abd:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $1C
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld de, loader_scratch
    ld b, $08
    call func_0462
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $1AD6

; The screen thread after a defeat (slot E0): screen state cleared,
; screen_substate 1, then a frame of its state machine a frame.
func_1ad6:
    ld hl, screen_state
    ld b, $10
    call func_044b
    ld a, $01
    ld [screen_substate], a
.frame:
    ld a, $02
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_02_72b1
    call func_08da          ; wait a frame
.resume:
    jr .frame
    .assert $ == $1AF2
