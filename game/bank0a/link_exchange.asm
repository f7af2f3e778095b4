; Id 0x89, the three characters of the link-exchange room: sub_id 0 talks
; through one endless script; the others wait to be spoken to and pick a
; script by sub_id bit 2 and by what the player owns. Sub_id 1's scripts
; may hand over to the exchange itself (state 5), over the cable directly
; or through the link subscreen.
    .include "shared_names.inc"
    .bank $0A

    .org $4000
func_0a_4000:
    ld a, [text_box_open]
    and a
    jr nz, .run
    ld a, 2                 ; the next box opens in this place and mode
    ld [text_box_position], a
    ld a, 8
    ld [text_box_flags], a
.run:
    call link_exchange_state
    .inside $4011
    .assert $ == $4013
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jp z, func_2689         ; sub_id 0 is solid
    jp func_229b
    .assert $ == $401D

link_exchange_state:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .setup, .waiting, .choose, .closing, .scripted, .exchange
.setup:
    call func_239b          ; state 1
    call func_15e9
    call func_26ac          ; runs in the restricted pass too
    ld a, $30
    call func_24f5          ; text group 0x30
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    jr nz, .placed
    ld l, scripted_object + obj_state
    ld [hl], 4
    ld hl, $49E2            ; 0B:49E2, the talk that never ends
    jp func_24fe
.placed:
    push af
    ld a, 6
    call func_248d          ; radii 6
    call func_149b          ; the cell under it
    ld [hl], $0F
    pop af
    call func_25cb          ; animation sub_id
    ld e, scripted_object + obj_local_31
    .assert $ == $405C
    jp func_1af2            ; can be spoken to
    .assert $ == $405F

; Far from the controlled character it holds the first frame of its
; animation; only near it does the talk byte count.
.waiting:
    ld c, $18
    call func_1f60          ; nearer than 24 pixels?
    jr c, .near
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    call func_25cb
    ret
.near:
    call func_25b8
    ld e, scripted_object + obj_local_31
    ld a, [de]
    and a
    ret z
    xor a
    ld [de], a
    ld a, 1
    ld [cutscene_active], a
    ld [freeze_flags], a
    call func_1b07          ; out of the list
    call func_239b          ; state 2
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    inc a
    .assert $ == $4089
    jp func_25cb            ; animation sub_id + 1
    .inside $408A
    .assert $ == $408C

.choose:
    call func_0a_41c9
    call func_25b8
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and 4
    ld c, a
    ld e, scripted_object + obj_local_36
    ld a, [de]
    and a
    jr z, .not_ready
    ld a, $28
    call func_30c7          ; game flag 0x28
    jr nz, .ready
    ld a, [save_profile + 18]
    ld hl, save_profile + 19
    or [hl]
    jr nz, .ready
.not_ready:
    inc c
    inc c
.ready:
    ld hl, .scripts
    ld b, 0
    add hl, bc
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    .assert $ == $40B9
; The script at HL, then state 4 while it runs.
.start:
    call func_24fe
    ld e, scripted_object + obj_state
    ld a, 4
    ld [de], a
    ret
    .assert $ == $40C2

; By (sub_id AND 4) + 2 when not ready, bank 0x0B.
.scripts:
    .dw $4ACA, $4AC2, $4AE2, $4AA0
    .assert $ == $40CA

.closing:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    ret z
    xor a
    ld [cutscene_active], a
    ld e, scripted_object + obj_state
    ld a, 1
    ld [de], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ret z
    call func_25cb          ; animation sub_id
    ld e, scripted_object + obj_local_31
    .assert $ == $40E5
    jp func_1af2
    .inside $40E6
    .assert $ == $40E8

.scripted:
    call func_0a_41c9
    call func_25b8
    call func_250c
    ret nc
    xor a
    ld [cutscene_active], a
    ld [freeze_flags], a
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    and a
    ret z                   ; sub_id 0's script never ends
    add a, 2
    call func_25cb          ; animation sub_id + 2
    ld e, scripted_object + obj_state
    ld a, 3
    ld [de], a
    ret
    .assert $ == $4109

; Entered only from the exchange question's bank-0x15 routine.
.exchange:
    call func_25b8
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .dw .announce, .waiting_partner, .exchanging, func_0a_41a4, .after_subscreen
.announce:
    call func_1832          ; once the question's box is closed
    call func_23a0          ; sub_state 1
    ld l, scripted_object + obj_counter
    ld [hl], 0
    ld l, scripted_object + obj_counter2
    .inside $4125
    .assert $ == $4126
    ld [hl], 2
    .assert $ == $4128
    ld a, 4
    .assert $ == $412A
    jp func_25cb            ; animation 4
    .assert $ == $412D

; 512 frames for a partner; the time-out comes before the partner.
.waiting_partner:
    call func_2387
    jr nz, .listen
    call func_238c
    jr nz, .listen
    xor a
    ldh [$01], a
    ld hl, $4AD9            ; 0B:4AD9, no partner
    jp link_exchange_end
.listen:
    ldh a, [link_active]
    and a
    jp z, func_0c4f         ; offer 0xE0 again
    and 1
    inc a
    ldh [link_protocol_state + 1], a
    call func_23a0          ; sub_state 2
    ld l, scripted_object + obj_counter
    ld [hl], 180
    ld bc, $3030
    jp func_1847

.exchanging:
    call func_0c69
    ldh a, [link_active]
    and a
    ret nz
    call link_exchange_results
    ld a, b
    or e
    jr nz, link_exchange_failed
    ld e, scripted_object + obj_local_3a
    ld a, c
    ld [de], a
    call func_2387          ; 180 frames after the protocol
    ret nz
    ld hl, $4B0A            ; 0B:4B0A, the reward
    jr link_exchange_end

.after_subscreen:
    call link_exchange_results
    ld a, b
    or e
    jr nz, link_exchange_failed
    ld hl, $4B14            ; 0B:4B14
    jr link_exchange_end

; B = the protocol's result, E = the screen's result code, C = the byte the
; partner sent; SVBK comes back.
link_exchange_results:
    ldh a, [$70]
    push af
    ld a, 4
    ldh [$70], a
    ldh a, [link_protocol_state]
    ld b, a
    ld a, [screen_vars + 13]
    ld e, a
    ld a, [link_buffers + 13]
    ld c, a
    pop af
    ldh [$70], a
    ret
    .assert $ <= $4198

    .org $4198
link_exchange_end:
    xor a
    ld [freeze_flags], a
    call link_exchange_state.start
    ld a, 2
    jp func_25cb            ; animation 2
    .assert $ == $41A4

func_0a_41a4:
    call func_1832
    ld a, 8
    call func_1a76          ; the link subscreen
    jp func_23a0            ; sub_state 4

; By the screen's result code: 0x8F cancelled, 0x85, anything else.
link_exchange_failed:
    ld a, e
    ld hl, $4AD6
    cp $8F
    jr z, link_exchange_end
    ld hl, $4ADF
    cp $85
    jr z, link_exchange_end
    ld hl, $4ADC
    jr link_exchange_end
    .assert $ <= $41C9

    .org $41C9
; local_36 = item 0x2C owned, local_37 = its value byte, local_38 = any
; exchange flag.
func_0a_41c9:
    ld a, $2C
    call func_1717
    ld a, 0
    rla
    ld e, scripted_object + obj_local_36
    ld [de], a
    inc e
    ld a, [item_2d_value]
    ld [de], a
    inc e
    ld hl, exchange_flags
    xor a
    ld b, 8
.any:
    or [hl]
    inc hl
    dec b
    jr nz, .any
    ld [de], a
    ret
    .assert $ == $41E7
