; Three cutscenes, A, B and C, with one way in: a dispatcher on
; cutscene_state whose state 0 is the common start and state 1 the
; cutscene's body, a step table on screen_state; and the routines they
; share: step advances, the text step, the waits on a text box or a fade,
; the scene in room 0x9A of map group 5, and their scripted objects.
    .include "shared_names.inc"
    .bank 3

; The dispatchers. The words after each table are the next dispatcher.
    .org $6DFD
func_03_6dfd:
    ld a, [cutscene_state]
    rst $00
    .dw func_03_6e15, func_03_6e2f
    .assert $ == $6E05
func_03_6e05:
    ld a, [cutscene_state]
    rst $00
    .dw func_03_6e15, func_03_6f59
    .assert $ == $6E0D
func_03_6e0d:
    ld a, [cutscene_state]
    rst $00
    .dw func_03_6e15, func_03_6ff3
    .assert $ == $6E15

; The common start: nothing of what ran before stays, objects included, and
; the body begins next frame.
func_03_6e15:
    ld hl, screen_state
    ld b, scene_step + 1 - screen_state
    call func_044b
    call func_3519
    xor a
    ld [freeze_flags], a
    ld a, $80
    ld [cutscene_active], a
    ld a, 1
    ld [cutscene_state], a
    ret
    .assert $ == $6E2F

; ---------------------------------------------------------------------------
; Cutscene A: room 0x05:0x9A, objects 0xB0 and a white blink, every palette
; but two black around the first text, the palettes back with two objects
; 0xB4 and music 0x21, four more texts; then game flag 0x20 and a room
; change.
; ---------------------------------------------------------------------------
func_03_6e2f:
    ld a, [screen_state]
    rst $00
    .dw func_03_6e4b, func_03_6e56, func_03_6e7f, func_03_6e8e
    .dw func_03_6eae, func_03_6ed3, func_03_6ee4, func_03_6f0d
    .dw func_03_6f16, func_03_6f1f, func_03_6f28, func_03_6f37
    .assert $ == $6E4B

func_03_6e4b:
    ld a, $28
    ld [screen_vars], a
    call func_318f          ; fade kind 3, step 3
    jp func_03_71f1
    .assert $ == $6E56

; The fade to black and 40 frames, then the scene; the blink begins in the
; same frame.
func_03_6e56:
    call func_03_7205
    ret nz
    call func_03_720f
    call func_3ac6          ; a scripted record
    jr nz, .preset
    ld [hl], $B0
    inc hl
    ld [hl], $03
.preset:
    ld a, $13
    call func_02ea
    ld a, $D2
    call func_0c74
    xor a
    ld [screen_vars], a
    ld [screen_vars + 1], a
    dec a
    ld [blink_parity], a    ; the first phase always applies
    call func_03_71f1
    .assert $ == $6E7F

func_03_6e7f:
    ld hl, screen_vars
    ld b, 4
    call func_2cba          ; a blink step
    ret z
    call func_3110          ; every palette normal again
    jp func_03_71f1
    .assert $ == $6E8E

; The second object, and every palette but BG 1 and OBJ 4 black.
func_03_6e8e:
    call func_3ac6
    jr nz, .dark
    ld [hl], $B0
    inc hl
    ld [hl], $04
.dark:
    ld a, $F0
    call func_0c74
    ld a, 4
    ld [screen_vars], a
    call func_03_5504       ; black through the alternate palettes
    ld a, $EF
    ldh [palette_alt_source_obj], a
    ldh [palette_dirty_obj], a
    jp func_03_71f1
    .assert $ == $6EAE

func_03_6eae:
    ld hl, screen_vars
    dec [hl]
    ret nz
    ld a, $04
    ld [text_box_flags], a  ; the drawing skips the records D100-D500
    ld c, $08
    jp func_03_71e7
    .assert $ == $6EBD

; A fade back from black of the OBJ palettes of mask B alone.
func_03_6ebd:
    call func_31b5          ; fade kind 4, step 3
    ld a, b
    ld [palette_fade_masks + 1], a
    ld [palette_fade_masks + 3], a
    xor a
    ld [palette_fade_masks], a
    ld [palette_fade_masks + 2], a
    ld a, $72
    jp func_0c74
    .assert $ == $6ED3

func_03_6ed3:
    call func_03_71fb
    ret nz
    ld b, $40               ; OBJ palette 6
    call func_03_6ebd
    ld a, $1E
    ld [screen_vars], a
    jp func_03_71f1
    .assert $ == $6EE4

; The rest of the palettes back but OBJ 4 and 6; the pair of objects 0xB4.
func_03_6ee4:
    call func_03_7205
    ret nz
    call func_31be          ; fade kind 4, step 1
    ld a, $AF
    ld [palette_fade_masks + 1], a
    ld [palette_fade_masks + 3], a
    xor a
    ld [figure_arrival_count], a
    call func_03_72af
    call func_03_72d0
    ld a, $21
    ld [music_playing], a
    call func_0c74
    ld a, $1E
    ld [screen_vars], a
    jp func_03_71f1
    .assert $ == $6F0D

func_03_6f0d:
    call func_03_7205
    ret nz
    ld c, $09
    jp func_03_71e7
    .assert $ == $6F16
func_03_6f16:
    call func_03_71fb
    ret nz
    ld c, $0A
    jp func_03_71e7
    .assert $ == $6F1F
func_03_6f1f:
    call func_03_71fb
    ret nz
    ld c, $0B
    jp func_03_71e7
    .assert $ == $6F28

; The last text is followed by a longer pause.
func_03_6f28:
    call func_03_71fb
    ret nz
    ld c, $0C
    call func_03_71e7
    ld a, $3C
    ld [screen_vars], a
    ret
    .assert $ == $6F37

func_03_6f37:
    call func_03_71fb
    ret nz
    xor a
    ld [cutscene_active], a
    ld a, $20
    call func_30cd
    ld a, 3
    ld [area_variant], a
    ld hl, cutscene_a_exit
    call func_1970          ; request the room change
    ld a, $0F
    jp func_04e7
    .assert $ == $6F54

cutscene_a_exit:                    ; a room_change_record
    .db $80, $8A, $00, $25, $83
    .assert $ == $6F59

; ---------------------------------------------------------------------------
; Cutscene B: a scene in room 0x00:0xB6 until its objects set bit 1 of
; room_vars byte 0, a second in room 0x00:0xE9, one text; then game flag
; 0x1E and a room change.
; ---------------------------------------------------------------------------
func_03_6f59:
    ld a, [screen_state]
    rst $00
    .dw func_03_6f6b, func_03_6f71, func_03_6f9a, func_03_6fa2
    .dw func_03_6fae, func_03_6fd1, func_03_6fdb
    .assert $ == $6F6B

func_03_6f6b:
    call func_3144          ; fade kind 1
    jp func_03_71f1
    .assert $ == $6F71

func_03_6f71:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, 3
    ld bc, $00B6
    call func_03_63d2
    ld a, $F1
    call func_0c74
    ld a, $20
    ld [music_playing], a
    call func_0c74
    ld a, 2
    call func_02ea
    xor a
    call func_03_7242
    call func_3171          ; fade kind 2
    jp func_03_71f1
    .assert $ == $6F9A

func_03_6f9a:
    ld a, [palette_fade_kind]
    and a
    ret nz
    jp func_03_71f1
    .assert $ == $6FA2

func_03_6fa2:
    ld a, [room_vars]
    bit 1, a
    ret z
    call func_3144
    jp func_03_71f1
    .assert $ == $6FAE

; The second scene; the objects of the first go with it.
func_03_6fae:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld bc, $00E9            ; A = 0: area variant
    call func_03_63d2
    ld a, $F1
    call func_0c74
    ld a, 2
    call func_02ea
    call func_3519
    ld a, 1
    call func_03_7242
    call func_3171
    jp func_03_71f1
    .assert $ == $6FD1

func_03_6fd1:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld c, $10
    jp func_03_71e7
    .assert $ == $6FDB

func_03_6fdb:
    call func_03_71fb
    ret nz
    xor a
    ld [cutscene_active], a
    ld a, $1E
    call func_30cd
    ld hl, cutscene_b_exit
    jp func_1970
    .assert $ == $6FEE

cutscene_b_exit:                    ; a room_change_record
    .db $85, $87, $93, $FF, $01
    .assert $ == $6FF3

; ---------------------------------------------------------------------------
; Cutscene C: a scene in room 0x00:0xE9 whose objects it cues through bits
; of room_vars byte 0, texts, two pairs of objects 0xB4 and a flash between
; them; then the scene of cutscene A's room with objects 0xB0 and 0xB4,
; three texts, game flag 0x1F and a room change. The status bar is
; refreshed while the step is below 0x10.
; ---------------------------------------------------------------------------
func_03_6ff3:
    call func_03_7000
    ld a, [screen_state]
    cp $10
    ret nc
    jp func_1a62            ; status-bar refresh (A unused)
    .assert $ <= $7000

    .org $7000
func_03_7000:
    ld a, [screen_state]
    rst $00
    .dw func_03_702e, func_03_7034, func_03_7057, func_03_7068
    .dw func_03_7078, func_03_7094, func_03_70b3, func_03_70c3
    .dw func_03_70cc, func_03_70d5, func_03_70e1, func_03_70f3
    .dw func_03_7113, func_03_711c, func_03_7125, func_03_713b
    .dw func_03_7146, func_03_7174, func_03_717d, func_03_7186
    .dw func_03_718f
    .assert $ == $702E

func_03_702e:
    call func_3144
    jp func_03_71f1
    .assert $ == $7034

; The first scene with all sound stopped.
func_03_7034:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld bc, $00E9            ; A = 0: area variant
    call func_03_63d2
    ld a, 2
    call func_02ea
    call func_0c8e
    ld a, 2
    call func_03_7242
    call func_3171
    ld a, $3C
    ld [screen_vars], a
    jp func_03_71f1
    .assert $ == $7057

func_03_7057:
    call func_03_7205
    ret nz
    ld hl, room_vars
    set 7, [hl]
    ld a, $FF
    ld [screen_vars], a
    jp func_03_71f1
    .assert $ == $7068

; 255 frames whatever runs, then text 0x5011 and a longer count.
func_03_7068:
    ld hl, screen_vars
    dec [hl]
    ret nz
    ld c, $11
    call func_03_71e7
    ld a, $5A
    ld [screen_vars], a
    ret
    .assert $ == $7078

; Bit 6 when the count stands at 0x3C, bit 5 at 0. While a text box is open
; HL is still this routine's address from the step dispatch, whose first
; byte (0xCD) is never 0x3C.
func_03_7078:
    call func_03_71fb
    jr z, .out
    ld a, $3C
    cp [hl]
    ret nz
    ld hl, room_vars
    set 6, [hl]
    ret
.out:
    ld hl, room_vars
    set 5, [hl]
    ld a, $3C
    ld [screen_vars], a
    jp func_03_71f1
    .assert $ == $7094

; The first pair of objects 0xB4 and music 0x21.
func_03_7094:
    ld hl, screen_vars
    dec [hl]
    ret nz
    ld a, $1E
    ld [screen_vars], a
    xor a
    ld [figure_arrival_count], a
    call func_03_72af
    call func_03_72ba
    ld a, $21
    ld [music_playing], a
    call func_0c74
    jp cutscene_c_pair_check
    .assert $ == $70B3

; The count runs only while the pair holds bit 0 up.
func_03_70b3:
    ld a, [room_vars]
    bit 0, a
    ret z
    ld hl, screen_vars
    dec [hl]
    ret nz
    ld c, $12
    jp func_03_71e7
    .assert $ == $70C3

func_03_70c3:
    call func_03_71fb
    ret nz
    ld c, $13
    jp func_03_71e7
    .assert $ == $70CC
func_03_70cc:
    call func_03_71fb
    ret nz
    ld c, $14
    jp func_03_71e7
    .assert $ == $70D5

func_03_70d5:
    call func_03_71fb
    ret nz
    ld hl, room_vars
    res 0, [hl]
    jp cutscene_c_pair_check
    .assert $ == $70E1

; The pair's second signal starts the flash in the same frame.
func_03_70e1:
    ld a, [room_vars]
    bit 0, a
    ret z
    xor a
    ld [screen_substate], a
    ld a, $D2
    call func_0c74
    call func_03_71f1
    .assert $ == $70F3

; After the flash every object goes; the second pair, the colours back
; slowly from white.
func_03_70f3:
    call func_03_71ac
    ret nz
    call func_3519
    ld hl, room_vars
    res 0, [hl]
    xor a
    ld [figure_arrival_count], a
    call func_03_72c5
    ld a, 4
    call func_315c          ; fade kind 0x0A
    ld a, $1E
    ld [screen_vars], a
    jp func_03_71f1
    .assert $ == $7113

func_03_7113:
    call func_03_7205
    ret nz
    ld c, $16
    jp func_03_71e7
    .assert $ == $711C
func_03_711c:
    call func_03_71fb
    ret nz
    ld c, $17
    jp func_03_71e7
    .assert $ == $7125

func_03_7125:
    call func_03_71fb
    ret nz
    ld hl, room_vars
    set 0, [hl]
    ld a, $3C
    ld [screen_vars], a
    ld a, $BB
    call func_0c74
    jp func_03_71f1
    .assert $ == $713B

func_03_713b:
    ld hl, screen_vars
    dec [hl]
    ret nz
    call func_3144
    jp func_03_71f1
    .assert $ == $7146

; The second scene, where cutscene A ends too.
func_03_7146:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_03_720f
    call func_03_7231
    ld a, $F1
    call func_0c74
    xor a
    ld [figure_arrival_count], a
    call func_03_72d0
    call func_3ac6
    jr nz, .preset
    ld [hl], $B0
.preset:
    ld a, $13
    call func_02ea
    call func_31be          ; fade kind 4
    ld a, $1E
    ld [screen_vars], a
    jp func_03_71f1
    .assert $ == $7174

func_03_7174:
    call func_03_7205
    ret nz
    ld c, $18
    jp func_03_71e7
    .assert $ == $717D
func_03_717d:
    call func_03_71fb
    ret nz
    ld c, $19
    jp func_03_71e7
    .assert $ == $7186
func_03_7186:
    call func_03_71fb
    ret nz
    ld c, $1A
    jp func_03_71e7
    .assert $ == $718F

func_03_718f:
    call func_03_71fb
    ret nz
    xor a
    ld [cutscene_active], a
    ld a, $1F
    call func_30cd
    ld a, 3
    ld [area_variant], a
    ld hl, cutscene_c_exit
    jp func_1970
    .assert $ == $71A7

cutscene_c_exit:                    ; a room_change_record
    .db $C0, $23, $00, $45, $83
    .assert $ == $71AC

; The flash: two white flashes and three quick fades toward white. Z only
; once its last count has run out.
func_03_71ac:
    ld a, [screen_substate]
    rst $00
    .dw func_03_71bc, func_03_71c7, func_03_71c7, func_03_71d7
    .dw func_03_71db, func_03_71e4
    .assert $ == $71BC

func_03_71bc:
    ld a, $0A
.flash:
    ld [screen_vars], a
    call func_2ca6          ; white flash
    jp func_03_71f6
    .assert $ == $71C7

; Counts that do not wait for the fade they started.
func_03_71c7:
    ld a, $0A
.count:
    ld hl, screen_vars
    dec [hl]
    ret nz
    ld [hl], a
    call func_313b          ; fade kind 1, step 3
    jp func_03_71f6
    .assert $ <= $71D7

    .org $71D7
func_03_71d7:
    ld a, $14
    jr func_03_71bc.flash
    .assert $ == $71DB

func_03_71db:
    ld a, $1E
    jr func_03_71c7.count
    .assert $ <= $71E4

    .org $71E4
func_03_71e4:
    jp func_03_7205
    .assert $ == $71E7

; ---------------------------------------------------------------------------
; Shared routines
; ---------------------------------------------------------------------------

; Text 0x50:C, 30 frames after it, the next step. NZ.
func_03_71e7:
    ld b, $50
    call func_184b
    ld a, $1E
    ld [screen_vars], a
    .assert $ == $71F1

func_03_71f1:
    ld hl, screen_state
    inc [hl]
    ret
    .assert $ == $71F6

func_03_71f6:
    .inside $71F7           ; a resume at the RET goes through a translation begun here
    ld hl, screen_substate
    inc [hl]
    ret
    .assert $ == $71FB

; A count in screen_vars byte 0 that stands still while a text box is open
; (HL then as on entry): Z when it has just run out.
func_03_71fb:
    ld a, [text_box_open]
    and a
    ret nz
    ld hl, screen_vars
    dec [hl]
    ret
    .assert $ == $7205

; The same, standing still while a fade runs.
func_03_7205:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld hl, screen_vars
    dec [hl]
    ret
    .assert $ == $720F

; The scene in room 0x9A of map group 5 where cutscenes A and C end, every
; object gone and the view 0x28 to the right. Leaves the LCD off.
func_03_720f:
    xor a
    ld bc, $059A
    call func_03_63d2
    ld a, $AC
    call func_04e7
    ld a, $28
    ld [display_regs_next + 2], a
    ld [display_regs_next + 8], a
    ldh [camera_x], a
    xor a
    ld [screen_transition], a
    ld a, $10
    ldh [shadow_oam_fill], a
    jp func_3519
    .assert $ <= $7231

; Two objects 0xB0, sub_id 4 then 3; NZ at the first that finds no record.
    .org $7231
func_03_7231:
    ld b, 2
.object:
    call func_3ac6
    ret nz
    ld [hl], $B0
    inc hl
    ld a, b
    add a, 2
    ld [hl], a
    dec b
    jr nz, .object
    ret
    .assert $ == $7242

; scene_object_list A: Z once placed to its end, NZ at the first record
; that finds no free one.
func_03_7242:
    ld hl, scene_object_list_table
    rst $18
    ld a, [hl+]
    ld b, [hl]
    ld c, a
.record:
    ld a, [bc]
    and a
    ret z
    call func_3ac6
    ret nz
    ld a, [bc]
    inc bc
    ld [hl+], a             ; id
    ld a, [bc]
    inc bc
    ld [hl+], a             ; sub_id
    ld a, [bc]
    inc bc
    ld [hl], a              ; param
    ld l, scripted_object + obj_y
    ld a, [bc]
    inc bc
    ld [hl+], a
    inc hl
    ld a, [bc]
    inc bc
    ld [hl], a              ; x
    jr .record
    .assert $ <= $7265

; Lists of 5-byte records [id][sub_id][param][y][x], each ended by a 0 id.
; Only the table and the end bytes are given here: the records are data
; this listing does not hold.
    .org $7265
scene_object_list_table:
    .dw scene_object_list_0, scene_object_list_1, scene_object_list_2
scene_object_list_0:                ; one object
    .org $7270
    .db $00
scene_object_list_1:                ; six objects
    .org $728F
    .db $00
scene_object_list_2:                ; six objects
    .org $72AE
    .db $00
    .assert $ == $72AF

; The graphics set of the objects 0xB4, loaded by the upkeep after the step.
func_03_72af:
    ld a, 1
    ld [object_gfx_load_request], a
    ld a, $B4
    ld [object_gfx_request], a
    ret
    .assert $ == $72BA

; The three pairs of objects 0xB4.
func_03_72ba:
    ld bc, scene_object_spots
    call func_03_72d9
    ld bc, scene_object_spots + 3
    jr func_03_72d9
    .assert $ == $72C5
func_03_72c5:
    ld bc, scene_object_spots + 6
    call func_03_72d9
    ld bc, scene_object_spots + 9
    jr func_03_72d9
    .assert $ == $72D0
func_03_72d0:
    ld bc, scene_object_spots + 12
    call func_03_72d9
    ld bc, scene_object_spots + 15
    .assert $ == $72D9

; An object 0xB4 from [sub_id][y][x] at BC; NZ when no record is free.
func_03_72d9:
    call func_3ac6
    ret nz
    ld [hl], $B4
    inc hl
    ld a, [bc]
    ld [hl], a
    inc bc
    ld l, scripted_object + obj_y
    ld a, [bc]
    ld [hl+], a
    inc hl
    inc bc
    ld a, [bc]
    ld [hl], a
    ret
    .assert $ <= $72ED

    .org $72ED
; Six [sub_id][y][x] records: only their sub_id bytes are given here, the
; positions are data this listing does not hold.
scene_object_spots:
    .db $02
    .org $72F0
    .db $03
    .org $72F3
    .db $04
    .org $72F6
    .db $05
    .org $72F9
    .db $06
    .org $72FC
    .db $07
    .assert $ == $72FD

; Steps 5 and 9 of cutscene C, as they go on: steps 6 and 10 wait for bit 0
; of room_vars, which the second of the pair of objects 0xB4 to count
; sets. For each object of the pair that found no record, the step counts
; in its stead; with neither, it sets the bit. In the free room after the
; bank's last routine.
    .org $7FD9
cutscene_c_pair_check:
    ld hl, fixed_scripted_record_2 + $100 + 1   ; the ids
    ld c, 2                 ; the pair
.record:
    ld a, [hl]
    cp $B4
    jr nz, .next
    dec c
    jr z, .on
.next:
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .record
    ld hl, room_vars
    dec c
    jr z, .one
    set 0, [hl]
    jr .on
.one:
    ld l, low(figure_arrival_count)
    ld [hl], 1
.on:
    jp func_03_71f1
    .assert $ <= $8000
