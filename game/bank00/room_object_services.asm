; The six entries of room_object_service (10:5FBC, whose dispatch runs in
; the interpreter): the defeat memory of the rooms, the random order of
; cells for the placement loader and a random free cell. A is the service's
; argument (in L); the service's carry comes back across the bank restore
; through bit 0 of C, and C returns without its bit 7.
    .include "shared_names.inc"
    .bank 0

; 0: clear the defeat memory.
    .org $30D9
func_30d9:
    ld h, $00
    jp func_30f7
    .assert $ == $30DE
; 1: the current room's entry of the defeat memory, its bits into 0xCEC9.
func_30de:
    ld h, $01
    jp func_30f7
    .assert $ == $30E3
; 2: mark the hittable record of page D defeated in the current room.
func_30e3:
    ld h, $02
    jp func_30f7
    .assert $ == $30E8
; 3: nothing.
func_30e8:
    ld h, $03
    jp func_30f7
    .assert $ == $30ED
; 4: a random order of 0x00-0xFF into WRAM bank 4 (SVBK left 1).
func_30ed:
    ld h, $04
    jp func_30f7
    .assert $ == $30F2
; 5: a random free cell into 0xCEC2; carry when none was found.
func_30f2:
    ld h, $05
    jp func_30f7
    .assert $ == $30F7

; Service H with argument A: the service's carry, C = its C AND 0x7F (Z
; when 0), A = the caller's bank.
func_30f7:
    ld l, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $10
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call room_object_service ; , its dispatch interpreted
    rl c                    ; the carry into bit 0
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    srl c                   ; and back out
    ret
    .assert $ == $3110
