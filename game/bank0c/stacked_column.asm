; Id 0x11: a column of pieces that wanders about. The placed record builds
; it (a timer record and pieces 1-3) and goes; the bottom piece walks, the
; ones above sway on top of it. A piece at health 0 drops out and the
; column speeds up; piece 3's defeat takes the whole column; a touch of the
; object 0x24 brings a record that is out back in.
    .include "shared_names.inc"
    .bank $0C

    .org $6A14
func_0c_6a14:
    jr z, .run
    cp 2
    ret z                   ; frozen
    cp 3
    jr z, column_defeated
    ld e, hittable_object + obj_collision_result
    ld a, [de]
    cp $9A                  ; the object 0x24
    call z, func_0c_6bfe
    call func_0c_6c3e
    ld e, hittable_object + obj_collision_flags
    ld a, [de]
    add a, a
    ret nc                  ; out of the column
.run:
    call sub_id_and_state
    jr nc, .steps
    and a
    ret nz                  ; states 1-7
    ld a, b
    and a
    jp z, column_placed
    jp column_first_frame
.steps:
    ld e, hittable_object + obj_param
    ld a, [de]
    and a
    jr nz, .shared
    call count_down         ; the timer record keeps the column's time
.shared:
    ld a, obj_local_33
    call func_211e
    ld a, [hl]
    and a
    ret z                   ; the column is defeated
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    dec a
    jp z, column_bottom
    cp 4
    ret z                   ; out of the column
    jp column_upper

column_defeated:
    ld e, hittable_object + obj_param
    ld a, [de]
    cp 3
    jr z, .whole
    call column_timer
    jr nz, .vanish          ; the timer has gone, at its own vanish
    ld a, [hl]
    and a
    jr z, .vanish
    ; Knocked out: the pieces above drop a place.
    ld e, hittable_object + obj_param
    ld a, [de]
    add a, hittable_object + obj_local_31
    ld e, a
.above:
    ld a, [de]
    ld h, a
    call func_0c_6bf5
    inc e
    ld a, e
    cp hittable_object + obj_local_34
    jr nz, .above
    ld h, d
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    ld l, hittable_object + obj_health
    ld [hl], 5
    ld l, hittable_object + obj_sub_id
    ld [hl], 5
    ld b, 2
    call new_linked_secondary
    jr nz, .hide
    ld l, secondary_object + obj_counter2
    ld [hl], $80
    ld a, $73
    call func_0c74
.hide:
    call func_1e39
    jp func_0c_6c3e
.vanish:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    cp 5
    jp z, func_2e28         ; out of the column, no trace
    jp func_27c2            ; unrecorded
.whole:
    call clear_health_related
    ld l, hittable_object + obj_local_33
    ld [hl], 0              ; the column is defeated
    ld l, hittable_object + obj_local_32
    ld a, [hl-]
    ld b, a
    ld h, [hl]
    call clear_health_at
    ld h, b
    call clear_health_at
    jp func_27ce            ; recorded for the room

; The placed record builds the column once four records are free.
column_placed:
    ld b, 4
    call func_20b5
    ret nz
    ld b, $11
    call new_hittable
    ld [hl], 5              ; the timer record
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], h
    ld l, hittable_object + obj_local_30
    ld [hl], h
    call func_21fd
    ld c, h
    ld b, 1
.piece:
    push bc
    ld b, $11
    call new_hittable
    pop bc
    ld [hl], b              ; sub_id and param: the place
    inc l
    ld [hl], b
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], c
    call func_21fd
    ld e, h
    ld h, c
    ld a, hittable_object + obj_local_30
    add a, b
    ld l, a
    ld [hl], e              ; the timer record's list
    ld h, e
    inc b
    ld a, b
    cp 4
    jr nz, .piece
    ld e, hittable_object + obj_enabled
    ld a, [de]
    ld l, e
    ld [hl], a              ; piece 3 keeps the room's number
    jp func_2e28
    .assert $ <= $6B04

    .org $6B05
column_first_frame:
    ld a, b
    cp 3
    ld a, 1
    call nz, func_2772      ; piece 3 keeps animation 0
    ld a, $0F
    call start_behaviour
    ld l, hittable_object + obj_local_3f
    set 5, [hl]
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    cp 5
    jr nz, .piece
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    call func_042f
    ld h, d
    ld l, hittable_object + obj_counter
    ld [hl], a
    ret
    .assert $ <= $6B2E

    .org $6B2E
.piece:
    ld c, a
    ld a, obj_local_30
    call func_211e
    ld e, hittable_object + obj_local_30
    ld b, 4
.copy:
    ld a, [hl+]
    ld [de], a
    inc e
    dec b
    jr nz, .copy
    ld h, d
    ld l, hittable_object + obj_z
    ld a, c
    cp 2
    jr nz, .not2
    ld [hl], $F3
.not2:
    cp 3
    jr nz, .drawn
    ld [hl], $E6
.drawn:
    jp func_1e27            ; draw_flags 0x82

column_bottom:
    ld h, d
    ld l, hittable_object + obj_z
    ld a, [hl]
    and a
    jp z, column_bottom_walk
    ld c, $0E
    call func_1f04
    jp nz, func_1e03        ; still falling
    ld h, d
    ld l, hittable_object + obj_speed_z
    ld [hl+], a
    ld [hl], a
    jp column_bottom_walk
    .assert $ <= $6B69

    .org $6B6A
; Sway of the places 2, 3 and 4 by the timer.
column_sway:
    .db -1, -1, 0, 0, 1, 1, 0, 0
    .db 1, 2, 1, 0, -1, -2, -1, 0
    .db -1, -2, -1, 0, 1, 2, 1, 0
    .assert $ == $6B82

; H = the page of the bottom piece.
func_0c_6b82:
    ld e, hittable_object + obj_local_30
.next:
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    dec a
    ret z
    inc e
    jr .next
    .assert $ == $6B8E

; z to the place's height B: at once upward, falling downward.
func_0c_6b8e:
    ld h, d
    ld l, hittable_object + obj_z
    ld a, [hl]
    cp b
    ret z
    and a
    jr nz, .fall
    ld [hl], b
    ret
.fall:
    ld c, $0E
    call func_1f04          ; A = the new z
    cp b
    ret c
    ld h, d
    ld l, hittable_object + obj_z
    ld [hl], b
    ld l, hittable_object + obj_speed_z
    xor a
    ld [hl+], a
    ld [hl], a
    ret

column_bottom_walk:
    ld a, obj_speed
    call func_211e
    ld a, [hl]
    ld e, hittable_object + obj_speed
    ld [de], a
    ld l, hittable_object + obj_counter
    ld a, [hl]
    and $3F
    call z, angle_random
    call walk_move
    jp func_2297

column_upper:
    ld c, a                 ; the place - 1
    ld hl, column_heights - 1
    rst $10
    ld b, [hl]
    push bc
    call func_0c_6b8e
    pop bc
    ld a, c
    add a, a
    add a, a
    add a, a
    ld c, a
    ld a, obj_counter
    call func_211e
    ld a, [hl]
    and $1C
    rrca
    rrca
    add a, c
    ld hl, column_sway - 8
    rst $10
    ld c, [hl]
    call func_0c_6b82
    ld l, hittable_object + obj_y
    ld a, [hl+]
    ld e, l
    dec e
    ld [de], a
    inc l
    ld a, [hl]
    add a, c
    ld e, l
    ld [de], a
    jp func_2297
    .assert $ <= $6BF5

    .org $6BF5
; The record on page H one place down, unless it is out.
func_0c_6bf5:
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    cp 5
    ret nc
    dec [hl]
    ret
    .assert $ <= $6BFE

    .org $6BFE
; The first record out from list position 2 down comes back in.
func_0c_6bfe:
    ld e, hittable_object + obj_local_32
.find:
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    cp 5
    jr z, .found
    dec e
    bit 4, e                ; past position 0
    jr nz, .find
    ret
.found:
    push de
    ld c, h
    call func_0c_6b82       ; where the column stands now
    ld l, hittable_object + obj_y
    ld a, [hl+]
    inc l
    ld b, [hl]
    ld h, c
    ld l, hittable_object + obj_y
    ld [hl+], a
    inc l
    ld [hl], b
    ld l, hittable_object + obj_z
    ld [hl], 0
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    pop de
    push de
    inc e
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_sub_id
    ld a, [hl]              ; the place of the next one up
    ld h, c
    ld [hl], a
    pop de
    jp column_back_up

; The column's speed into the timer record while its page still holds it, in
; the room func_0c_6bfe leaves.
column_speed_tail:
    call column_timer
    ret nz
    ld l, hittable_object + obj_speed
    ld [hl], b
    ret
    .assert $ <= $6C3E

    .org $6C3E
; The column's speed by the records out of it.
func_0c_6c3e:
    ld e, hittable_object + obj_local_30
    ld c, 0
.count:
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    cp 5
    jr nz, .in
    inc c
.in:
    inc e
    ld a, e
    cp hittable_object + obj_local_34
    jr nz, .count
    ld hl, column_speeds
    ld b, 0
    add hl, bc
    ld b, [hl]
    .assert $ == $6C59
func_0c_6c59:
    jp column_speed_tail
    .assert $ <= $6C5D

    .org $6C5D
column_speeds:
    .db $0A, $0F, $1E, $3C
    .assert $ == $6C61

; The timer record's page test, the places' heights and the places going
; up after a return did not fit their room.
    .org $7FE0
; HL = the timer record's local_33, Z while its page still holds the timer.
; The timer goes at its vanish, the frame after piece 3's defeat, while a
; piece in knock-back still counts the speed; another object can take the
; page then. No record of the id is made after the room's placement, so the
; id tells the timer from what took its page.
column_timer:
    ld a, obj_id
    call func_211e
    ld a, [hl]
    cp $11
    ld l, hittable_object + obj_local_33
    ret

; Heights of the places 2, 3 and 4.
column_heights:
    .db $F3, $E6, $D9

; The places above the record brought back go up one each.
column_back_up:
    inc e
    bit 2, e                ; past position 3
    ret nz
    ld a, [de]
    ld h, a
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    cp 5
    jr z, column_back_up
    inc [hl]
    jr column_back_up
