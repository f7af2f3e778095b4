; Figures that talk when the controlled character addresses them: id 0xA4
; holds one of four conversations, chosen once from two items and a game
; flag; id 0xC2 answers with one of two messages by a game flag. Their
; scripts do the talking; the handlers start them and run them each frame
; with the scripted records' usual service.
    .include "shared_names.inc"
    .bank $0A

    .org $63EA
func_0a_63ea:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $63EE
    .dw .setup, .frame
    .assert $ == $63F2
.setup:
    call func_15e9
    call func_239b          ; state 1, HL = it
    ld l, scripted_object + obj_angle
    ld [hl], 4
    ld a, $3B               ; the conversations' text group
    call func_24f5
    call talker_pick_conversation
    ld hl, $758A            ; 0B:758A, which branches on local_3f
    call func_24fe
    call func_2686
    ld a, 2
    call func_25cb
    .assert $ == $6412
.frame:
    call func_250c
    jp func_2686
    .assert $ == $6418

; local_3f: 1 with item 0x4A at value 0, else 2 with item 0x52, else 3
; with game flag 0x28, else 0.
talker_pick_conversation:
    ld a, $4A
    call func_1717          ; carry when owned, A = its value
    jr nc, .second
    and a
    ld a, 1
    jr z, .pick
.second:
    ld a, $52
    call func_1717
    ld a, 2
    jr c, .pick
    ld a, $28
    call func_30c7
    ld a, 3
    jr nz, .pick
    xor a
.pick:
    ld h, d
    ld l, scripted_object + obj_local_3f
    ld [hl], a
    ret
    .assert $ <= $6440

    .org $79DE
func_0a_79de:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw .first, .run
.first:
    call func_239b
    call func_15e9
    ld hl, talking_object_script
    call func_24fe
    jp func_2686
.run:
    call func_250c
    jp func_2686
    .assert $ == $79FB

; Id 0xC2's script: solid and on the talk list, the message chosen once by
; game flag 0x28, then the same message at every address.
    .bank $0B
    .org $7AEE
talking_object_script:
    .db $EB                 ; radii 6, 6; join the talk list
    .db $B5, $28, $F8, $7A  ; flag 0x28: to .flag_set
    .db $9C, $01, $31       ; message 0x3101
    .db $7A, $FB            ; to .talk
.flag_set:
    .db $9C, $0A, $31       ; message 0x310A
.talk:
    .db $9E                 ; wait to be addressed
    .db $9D                 ; open the box
    .db $7A, $FB            ; to .talk
    .assert $ == $7AFF
