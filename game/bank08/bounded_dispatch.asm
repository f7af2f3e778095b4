; Bounds for the jump tables of bank 0x08's handlers. A handler calls one
; in place of the load of the field it dispatches on: below the table's
; count it returns to the RST 00 with A = the field; at or past it, it
; drops that return, so the handler (or the step that dispatches) returns
; and the words after the table are never run as code. They sit in bytes
; of rooms that no path reaches: each block follows a routine's last jump
; or return, and nothing names an address inside it.
    .include "shared_names.inc"
    .bank $08

; After the floor trigger with a fixed destination (its jump to 3AD9).
    .org $52C6
param_below_3:
    ld l, 3
    jr param_below_l
param_below_4:
    ld l, 4
param_below_l:
    ld e, scripted_object + obj_param
    ld a, [de]
    cp l
    ret c
    pop hl
    ret
    .assert $ <= $52D4

; After object 0x22's first frame (its jump to 250C).
    .org $554D
sub_state_below_2:
    ld l, 2
    jr sub_state_below_l
sub_state_below_4:
    ld l, 4
    jr sub_state_below_l
sub_state_below_5:
    ld l, 5
sub_state_below_l:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    cp l
    ret c
    pop hl
    ret
    .assert $ <= $555E

; After the shared handler's variant test (its return).
    .org $57A1
; Id 0x30's set-up: 39 scripts by sub_id; the record of a sub_id past them
; stays in state 0 and does nothing.
script_character_variant:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp $27
    jp c, func_239b
    pop hl
    ret
    .assert $ <= $57AB

; After the first frame of ids 0x25 and 0x26 (its jump to 5A96).
    .org $5A5D
; Ids 0x28 and 0x2B: ten variants, whose state 0 starts the script and the
; animation of its sub_id, and two states.
variant_below_10_state_below_2:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 10
    jr nc, state_below_l.out
state_below_2:
    ld l, 2
    jr state_below_l
state_below_3:
    ld l, 3
    jr state_below_l
state_below_4:
    ld l, 4
state_below_l:
    ld e, scripted_object + obj_state
    ld a, [de]
    cp l
    ret c
.out:
    pop hl
    ret
    .assert $ <= $5A78

; After id 0x30's x steps from its animation (their jump back).
    .org $6077
local_38_below_4:
    ld e, scripted_object + obj_local_38
    ld a, [de]
    cp 4
    ret c
    pop hl
    ret
    .assert $ <= $607F

; After id 0x35's shuttle set-up (its return).
    .org $6451
sub_id_below_2:
    ld l, 2
    jr sub_id_below_l
sub_id_below_3:
    ld l, 3
    jr sub_id_below_l
sub_id_below_4:
    ld l, 4
    jr sub_id_below_l
sub_id_below_6:
    ld l, 6
sub_id_below_l:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp l
    ret c
    pop hl
    ret
    .assert $ <= $6468
