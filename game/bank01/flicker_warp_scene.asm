; Play sub-state 0x17: a scene that ends in a room change to a fixed place.
; The play area ripples with a wave that grows over 256 frames, a scripted
; object 0x44 blinks thirty times and stays hidden, five fades toward white
; follow, and the room change to group 5, room 0x9E is requested.
    .include "shared_names.inc"
    .bank 1

    .org $4A93
func_01_4a93:
    ld a, [cutscene_state]
    rst $00
    .dw func_01_4aa1        ; 0 set-up
    .dw func_01_4ad6        ; 1 the growing wave
    .dw func_01_4aee        ; 2 the blinking object
    .dw func_01_4b23        ; 3 the flashes
    .dw func_01_4b40        ; 4 the room change

; The blinking record is the first live scripted record 0x44 from page D2
; on; without one the search ends at page 0xE0, and the toggles count on
; with no record to blink.
func_01_4aa1:
    call func_12ba          ; room graphics refresh
    ld a, 1
    ld [cutscene_state], a
    ld hl, object_records + $200 + scripted_object
.record:
    ld a, [hl+]
    and a
    jr z, .next
    ld a, [hl]
    cp $44
    jr z, .found
.next:
    ld l, scripted_object
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .record
.found:
    ld a, h
    ld [screen_vars], a
    ld a, $10               ; the split line
    ld [display_regs_next + 11], a
    ld a, 2                 ; split screen, then the per-line SCX
    ldh [lcd_effect_mode_next], a
    xor a
    ld [screen_vars + 2], a
    call func_01_4b74
    ld a, $B9
    jp func_0c74
    .assert $ == $4AD6

func_01_4ad6:
    ld a, 2
    .assert $ == $4AD8
    call func_1393          ; raster fill, step 2
    ld hl, screen_vars + 2
    inc [hl]
    ld a, [hl]
    jp nz, func_01_4b74
    ld a, 2
    ld [cutscene_state], a
    ld a, $1E               ; thirty toggles
    ld [screen_state], a
    ret
    .assert $ == $4AEE

func_01_4aee:
    call func_3445          ; scripted records and drawing
    ld a, 2
    .assert $ == $4AF3
    call func_1393
    ld a, [screen_substate]
    inc a
    and 3
    ld [screen_substate], a
    ret nz
    jp .toggle              ; the page looked at in the free room first
.flip:
    ld h, a                 ; not reached: the tail enters at .flip_page
.flip_page:
    ld l, scripted_object + obj_draw_flags
    ld a, [hl]
    xor $80
    ld [hl], a
.count:
    ld a, [screen_state]
    dec a
    ld [screen_state], a
    ret nz
    res 7, [hl]             ; hidden for good
.hidden:
    ld a, $14
    ld [screen_substate], a
    ld a, 5
    ld [screen_state], a
    ld a, 3
    ld [cutscene_state], a
    .assert $ == $4B23

; Five fades toward white 20 frames apart; each start cuts the last short.
func_01_4b23:
    call func_3445
    ld a, 2
    .assert $ == $4B28
    call func_1393
    ld hl, screen_substate
    dec [hl]
    ret nz
    ld [hl], $14
    call func_3144          ; fade kind 1
    ld hl, screen_state
    dec [hl]
    ret nz
    ld a, 4
    ld [cutscene_state], a
    ret
    .assert $ == $4B40

; Once the last fade is over: the room change.
func_01_4b40:
    ld a, 2
    .assert $ == $4B42
    call func_1393
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld hl, flicker_scene_destination
    call func_1970          ; the warp request
    xor a
    ld [player_state_request_args], a
    ld [cutscene_active], a
    ld a, 3
    ld [gameplay_substate], a
    ld a, 3
    ldh [lcd_effect_mode_next], a
    ld a, 1
    ld [screen_transition], a
    ld a, $F1
    call func_0c74
    ld a, $B4
    jp func_0c74
    .assert $ == $4B6F

; Group 5 (given whole), room 0x9E, transition 5, cell 0x77, nothing pending.
flicker_scene_destination:
    .db $85, $9E, $05, $77, $00
    .assert $ == $4B74

; The wave at amplitude A on the odd entries; the even ones hold camera_x,
; so the ripple shows on every other frame.
func_01_4b74:
    call func_1372          ; the wave table
    ld a, 2
    ldh [$70], a            ; SVBK
    ldh a, [camera_x]
    ld hl, wave_table
    ld b, $80               ; also the bytes after the table
.entry:
    ld [hl+], a
    inc hl
    dec b
    jr nz, .entry
    xor a
    ldh [$70], a
    ret
    .assert $ == $4B8B

; The blinking record's page, in the free room at the bank's end: page 0xE0,
; past the object pages, names no record, and the toggles and the last
; hiding write nothing while they count down as before.
    .org $7F50
func_01_4aee.toggle:
    ld a, [screen_vars]
    cp high(object_records_end)
    jp nz, func_01_4aee.blinker
func_01_4aee.unseen:
    ld a, [screen_state]
    dec a
    ld [screen_state], a
    ret nz
    jp func_01_4aee.hidden
    .assert $ == $7F63

; The record found can go while it blinks (a script's end deletes it) and
; another can be made on its page: only a block that still holds an id
; 0x44 is toggled.
    .org $7F24
func_01_4aee.blinker:
    ld h, a
    ld l, scripted_object + obj_id
    ld a, [hl]
    cp $44
    jp z, func_01_4aee.flip_page
    jp func_01_4aee.unseen
    .assert $ == $7F30
