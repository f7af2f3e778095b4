; The link-cable file transfer: the partner's three files received, shown
; and picked; in the file menu the pick becomes a new file in the empty
; slot, as subscreen kind 8 it goes back to the partner.
    .include "shared_names.inc"
    .bank 2

; Subscreen kind 8: the frame counter and the menu sprites first.
    .org $4AE2
func_02_4ae2:
    ld hl, menu_frame_counter
    inc [hl]
    call func_02_4c97
    .assert $ == $4AE9
; File-menu state 7: the step, then from the pick on the cursor and the
; file's figure.
func_02_4ae9:
    call .step
    ld a, [screen_substate]
    cp $03
    ret c
    cp $06
    ret nc
    call func_02_4a57
    jp func_02_4ce5
.step:
    ld a, [screen_substate]
    rst $00
    .assert $ == $4AFF
link_transfer_steps:
    .dw func_02_4b0d
    .dw func_02_4b48
    .dw func_02_4ba2
    .dw func_02_4bc4
    .dw func_02_4c34
    .dw func_02_4c6a
    .dw func_02_4c7e
    .assert $ == $4B0D

; Step 0: the waiting screen, blank names, the link reset for the file
; exchange; 240 frames to connect, then 30 to settle.
func_02_4b0d:
    call func_02c1
    ld a, $A0
    call func_0602
    ld a, $AE
    call func_0602
    ld a, $05
    call func_04e7
    ld a, $08
    call func_05b6
    ld hl, file_name_table
    ld b, $20
    call func_044b
    call func_02_49e2
    call func_0c61
    ld a, $04
    ldh [link_mode], a
    xor a
    ldh [link_step_index], a
    ld [link_transfer_result], a
    ld hl, menu_timer
    ld [hl], $F0
    inc hl
    ld [hl], $1E            ; link_screen_hold
    jp func_02_4125
    .assert $ <= $4B48

; Step 1: connect, then receive; the list once a partner's slot holds a
; file, looked at from slot 2 down.
    .org $4B48
func_02_4b48:
    ldh a, [link_active]
    and a
    jr nz, .connected
    ldh a, [link_status]
    and a
    jr nz, .failed
    ld hl, menu_timer
    dec [hl]
    jp nz, func_0c4f        ; another attempt
    ld a, $80
    ldh [link_status], a
.failed:
    jp link_failure
.connected:
    ld hl, link_screen_hold
    ld a, [hl]
    and a
    jr z, .exchange
    dec [hl]
    ret
.exchange:
    call func_0c69
    ldh a, [link_status]
    and a
    jr z, .received
    cp $83
    jr nz, .failed
.received:
    ldh a, [link_step_index]
    cp $07
    ret nz
    ld hl, file_summary_table + 16
    ld b, $03
.slot:
    bit 7, [hl]
    jr z, .list
    ld a, l
    sub $08
    ld l, a
    dec b
    jr nz, .slot
    ld a, $85
    ld [link_transfer_result], a
    ld a, $FF
    ld [menu_cursor], a
    ld a, $08
    ldh [link_step_index], a
    ld a, $05
    ld [screen_substate], a
    ret
.list:
    jp func_02_4125
    .assert $ <= $4BA2

; Step 2: the partner's files with the cursor on the first row.
    .org $4BA2
func_02_4ba2:
    call func_0c69
    ld a, $06
    ld [menu_cursor_layout], a
    xor a
    call func_02_4109
    call func_02c1
    ld a, $A1
    call func_0602
    ld a, $AF
    call func_0602
    call func_02_49e2
    call func_02_4a0a
    jp func_02_4125
    .assert $ == $4BC4

; Step 3: the pick. B or the cancel row cancels (also after a move), an
; empty file is refused; a file goes to the partner (subscreen) or on to
; step 4 (file menu).
func_02_4bc4:
    call func_0c69
    call func_02_4427
    jr c, .confirmed
    ld a, [joypad_pressed]
    bit 1, a
    ret z
.cancel:
    ld a, $03
    ld [menu_cursor], a
    ld a, $8F
    ld [link_transfer_result], a
    ld a, $08
    ldh [link_step_index], a
    ld a, $05
    ld [screen_substate], a
    ret
.confirmed:
    ld a, [menu_cursor]
    cp $03
    jr z, .cancel
    ld d, $00
    call func_02_413a
    bit 7, [hl]
    jr z, .file
    ld a, $5A
    jp func_0c74
.file:
    ld a, [subscreen_kind]
    cp $08
    jr nz, .new_file
    ld a, $0C
    ldh [link_step_index], a
    ld a, $05
    ld [screen_substate], a
    ret
.new_file:
    ld a, $08
    ldh [link_step_index], a
    jp func_02_4125

; The failure of step 1 (in this routine's room): its screen, the link
; ended, the status kept for step 6.
link_failure:
    call func_02c1
    ld a, $07
    call func_0602
    ld a, $05
    call func_02ea
    ld a, $08
    ldh [link_step_index], a
    ld a, $06
    ld [screen_substate], a
    ld hl, menu_timer
    ld [hl], $B4
    inc hl
    ldh a, [link_status]
    ld [hl], a              ; link_screen_hold
    ret
    .assert $ <= $4C34

; Step 4 (file menu): once the link has ended, the picked profile becomes
; a new game in the chosen slot.
    .org $4C34
func_02_4c34:
    call func_0c69
    ldh a, [link_active]
    and a
    ret nz
    call func_09b8
    ld a, [menu_cursor]
    ld hl, $D98D            ; the partner's profiles, 22 bytes each
    ld de, $0016
    and a
    jr z, .copy
.row:
    add hl, de
    dec a
    jr nz, .row
.copy:
    ld de, save_profile
    ld b, $16
    call func_0462
    ld hl, profile_variant_low
    set 0, [hl]
    inc hl
    inc hl
    ld [hl], $00
    call func_09b0
    ld a, $56
    call func_0c74
    jp func_02_4119
    .assert $ == $4C6A

; Step 5: once the link has ended, the subscreen closes or the file menu
; starts again.
func_02_4c6a:
    call func_0c69
    ldh a, [link_active]
    and a
    ret nz
.leave:
    ld a, [subscreen_kind]
    cp $08
    jp z, func_02_4f7b
    xor a
    jp func_02_411b
    .assert $ <= $4C7E

; Step 6: the failure screen until a button or 180 frames; the link status
; put back for the caller.
    .org $4C7E
func_02_4c7e:
    call func_0c69
    ldh a, [link_active]
    and a
    ret nz
    ld a, [link_screen_hold]
    ldh [link_status], a
    ld a, [joypad_pressed]
    and a
    jr nz, func_02_4c6a.leave
    ld hl, menu_timer
    dec [hl]
    ret nz
    jr func_02_4c6a.leave
    .assert $ == $4C97
