; Id 0x9E, the lock of four keys in cells 0x13-0x16: pushed with Up from
; the spot below, each release a press; eight presses in the sequence's
; order open it in a scene that changes the key row and the row above,
; and the room's bit 7 keeps it open. The sequence bytes are the room's
; data, not given here (tests bring them).
    .include "shared_names.inc"
    .bank $0A

rider equ first_character_record

    .org $5EE2
func_0a_5ee2:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first_frame, .running
    .assert $ == $5EEA
.first_frame:
    call func_1956
    bit 7, a
    jp nz, func_3ad9        ; open already
    call func_15e9
    call func_239b          ; state 1
    ld l, scripted_object + obj_local_3b
    ld [hl], high(lock_tile_groups)
    ld l, scripted_object + obj_local_3c
    ld [hl], low(lock_tile_groups)
    ret
    .assert $ == $5F01
.running:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $5F05
    .dw .waiting, lock_pause, func_0a_5f3f, lock_opening, lock_done
.waiting:
    call func_0a_5f8c
    ld e, scripted_object + obj_local_39
    ld a, [de]
    cp $FF
    ret nz
    call func_23a0          ; the scene
    ld l, scripted_object + obj_local_3d
    ld [hl], $28
    ld a, $81
    ld [freeze_flags], a
    .inside $5F25
    ld a, $80
    .assert $ == $5F26
    ld [cutscene_active], a
    .inside $5F2A
    ld hl, $7556            ; 0B:7556
    .assert $ == $5F2C
    jp func_24fe
    .assert $ == $5F2F

lock_pause:
    call func_0a_5f87
    ret nz
    call func_23a0          ; shaking
    ld l, scripted_object + obj_local_3d
    ld [hl], $78
    ld a, $B8
    jp func_0c74
    .assert $ == $5F3F

func_0a_5f3f:
    call func_0a_606a
    call func_0a_5f87
    ret nz
    call func_23a0          ; the groups
    ld l, scripted_object + obj_local_3d
    ld [hl], 1
    ret
    .assert $ == $5F4E

; A tile group every 50 frames; the list's end without sound 0x6F.
lock_opening:
    call func_250c
    call func_0a_606a
    call func_0a_5f87
    ret nz
    call func_0a_602c
    jr z, .last
    ld h, d
    ld l, scripted_object + obj_local_3d
    ld [hl], $32
    ld a, $6F
    jp func_0c74
.last:
    call func_23a0          ; the wait
    ld l, scripted_object + obj_local_3d
    ld [hl], $28
    ret
    .assert $ == $5F6F

lock_done:
    call func_0a_5f87
    ret nz
    xor a
    ld [cutscene_active], a
    ld [freeze_flags], a
    ld a, $4D
    call func_0c74
    call func_1956
    set 7, [hl]
    .inside $5F86
    jp func_3ad9
    .assert $ == $5F87

; local_3d - 1, Z at 0.
func_0a_5f87:
    ld h, d
    ld l, scripted_object + obj_local_3d
    .inside $5F89
    dec [hl]
    ret
    .assert $ == $5F8C

; Up newly pressed on a spot pushes the key in; letting go, or leaving
; the spot, brings it out and counts the press.
func_0a_5f8c:
    call func_0a_5fcd
    jr z, .release
    call func_1cde
    ret nc
    ld a, [player_input_pressed]
    bit 6, a
    jr z, .held
    ld bc, $B001
    jr func_0a_5fba
.held:
    ld a, [player_input_held]
    bit 6, a
    ret nz
.release:
    ld e, scripted_object + obj_local_38
    ld a, [de]
    and a
    ret z
    ld bc, $B100
    call func_0a_5fba
    jp func_0a_6001
    .assert $ <= $5FBA

    .org $5FBA
; local_38 = C; tile B at the key's cell; sound 0x70.
func_0a_5fba:
    ld e, scripted_object + obj_local_38
    ld a, c
    ld [de], a
    ld e, scripted_object + obj_local_39
    ld a, [de]
    add a, $13
    ld c, a
    ld a, b
    call func_3a52          ; not tested
    ld a, $70
    .inside $5FC9
    jp func_0c74
    .assert $ == $5FCD

; NZ with local_39 = the key when the controlled character stands on a
; spot (y within 4, x within 3); Z on none.
func_0a_5fcd:
    ld a, [rider + obj_y]
    ld b, a
    ld a, [rider + obj_x]
    ld c, a
    ld hl, lock_key_spots
.spot:
    ld a, [hl+]
    and a
    ret z
    add a, 4
    sub b
    cp 9
    jr nc, .not_y
    ld a, [hl+]
    add a, 3
    sub c
    cp 7
    jr nc, .not_x
    ld a, [hl]
    ld e, scripted_object + obj_local_39
    ld [de], a
    or h                    ; NZ
    ret
.not_y:
    inc hl
.not_x:
    inc hl
    jr .spot
    .assert $ == $5FF4

; Spot y, spot x, key; ended by 0.
lock_key_spots:
    .db $20, $38, 0, $20, $48, 1, $20, $58, 2, $20, $68, 3
    .db $00
    .assert $ == $6001

; After a release: the next press of the sequence, or back to its start.
func_0a_6001:
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    ld bc, lock_sequence
    call func_006d
    ld a, [bc]
    ld h, a
    ld e, scripted_object + obj_local_39
    ld a, [de]
    cp h
    jr nz, .wrong
    inc e
    ld a, [de]
    cp 7
    jr z, .complete
    inc a
    ld [de], a
    ret
.complete:
    dec e
    ld a, $FF
    ld [de], a
    ret
.wrong:
    inc e
    xor a
    ld [de], a
    ret
    .assert $ == $6024

; The keys in order: the room's own bytes.
lock_sequence:
    .ds 8, 0
    .assert $ == $602C

; The next group of the list: NZ when one was applied, Z at the list's end.
func_0a_602c:
    ld e, scripted_object + obj_local_3b
    ld a, [de]
    ld h, a
    inc e
    ld a, [de]
    ld l, a
.pair:
    ld a, [hl+]
    and a
    jr z, .group_end
    cp $FF
    ret z
    ld c, a
    ld a, [hl+]
    push hl
    call func_3a52          ; not tested
    pop hl
    jr .pair
.group_end:
    ld e, scripted_object + obj_local_3b
    ld a, h
    ld [de], a
    inc e
    ld a, l
    ld [de], a
    or h                    ; NZ
    ret
    .assert $ <= $604D

    .org $604D
; Cell and tile pairs; 0 ends a group, 0xFF the list.
lock_tile_groups:
    .db $03, $AF, $13, $A0, $00
    .db $13, $AF, $04, $AF, $14, $A0, $00
    .db $14, $AF, $05, $AF, $15, $A0, $00
    .db $15, $AF, $06, $AF, $16, $A0, $00
    .db $16, $AF, $FF
    .assert $ == $606A

; A 2-frame shake every 8th frame.
func_0a_606a:
    ld a, [frame_tick]
    and 7
    ret nz
    ld a, 2
    jp func_24a7
    .assert $ == $6075
