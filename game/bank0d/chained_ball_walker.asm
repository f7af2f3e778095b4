; Id 0x4B: walks at the controlled character with a ball on a chain circling
; it. The ball (secondary id 0x2A) reads the walker's alert level in
; local_30 and ends a swing by clearing the walker's counter.
    .include "shared_names.inc"
    .bank $0D

    .org $6008
; Hit and knock-back frames pass 1 and 2 to the hazard rule and run the
; states as usual.
func_0d_6008:
    jr z, .run
    cp 3
    ret c
    jp z, func_27ce
    sub 3
.run:
    call pulled_or_hazard_check
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6019
    .dw func_0d_602f, func_0d_6050, func_0d_6050, func_0d_603d
    .dw func_0d_6050, func_0d_6050, func_0d_6050, func_0d_6050
    .dw func_0d_6051, func_0d_6073, func_0d_6082
    .assert $ == $602F

func_0d_602f:
    call func_0d_60a9
    ret nz
    ld a, $0F
    call start_visible
    ld l, hittable_object + obj_local_31
    ld [hl], 8
    ret
    .assert $ == $603D

; Lifted and dropped: back to the state it left once it lands.
func_0d_603d:
    inc e
    ld a, [de]
    rst $00
    .assert $ == $6040
    .dw step_sub_state, func_0d_6048, func_0d_6048, func_0d_6049
    .assert $ == $6048
func_0d_6048:
    ret
    .assert $ == $6049
func_0d_6049:
    ld h, d
    ld l, hittable_object + obj_local_31
    ld b, [hl]
    jp land
    .assert $ == $6050
func_0d_6050:
    ret
    .assert $ == $6051

func_0d_6051:
    ld c, $38
    call func_1f60
    jr c, .alert
    call angle_toward
    call walk_move
.tick:
    jp func_275f
.alert:
    ld l, hittable_object + obj_state
    ld [hl], 9
    call func_0d_60ca
    dec l
    inc [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $5A
    ld a, 1
    jp func_2772
    .assert $ == $6073

; The attack starts with the counter at 1; the ball brings it to 0.
func_0d_6073:
    call count_down
    jr nz, func_0d_6051.tick
    inc [hl]
    ld l, hittable_object + obj_state
    inc [hl]
    call func_0d_60ca
    dec l
    inc [hl]
    ret
    .assert $ == $6082

func_0d_6082:
    ld e, hittable_object + obj_counter
    ld a, [de]
    and a
    ret nz
    ld c, $38
    call func_1f60
    jr c, .again
    ld l, hittable_object + obj_state
    ld [hl], 8
    call func_0d_60ca
    dec l
    xor a
    ld [hl], a
    jp func_2772
.again:
    ld l, hittable_object + obj_state
    ld [hl], 9
    call func_0d_60ca
    dec l
    dec [hl]
    ld l, hittable_object + obj_counter
    ld [hl], $5A
    ret
    .assert $ == $60A9

; The free check counts hittable records, though the ball and the links are
; secondary ones. Without a free one the ball is not made and its page
; reads 0xE0; a link stops the chain.
func_0d_60a9:
    ld b, 4
    call func_20b5
    ret nz
    ld b, $2A
    call new_linked_secondary
    ld c, h
    ld e, 1
.link:
    call chained_ball_link
    ld [hl], b
    inc l
    ld [hl], e
    ld l, $C0 + obj_related_object
    ld [hl], $C0
    inc l
    ld [hl], c
    inc e
    ld a, e
    cp 4
    jr nz, .link
    ret
    .assert $ == $60CA

func_0d_60ca:
    ld a, [hl]
    ld l, hittable_object + obj_local_31
    ld [hl], a
    ret
    .assert $ == $60CF

; A link's record, as func_3ea7 gives it; with none free the chain ends
; there, nothing written, and the walker goes on as with a whole chain.
    .org $7D50
chained_ball_link:
    call func_3ea7
    ret z
    add sp, 2               ; the caller's return dropped
    xor a
    ret
    .assert $ <= $7D58
