; Id 0xB3, an unseen object that runs its variant's event script only when
; the save variant, a game flag of its own and, for two variants, item
; 0x36 allow it, and is gone when the script ends. And the height bob that
; the figures of id 0xB4 and a behaviour of bank 0x15 call.
    .include "shared_names.inc"
    .bank $0A

    .org $6F89
func_0a_6f89:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .step
.first:
    call event_sub_id       ; A = sub_id
    rst $00
    .dw .variant_0, .variant_1, .variant_2, .variant_3, .variant_4
; Variants 0 and 1 only without the save variant, 2-4 only with it.
.variant_0:
    call func_196b
    jp nz, func_3ad9
    ld a, $1C
    jr .flag
.variant_1:
    call func_196b
    jp nz, func_3ad9
    ld a, $1D
    jr .flag_and_item
.variant_2:
    call func_196b
    jp z, func_3ad9
    ld a, $1E
    jr .flag
.variant_3:
    call func_196b
    jp z, func_3ad9
    ld a, $1F
    jr .flag_and_item
.variant_4:
    call func_196b
    jp z, func_3ad9
    ld a, $20
; A set flag means the event has been.
.flag:
    call func_30c7
    jp nz, func_3ad9
    jr .start
.flag_and_item:
    call func_30c7
    jp nz, func_3ad9
    ld a, $36
    call func_1717          ; carry when owned
    jp nc, func_3ad9
.start:
    call func_239b          ; state 1
    xor a
    ld [room_vars], a
    ld a, $50               ; the events' text group
    call func_24f5
    call event_script_sub_id ; A = sub_id
    ld hl, event_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
.step:
    call func_250c          ; carry at the script's end
    ret nc
    jp func_3ad9
    .assert $ <= $7020

    .org $7020
; The script of each variant (bank 0x0B).
event_script_table:
    .dw $79B4, $79EA, $7A2A, event_request_c_script, event_request_a_script
    .assert $ == $702A

    .org $71CE
; z of the record moves by the step of the frame counter's phase every 8th
; frame: up 4 pixels and back over 64 frames, in step for every record.
func_0a_71ce:
    ld a, [frame_tick]
    and 7
    ret nz
    ld a, [frame_tick]
    rrca
    rrca
    rrca
    and 7
    ld hl, figure_bob_table
    rst $10
    ld e, scripted_object + obj_z
    ld a, [de]
    add a, [hl]
    ld [de], a
    ret
    .assert $ == $71E6

figure_bob_table:
    .db $FF, $FE, $FF, $00, $01, $02, $01, $00
    .assert $ == $71EE

; The ends of three variants' scripts (bank 0x0B), each a request for a
; cutscene: variant 2's once its spot is touched (its script from 0B:7A2A
; up to here is not given), variants 3 and 4 whole.
    .bank $0B
    .org $7A32
    .db $91, low(cutscene_request), high(cutscene_request), $11
    .db $00
event_request_c_script:
    .db $91, low(cutscene_request), high(cutscene_request), $12
    .db $00
event_request_a_script:
    .db $91, low(cutscene_request), high(cutscene_request), $10
    .db $00
    .assert $ == $7A41

; ---------------------------------------------------------------------------
; Tail in the bank's free room
; ---------------------------------------------------------------------------
    .bank $0A
    .org $7C80
; A = sub_id without bit 7, which the jump on the variant drops; a sub_id
; past the five variants (no placement makes one) deletes the record instead
; of jumping.
event_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and $7F
    cp 5
    ret c
    pop hl                  ; not back to the jump
    jp func_3ad9
    .assert $ <= $7C90

    .org $7D70
; A = sub_id for the script's look-up, which takes the whole byte: one with
; bit 7 (its variant's checks passed, room_vars cleared) would start a
; script from past the table, so the record goes instead.
event_script_sub_id:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp 5
    ret c
    pop hl                  ; not back to the start
    jp func_3ad9
    .assert $ <= $7D80
