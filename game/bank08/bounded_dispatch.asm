; Bounds for the jump tables of bank 0x08's handlers. A handler calls one
; in place of the load of the field it dispatches on: below the table's
; count it returns to the RST 00 with A = the field; at or past it, it
; drops that return, so the handler (or the step that dispatches) returns
; and the words after the table are never run as code. The field is
; counted without bit 7, since the RST 00 drops it: 0x80 runs row 0, as in
; the game. They sit in bytes of rooms that no path reaches: each block
; follows a routine's last jump or return, and nothing names an address
; inside it.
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
    jp row_below_l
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
    jp row_below_l
    .assert $ <= $555E

; After the shared handler's variant test (its return).
    .org $57A1
; Id 0x1F's five kinds of trigger, fourteen sub_ids.
sub_id_below_14:
    ld l, $0E
    jp sub_id_below_l
    .assert $ <= $57AB

; After the first frame of ids 0x25 and 0x26 (its jump to 5A96).
    .org $5A5D
; Ids 0x28 and 0x2B: ten variants, whose state 0 starts the script and the
; animation of its sub_id, and two states. The script is read with the
; sub_id whole.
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
    and $7F
    cp l
    ret c
.out:
    pop hl
    ret
    .assert $ <= $5A78

; After id 0x30's x steps from its animation (their jump back).
    .org $6077
local_38_below_4:
    ld l, 4
    ld e, scripted_object + obj_local_38
    jp row_below_l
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
; The field at E below L, as the RST 00 reads it.
row_below_l:
    ld a, [de]
    and $7F
    cp l
    ret c
    pop hl
    ret
    .assert $ <= $6468

; After the hopping patrol's state 1 (its jump to the run's start): the
; bytes from 70E3 to 7102 are code the game never runs.
    .org $70DD
; Id 0x23's first frame takes a script list by sub_id's high nibble (0-4)
; and a script by its low one (0-2, 0 for nibble 4); any other sub_id
; would start a script from the words after the lists. Such a record does
; nothing; A = sub_state otherwise.
object23_variant:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp $41
    .inside $70E3
    jr nc, .out
    and $0F
    cp 3
    jr nc, .out
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    ret
.out:
    pop hl
    ret
; Id 0x20: sub_id against the count of its section's script list (HL, A =
; the section below 12); a record with no script in the list is deleted,
; as one with no section.
section_script_sub_id:
    push hl
    ld a, [room_section]
    ld hl, section_script_counts
    rst $10
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp [hl]
    pop hl
    ret c
    pop hl
    jp func_3ad9
    .assert $ <= $7103

; In id 0x3E's room, after its walk (its jump to 229B).
    .org $6A96
section_script_counts:
    .db 2, 4, 3, 5, 8, 4, 15, 15, 12, 2, 7, 7
    .assert $ <= $6AA6

; Id 0x30's set-up, in the bank's free room: 39 scripts by sub_id, read
; with the sub_id doubled in eight bits, so bit 7 drops out there too; the
; record of a sub_id past them stays in state 0 and does nothing.
    .org $7FE7
script_character_variant:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    cp $27
    jp c, func_239b
    pop hl
    ret
    .assert $ <= $7FF4
