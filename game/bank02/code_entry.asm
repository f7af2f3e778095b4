; Codes typed on the character grid: a new file from a 20-symbol code in
; the file menu, and subscreen kind 6, which checks the code a script asks
; for; both with the error pause.
    .include "shared_names.inc"
    .bank 2

; File-menu state 6: the step, then the code cursors.
    .org $44E6
func_02_44e6:
    call .step
    jp func_02_483e
.step:
    ld a, [screen_substate]
    rst $00
    .assert $ == $44F0
    .dw func_02_44fa
    .dw func_02_4696
    .dw func_02_4501
    .dw func_02_4119
    .dw func_02_45c9
    .assert $ == $44FA

; Twenty symbols.
func_02_44fa:
    xor a
    ld [input_screen_request], a
    jp func_02_461c
    .assert $ == $4501

; A valid code of kind 0 becomes the slot's new profile and a new game
; saved there; back to the file select without a sound.
func_02_4501:
    ld hl, code_entry_buffer
    ld de, loader_scratch
    ld b, $20
    call func_0462
    ld bc, $0100
    call func_19f4
    jp nz, func_02_45b0
    ld a, [loader_scratch + $12]
    and a
    jr z, .valid
    ld a, [loader_scratch + 5]
    and a
    jp z, func_02_45b0
.valid:
    call func_09b8
    ld bc, $0400
    call func_19f4
    call func_09b0
    jp func_02_4119
    .assert $ == $4531

; Subscreen kind 6: the menu sprites, the step, the code
; cursors.
func_02_4531:
    call func_02_4c97
    call .step
    jp func_02_483e
.step:
    ld a, [screen_substate]
    rst $00
    .assert $ == $453E
    .dw func_02_4548
    .dw func_02_4553
    .dw func_02_455b
    .dw func_02_4f7b
    .dw func_02_45c9
    .assert $ == $4548

; The code screen for the request, then the fade-in.
func_02_4548:
    ld a, $A0
    call func_0602
    call func_02_461c
    jp func_3171
    .assert $ == $4553

func_02_4553:
    ld a, [palette_fade_kind]
    and a
    ret nz
    jp func_02_4696
    .assert $ == $455B

; The requested code: of its kind and of this game; request 0xFF takes any
; value and reports it, 0x02 applies the code, any other needs its value.
func_02_455b:
    ld hl, code_entry_buffer
    ld de, loader_scratch
    ld b, $20
    call func_0462
    ld a, [input_screen_request]
    rlca
    ld bc, $0102
    jr nc, .kind
    inc c
.kind:
    call func_19f4
    jr nz, .refused
    ld bc, $0200
    call func_19f4
    jr nz, .refused
    ld a, [loader_scratch + 4]
    ld e, a
    ld hl, input_screen_request
    ld a, [hl]
    cp $FF
    jr nz, .not_any
    ld [hl], b              ; B = 0 from the accepted check
    ld a, e
    jr .accepted
.not_any:
    cp $02
    jr nz, .value
    ld bc, $0402
    call func_19f4
    xor a
    jr .accepted
.value:
    and $3F
    cp e
    jr nz, .refused
    xor a
.accepted:
    ld [input_screen_result], a
    ld a, $4D
    call func_0c74
    jp func_02_4f7b
.refused:
    ld a, $01
    ld [input_screen_result], a
    .assert $ == $45B0
; The error: sound 0x5A, the message, the pause.
func_02_45b0:
    ld a, $5A
    call func_0c74
    ld a, $10
    ld [menu_timer], a
    ld a, $04
    ld [screen_substate], a
    ld a, $AD
    call func_0602
    jp func_02_45dc.copy
    .assert $ <= $45C9

; The pause: 16 frames, then any button held returns to the input with the
; code screen's map again.
    .org $45C9
func_02_45c9:
    ld hl, menu_timer
    ld a, [hl]
    and a
    jr z, .over
    dec [hl]
    ret
.over:
    ld a, [joypad_held]
    and a
    ret z
    ld a, $01
    ld [screen_substate], a
    .assert $ == $45DC      ; falls into func_02_45dc
