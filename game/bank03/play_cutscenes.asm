; The two short cutscenes of play sub-states 0x18 (variant 0) and 0x19
; (variant 1), one state a frame while the play loop keeps the world
; running: a fade-out, room 0x9A of the current group with its figures, a
; fade-in, the figures changed; then variant 0 shakes the screen and goes on
; in room 0x9E, variant 1 makes three secondary objects, shakes and flashes,
; and clears every object. Each ends with a hittable record of its own.
    .include "shared_names.inc"
    .bank 3

; One frame of cutscene variant C, from the far call of the play state
; machine; it has no translation.
    .org $4B0A
func_03_4b0a:
    ld a, c
    rst $00
    .assert $ == $4B0C
    .dw func_03_4b81, func_03_4c34

func_03_4b10:
    ld hl, cutscene_state
    inc [hl]
    ret
    .assert $ <= $4B15

; The states' countdown: Z when it reaches 0, HL = screen_substate.
    .org $4B1A
func_03_4b1a:
    ld hl, screen_substate
    dec [hl]
    ret
    .assert $ == $4B1F

func_03_4b1f:
    ld a, $FF
    jp func_24a7            ; both shake timers = A
    .assert $ == $4B24

; State 0 of both variants: fade out, screen variables cleared.
func_03_4b24:
    ld a, 4
    call func_312f          ; fade kind 9
    ld hl, screen_state
    ld b, $10
    call func_044b
    jr func_03_4b10
    .assert $ == $4B33

; State 1: room 0x9A with its figures, then the fade-in. The character's
; enabled byte is left as it is.
func_03_4b33:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_03_4b10
    ld a, $9A
    ld [room_index], a
    call func_03_4b6f
    call func_1606          ; object graphics upkeep
    ld hl, first_character_record + obj_y
    ld [hl], $38
    ld l, obj_x
    ld [hl], $78
    call func_128c
    ld hl, $4022            ; placement list of bank 0x11
    call func_3048
    ld a, $AC
    call func_04e7
    ld a, 1
    ld [screen_transition], a
    call func_1a5e          ; status bar, A = 1
    ld a, 4
    call func_315c          ; fade kind 0x0A
    ld a, 2
    jp func_02ea
    .assert $ <= $4B6F

; Room room_index of the current group, with the LCD off and every object
; record cleared.
    .org $4B6F
func_03_4b6f:
    call func_02c1
    call func_3525
    call func_32dc
    call func_381a
    call func_3737
    jp func_12dd
    .assert $ == $4B81

func_03_4b81:
    ld a, [cutscene_state]
    rst $00
    .assert $ == $4B85
    .dw func_03_4b24, func_03_4b33, func_03_4b91, func_03_4b9e, func_03_4bb2, func_03_4bcd
    .assert $ == $4B91

; State 2: once the fade-in has ended, a countdown of 1.
func_03_4b91:
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, 1
    ld [screen_substate], a
    jp func_03_4b10
    .assert $ == $4B9E

; State 3: the figures of id 0xB0 changed, 180 frames of countdown.
func_03_4b9e:
    call func_03_4b1a
    ret nz
    ld [hl], $B4
    call func_03_4c0d
    call func_03_4c29
    ld a, $B0
    call func_0c74
    jp func_03_4b10
    .assert $ == $4BB2

; Variant 0, state 4: the shake with its sound every 64 frames, then the
; fade-out.
func_03_4bb2:
    call func_03_4b1f
    ld a, [frame_tick]
    and $3F
    ld a, $B0
    call z, func_0c74
    call func_03_4b1a
    ret nz
    ld a, 4
    call func_312f
    jp func_03_4b10
    .assert $ <= $4BCD

; Variant 0, state 5: room 0x9E, a hittable object of id 3 (none when no
; record is free) and the character placed; back to play.
    .org $4BCD
func_03_4bcd:
    call func_03_4b1f
    ld a, [palette_fade_kind]
    and a
    ret nz
    ld a, $9E
    ld [room_index], a
    call func_03_4b6f
    call func_2e08          ; a hittable record, HL = its id byte
    jr nz, .character       ; none free: HL is no record
    ld [hl], 3
    inc hl
    inc hl
    set 7, [hl]             ; param
.character:
    ld hl, first_character_record
    ld [hl], 3
    ld l, obj_y
    ld [hl], $78
    ld l, obj_x
    ld [hl], $78
    call func_128c
    ld a, 1
    ld [gameplay_substate], a
    ld [screen_transition], a
    call func_1a5e
    ld a, 2
    call func_315c
    ld a, 2
    jp func_02ea
    .assert $ <= $4C0D

; The scripted records of pages D2-DF with id 0xB0 cleared from their id
; byte to their end: their enabled byte stays set.
    .org $4C0D
func_03_4c0d:
    ld h, high(object_records) + 2
.page:
    ld l, scripted_object + obj_enabled
    ld a, [hl+]
    and a
    jr z, .next
    ld a, [hl]
    cp $B0
    call z, func_03_4c23
.next:
    inc h
    ld a, h
    cp high(object_records_end)
    jr nz, .page
.done:
    ret
    .assert $ <= $4C23

    .org $4C23
func_03_4c23:
    ld b, object_record_size - 1 ; not into the next record
    jp func_044b
    .assert $ <= $4C29

    .org $4C29
func_03_4c29:
    ld a, $AF
    call func_04e7
    ld hl, $402F            ; placement list of bank 0x11
    jp func_3048
    .assert $ == $4C34

func_03_4c34:
    ld a, [cutscene_state]
    rst $00
    .assert $ == $4C38
    .dw func_03_4b24, func_03_4b33, func_03_4b91, func_03_4b9e, func_03_4c4c
    .dw func_03_4c5b, func_03_4c66, func_03_4c71, func_03_4c7f, func_03_4c9b
    .assert $ == $4C4C

; Variant 1, states 4-6: a secondary object each at the end of its
; countdown, the next countdown stored first.
func_03_4c4c:
    call func_03_4b1a
    ret nz
    ld [hl], $14
    ld bc, $1878
.make:
    call func_03_4cba
    jp func_03_4b10
    .assert $ == $4C5B

func_03_4c5b:
    call func_03_4b1a
    ret nz
    ld [hl], $14
    ld bc, $48A8
    jr func_03_4c4c.make
    .assert $ == $4C66

func_03_4c66:
    call func_03_4b1a
    ret nz
    ld [hl], $28
    ld bc, $4848
    jr func_03_4c4c.make
    .assert $ == $4C71

; State 7: a sound, then 120 frames of state 8.
func_03_4c71:
    call func_03_4b1a
    ret nz
    ld [hl], $78
    ld a, $67
    call func_0c74
    jp func_03_4b10
    .assert $ == $4C7F

; State 8: the shake, a flash every 8 frames, then the fade-out.
func_03_4c7f:
    call func_03_4b1f
    ld a, [frame_tick]
    and 7
    call z, func_3168       ; fade kind 2 at speed 3
    call func_03_4b1a
    ret nz
    ld a, 4
    call func_312f
    ld a, $B4
    call func_0c74
    jp func_03_4b10
    .assert $ == $4C9B

; State 9: every object cleared, back to play with a hittable object of id 4
; (the clearing leaves every record free for it).
func_03_4c9b:
    call func_03_4b1f
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_3525
    ld a, 1
    ld [gameplay_substate], a
    ld [screen_transition], a
    call func_2e08
    ld [hl], 4
    ld a, $F0
    jp func_0c74
    .assert $ <= $4CBA

; A secondary object of id 0x27 at (B, C); none when no record is free.
    .org $4CBA
func_03_4cba:
    call func_3ea7
    ret nz
    ld [hl], $27
    inc hl
    inc [hl]                ; sub_id
    ld l, secondary_object + obj_y
    ld [hl], b
    ld l, secondary_object + obj_x
    ld [hl], c
    ret
    .assert $ == $4CC9
