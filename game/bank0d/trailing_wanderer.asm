; Id 0x4F: a head that wanders, turning a little every 8 frames, and two
; body pieces that replay its steps seven frames late, each behind the one
; before it. A spawner makes the three and goes.
    .include "shared_names.inc"
    .bank $0D

    .org $616C
func_0d_616c:
    call func_0d_6308
    jr z, .run
    cp 3
    ret c
    ld c, a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    ld a, c
    jr z, .head
    cp 3
    jp z, func_0d_62d8
    jp .run
.head:
    cp 4
    jp c, .defeated
    jp nz, knockback_then_check_animated
    ; hit: the pieces blink with the head
    ld e, hittable_object + obj_invincible_counter
    ld a, [de]
    ld b, a
    ld e, hittable_object + obj_local_30
    call trailing_wanderer_blink
    inc e
    jp trailing_wanderer_blink
    .assert $ <= $619C
    .org $619C
; The pieces go out of play with the head: health 0 and out of the
; collision pass, each in its own hittable record.
.defeated:
    ld e, hittable_object + obj_local_30
    ld a, [de]
    ld h, a
    call trailing_wanderer_clear
    ld e, hittable_object + obj_local_31
    ld a, [de]
    ld h, a
    call trailing_wanderer_clear
    ld a, [room_index]
    cp $F4
    jr nz, .defeat
    ld a, [map_group]
    and a
    jr nz, .defeat
    ld a, 1
    ld [room_vars], a
.defeat:
    jp func_27ce
.run:
    call trailing_wanderer_state
    jr nc, .by_sub_id
    rst $00
    .assert $ == $61C5
    .dw func_0d_61de, func_0d_61f1, func_0d_6222, func_0d_6222
    .dw func_0d_6222, func_0d_6222, func_0d_6222, func_0d_6222
    .assert $ == $61D5
.by_sub_id:
    ld a, b
    dec a
    rst $00
    .assert $ == $61D8
    .dw func_0d_6223, func_0d_6269, func_0d_6269
    .assert $ == $61DE

; B = sub_id.
func_0d_61de:
    ld a, b
    and a
    jr z, .spawner
    call start_visible
    ld a, b
    dec a
    ret z
    add a, 7
    jp func_2772
.spawner:
    inc a
    ld [de], a
    jr func_0d_61f1
    .assert $ == $61F1

; Waits, drawn, until three hittable records are free; the head is not
; counted in enemy_count, the pieces are.
func_0d_61f1:
    ld b, 3
    call func_20b5
    jp nz, func_1e27
    ld b, $4F
    call new_hittable
    ld c, h
    push hl
    call new_enemy
    inc [hl]
    call func_0d_62de
    ld c, h
    call new_enemy
    inc [hl]
    inc [hl]
    call func_0d_62de
    ld a, h
    pop hl
    ld l, hittable_object + obj_local_30
    ld [hl], c
    inc l
    ld [hl], a
    ld l, hittable_object + obj_enabled
    ld e, l
    ld a, [de]
    ld [hl], a
    call func_21fd
    jp func_2e28
    .assert $ == $6222

func_0d_6222:
    ret
    .assert $ == $6223

; The head from state 8 on.
func_0d_6223:
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $6227
    .dw func_0d_622b, func_0d_6240
    .assert $ == $622B

func_0d_622b:
    ld h, d
    ld l, e
    inc [hl]
    inc l
    inc l
    ld [hl], 8              ; counter
    ld l, hittable_object + obj_speed
    ld [hl], $28
    ld l, hittable_object + obj_local_33
    ld [hl], 2
    call angle_random
    jp func_0d_62e7
    .assert $ == $6240

; Turns by local_33 every 8 frames, its sense flipped one time in 16; the
; walls bounce it, nothing else stops it.
func_0d_6240:
    call count_down
    jr nz, .bounce
    ld [hl], 8
    ld l, hittable_object + obj_local_33
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, [hl]
    and $1F
    ld [de], a
    call func_0d_62e7
    call func_042f
    and $0F
    jr nz, .bounce
    ld h, d
    ld l, hittable_object + obj_local_33
    xor a
    sub [hl]
    ld [hl], a
.bounce:
    call bounce_set1
    call nz, func_0d_62e7
    jp func_1fdb
    .assert $ == $6269

; The body pieces from state 8 on.
func_0d_6269:
    ld e, hittable_object + obj_state
    ld a, [de]
    sub 8
    rst $00
    .assert $ == $626F
    .dw func_0d_6273, func_0d_628a
    .assert $ == $6273

func_0d_6273:
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_related_object + 1
    ld h, [hl]
    ld l, hittable_object + obj_y
    ld a, [hl+]
    inc l
    ld e, hittable_object + obj_local_31
    ld [de], a
    ld a, [hl]
    inc e
    ld [de], a
    jp func_0d_62f9
    .assert $ == $628A

; Packs the leader's step since the last frame into the ring (high nibble
; dy + 8, low nibble dx + 8, ORed) and takes the step stored seven frames
; ago. A step outside -8..7 does not fit and comes back changed.
func_0d_628a:
    ld e, hittable_object + obj_related_object + 1
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_enabled
    ld a, [hl]
    and a
    jr z, func_0d_62d8
    ld l, hittable_object + obj_y
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    ld h, d
    ld l, hittable_object + obj_local_31
    ld a, b
    sub [hl]
    add a, 8
    swap a
    ld [hl], b
    inc l
    ld b, a
    ld a, c
    sub [hl]
    add a, 8
    or b
    ld [hl], c
    ld b, a
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    add a, hittable_object + obj_local_33
    ld e, a
    ld a, b
    ld [de], a
    ld a, [hl]
    inc a
    and 7
    ld [hl], a
    add a, hittable_object + obj_local_33
    ld e, a
    ld a, [de]
    ld b, a
    swap a
    and $0F
    sub 8
    ld l, hittable_object + obj_y
    add a, [hl]
    ld [hl], a
    ld a, b
    and $0F
    sub 8
    ld l, hittable_object + obj_x
    add a, [hl]
    ld [hl], a
    ret
    .assert $ <= $62D8
    .org $62D8

func_0d_62d8:
    call func_249f
    jp func_2e28
    .assert $ == $62DE

; HL in a new record, C = its leader's page.
func_0d_62de:
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], c
    jp func_21fd
    .assert $ == $62E7

; The head's animation is its direction, 0 up and clockwise in eighths.
func_0d_62e7:
    ld e, hittable_object + obj_angle
    ld a, [de]
    add a, 2
    and $1C
    rrca
    rrca
    ld h, d
    ld l, hittable_object + obj_local_32
    cp [hl]
    ret z
    ld [hl], a
    jp func_2772
    .assert $ == $62F9

; The ring: no step in any of its eight bytes.
func_0d_62f9:
    ld h, d
    ld l, hittable_object + obj_local_33
    ld a, $88
    ld b, 8
.fill:
    ld [hl+], a
    dec b
    jr nz, .fill
    ret
    .assert $ <= $6308
    .org $6308

; The head always checks the ground under it; a piece only while its leader
; is falling into a hazard (a zero link reads ROM at 0x003F).
func_0d_6308:
    ld c, a
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    ld a, c
    jp z, hazard_check
    ld a, obj_local_3f
    call func_211e
    ld a, [hl]
    and 7
    ld a, c
    jp nz, hazard_check
    or a
    ret
    .assert $ <= $6320

; The sub_id jump has rows for sub_ids 1-3 alone, by sub_id - 1 (RST 00
; drops bit 7): from state 8 on, any other sub_id runs nothing, where it
; would jump through the bytes after the table.
    .org $7D30
trailing_wanderer_state:
    call sub_id_and_state
    ret c
    ld a, b
    dec a
    and $7F
    cp 3
    ccf
    ret nc
    add sp, 2               ; the caller's return dropped
    ret
    .assert $ <= $7D40

; The clear takes its record's class from L, which the hazard check leaves
; wherever its last look-up stopped (a secondary or scripted record of the
; page): the hittable one is meant. A piece can be gone while the head
; lives (into a hazard while the head sank and was pulled out, the second
; after the first), so only a page that still holds an id-0x4F record is
; cleared.
    .org $7D40
trailing_wanderer_clear:
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $4F
    ret nz
    jp clear_health_at
    .assert $ <= $7D50

; The head's hit: B = its invincible_counter, given to the piece on the
; page at DE while that page still holds an id-0x4F record. In free room at
; the end of the bank.
    .org $7EA0
trailing_wanderer_blink:
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $4F
    ret nz
    ld l, hittable_object + obj_invincible_counter
    ld [hl], b
    ret
    .assert $ <= $7EB0
