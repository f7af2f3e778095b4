; The two satellites that hittable id 0x01 makes beside itself, linked back
; to it by related_object.
    .include "shared_names.inc"
    .bank $0D

; Id 0x5D waits in place, then flies and bounces off walls. Every touch
; but one of collision type 0 turns it straight away from the controlled
; character; types 2 and 3 first mirror its angle by the character's
; facing, which the turn then overwrites, so only that sound is heard.
; Status 3 is no defeat: the touch is taken again each frame.
    .org $691D
func_0d_691d:
    and a
    jp z, .states
    cp 3
    ret c                   ; status 1 or 2
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $80
    jr z, .states
    and $7E
    cp 2
    call z, func_0d_6980
    call angle_away
.states:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6939
    .dw func_0d_693f, func_0d_6956, func_0d_695e

func_0d_693f:
    ld h, d
    ld l, e
    inc [hl]                ; state 1
    inc l
    inc l
    ld [hl], $78            ; counter: 120 frames in place
    ld l, hittable_object + obj_speed
    ld [hl], $46
    ld l, hittable_object + obj_local_3e
    ld [hl], 8
    ld a, $98
    call func_0c74
    jp func_1e27
    .assert $ == $6956

func_0d_6956:
    call count_down
    jp nz, func_275f
    ld l, e
    inc [hl]                ; state 2, run at once
    .assert $ == $695E

; Only the creator's slot is looked at: a cleared slot reads health 0, a
; new record of another kind there goes unnoticed.
func_0d_695e:
    ld a, obj_health
    call func_211e
    ld a, [hl]
    and a
    jr z, .vanish
    ld a, obj_state
    call func_211e
    ld a, [hl]
    cp $0A
    jr z, .vanish
    call func_1fdb
    call bounce_set1
    ret z
    jr func_0d_6980.sound
.vanish:
    call func_24ad
    jp func_2e28
    .assert $ == $6980

; angle mirrored by the controlled character's facing: top to bottom when
; it faces up or down, left to right otherwise.
func_0d_6980:
    ld a, [first_character_record + obj_direction]
    add a, a
    add a, a
    add a, a
    add a, a
    ld b, a
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, b
    ld hl, satellite_mirror_table
    rst $10
    ld a, [hl]
    ld [de], a
.sound:
    ld a, $50
    jp func_0c74
    .assert $ <= $6997

    .org $6997
; Entry i is (0x10 - i) AND 0x1F, sixteen per facing.
satellite_mirror_table:
    .db $10, $0F, $0E, $0D, $0C, $0B, $0A, $09, $08, $07, $06, $05, $04, $03, $02, $01
    .db $00, $1F, $1E, $1D, $1C, $1B, $1A, $19, $18, $17, $16, $15, $14, $13, $12, $11
    .db $10, $0F, $0E, $0D, $0C, $0B, $0A, $09, $08, $07, $06, $05, $04, $03, $02, $01
    .db $00, $1F, $1E, $1D, $1C, $1B, $1A, $19, $18, $17, $16, $15, $14, $13, $12, $11
    .db $10, $0F, $0E, $0D, $0C, $0B, $0A, $09, $08, $07, $06, $05, $04, $03, $02, $01
    .assert $ == $69E7

; Id 0x5E hovers with its palette blinking, aims once at the controlled
; character and flies until it leaves the room area. Its creator's slot
; without an id 0x01 deletes it (aimed_satellite_gone).
func_0d_69e7:
    dec a
    cp 2
    ret c                   ; status 1 or 2
    jp z, func_27ca         ; status 3
    ld a, obj_id
    call func_211e
    ld a, [hl]
    dec a
    jp nz, aimed_satellite_gone
    ld e, hittable_object + obj_counter
    ld a, [de]
    inc a
    and $1F
    ld a, $78
    call z, func_0c74
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .dw aimed_satellite_start, aimed_satellite_hover, aimed_satellite_fly

aimed_satellite_start:
    ld h, d
    ld l, e
    inc [hl]                ; state 1
    ld l, hittable_object + obj_speed
    ld [hl], $50
    ld l, hittable_object + obj_counter2
    ld [hl], $50            ; 80 frames of hovering
    call func_042f
    ld e, hittable_object + obj_counter
    ld [de], a
    ld a, $A8
    call func_0c74
    jp func_1e27

aimed_satellite_hover:
    call func_0d_6a50
    call count_down2
    jp nz, func_275f
    ld l, hittable_object + obj_state
    inc [hl]
    call angle_toward
; The frame that ends hovering blinks twice.
aimed_satellite_fly:
    call func_0d_6a44
    jp nc, func_2e28
    call func_0d_6a50
    call func_1fdb
    jp func_275f
    .assert $ == $6A44

; Carry inside the room area: y below 0xB0 and x below 0xF0. Leaving over
; the top or left edge wraps to outside values.
func_0d_6a44:
    ld e, hittable_object + obj_y
    ld a, [de]
    cp $B0
    ret nc
    ld e, hittable_object + obj_x
    ld a, [de]
    cp $F0
    ret
    .assert $ == $6A50

; counter - 1; palette 3 while bit 2 of the new counter is set, else 2.
func_0d_6a50:
    call count_down
    ld a, [hl]
    and 4
    rrca
    rrca
    add a, 2
    ld l, hittable_object + obj_attributes_base
    ld [hl+], a
    ld [hl], a
    ret
    .assert $ == $6A5F

; The creator gone: the record is deleted, and the rest of the frame is what
; the cleared record's first frame does but for its writes into the freed
; record: the counter's random draw and sound 0xA8 (a cleared counter gives
; no sound 0x78).
    .org $7DE0
aimed_satellite_gone:
    call func_2e28
    call func_042f
    ld a, $A8
    jp func_0c74
    .assert $ <= $7DF0
