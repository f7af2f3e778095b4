; The home-bank entries of the object graphics services of bank 0x3F: each
; maps bank 0x3F around one service and gives the caller back its bank and
; its flags (the service's A and flags are lost). One of them also starts
; a scripted record's default animation.
    .include "shared_names.inc"
    .bank 0

; The graphics set of the scripted record of page D made resident, its
; tile base and attributes set, then its default animation started.
    .org $15E9
func_15e9:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_4404       ; A = the default animation
    ld c, a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ld a, c
    jp func_25cb
    .assert $ == $1601

; As func_1606 when a load is requested; otherwise A = 0, Z, nothing done.
func_1601:
    ld a, [object_gfx_load_request]
    and a
    ret z
    .assert $ == $1606
; The object graphics upkeep and the pending request; the request cleared.
func_1606:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_4154
    xor a
    ld [object_gfx_load_request], a
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $161E

; Reload every extra pack, occupied slot and the special slot.
func_161e:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_4125
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $1632

; The upkeep, then the sets of the group after set E from slot 4 on.
func_1632:
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_41ec
    pop af
    ldh [rom_bank_shadow], a
    .inside $1644           ; read as code by nothing
    ld [$2222], a
    ret
    .assert $ == $1646

; Set A into the special slot unless it is there already. E = the set.
func_1646:
    ld e, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_41f5
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $165B

; Extra pack A recorded and loaded when it changed. E = the pack.
func_165b:
    ld e, a
    ldh a, [rom_bank_shadow]
    push af
    ld a, $3F
    ldh [rom_bank_shadow], a
    ld [$2222], a
    call func_3f_445b
    pop af
    ldh [rom_bank_shadow], a
    ld [$2222], a
    ret
    .assert $ == $1670, "the graphics services run into the set loader"
