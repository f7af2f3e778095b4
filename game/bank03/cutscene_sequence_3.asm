; Sequence 3 of the five-sequence cutscene, the opening that the start of
; play runs on a new game: in variant 1 a scene in room 0x9A of map group 5
; with its palettes brought up in parts, a text box and a white blink; then,
; in both variants, a black screen on which the controlled character's
; record plays the player object 0x08/0x0A until it reports done.
;
; Steps 0 and 10 (03:7AFC and 03:7D44) belong to the game-state listings.
    .include "shared_names.inc"
    .bank 3

; One frame: the step, then the whole game-play frame.
    .org $7AD7
func_03_7ad7:
    call func_03_7add
    jp func_3382
    .assert $ == $7ADD

func_03_7add:
    ld de, cutscene_state
    ld a, [de]
    rst $00
    .dw func_03_7afc, func_03_7b47, func_03_7b59, func_03_7b5d ; steps 0-3
    .dw func_03_7b7c, func_03_7b9d, func_03_7bad, func_03_7bc4
    .dw func_03_7bd9, func_03_7bef, func_03_7d44, func_03_7d93 ; steps 8-11
    .dw func_03_7da4
    .assert $ == $7AFC

; Steps 1 and 2: a count, then the next step with count E and sound 0xCF.
    .org $7B47
func_03_7b47:
    ld e, $96
.count:
    call func_2da2
    ret nz
    call func_03_7a66
    ld a, e
    ld [screen_state], a
    ld a, $CF
    jp func_0c74
    .assert $ == $7B59

func_03_7b59:
    ld e, $3C
    jr func_03_7b47.count
    .assert $ == $7B5D

; Step 3: the fade back from black for BG palettes 0-1 and OBJ palette 4.
func_03_7b5d:
    call func_2da2
    ret nz
    call func_03_7a66
    call func_31b5          ; fade kind 4, step 3
    ld a, $03
    ld [palette_fade_masks], a
    ld [palette_fade_masks + 2], a
    ld a, $10
    ld [palette_fade_masks + 1], a
    ld [palette_fade_masks + 3], a
    ld a, $72
.sound:
    jp func_0c74
    .assert $ == $7B7C

; Step 4: once that fade is over, the rest of the palettes for 14 frames.
func_03_7b7c:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_03_7a66
    ld a, $0E
    ld [screen_state], a
    call func_31be          ; fade kind 4, step 1
    ld a, $FC
    ld [palette_fade_masks], a
    ld [palette_fade_masks + 2], a
    ld a, $EF
    ld [palette_fade_masks + 1], a
    ld [palette_fade_masks + 3], a
    ret
    .assert $ == $7B9D

; Step 5: the fade stops where it stands after its 14 frames.
func_03_7b9d:
    call func_2da2
    ret nz
    xor a
    ld [palette_fade_kind], a
    ld a, $78
    ld [screen_state], a
    jp func_03_7a66
    .assert $ == $7BAD

; Step 6: text 0x0C15.
func_03_7bad:
    call func_2da2
    ret nz
    call func_03_7a66
    ld a, $08
    ld [text_box_flags], a
    ld a, $03
    ld [text_box_position], a
    ld bc, $0C15
    jp func_184b
    .assert $ == $7BC4

; Step 7: once the box is closed, silence and sound 0xBC for the blink.
func_03_7bc4:
    call func_1832
    call func_03_7a66
    xor a
    ld [screen_state], a
    dec a
    ld [blink_parity], a    ; the blink's first phase always applies
    call func_0c8e
    ld a, $BC
    jr func_03_7b5d.sound
    .assert $ == $7BD9

; Step 8: blink pattern 3, then a fade toward white.
func_03_7bd9:
    ld hl, screen_state
    ld b, 3
    call func_2cba          ; a blink step
    ret z
    call func_03_7a66
    ld a, $3C
    ld [screen_state], a
    ld a, 2
    jp func_312f            ; fade kind 9
    .assert $ == $7BEF

; Step 9: the fade, then 60 frames.
func_03_7bef:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_2da2
    ret nz
    jp func_03_7a66
    .assert $ == $7BFB

; Step 11: the player object writes 7 into screen_vars byte 4 when done.
    .org $7D93
func_03_7d93:
    ld a, [screen_vars + 4]
    cp 7
    ret nz
    call func_353c
    ld a, $3C
    ld [screen_state], a
    jp func_03_7a66
    .assert $ == $7DA4

; Step 12: back to the start of play, which this flag keeps from running the
; opening again.
func_03_7da4:
    call func_2da2
    ret nz
    ld hl, gameplay_state
    xor a
    ld [hl+], a
    ld [hl], a              ; gameplay_substate
    ld a, $F0
    call func_0c74
    ld a, $2A
    jp func_30cd
    .assert $ == $7DB8
