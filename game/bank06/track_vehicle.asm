; The second character's record as a vehicle on a way of track tiles: it
; carries the controlled character at a fixed speed, turns at each cell
; centre by the track under it, and at the way's end throws the character
; off into a jump and vanishes.
    .include "shared_names.inc"
    .bank 6

    .org $5586
; The item start table's last row (id 0x1F), under this group's first bytes.
func_06_5586:
    .db $80, $00
    .assert $ == $5588
; The handler of character id 0x0A, far called with D = its page.
.handler:
    call func_06_5727
    ld e, player_object + obj_state
    ld a, [de]
    rst $00
    .dw func_06_5593, func_06_55bf
    .assert $ == $5593

; State 0: the vehicle takes control and the camera.
func_06_5593:
    ld e, $05
    ld hl, $41B5            ; 05:41B5, the record's graphics bytes
    call func_008a
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 1
    ld l, player_object + obj_speed
    ld [hl], $28
    ld l, player_object + obj_direction
    ld a, [hl]
    call func_2a51          ; the animation of its direction
    ld a, d
    ld [controlled_object_page], a
    call func_12ae
    call func_2bb9
    call func_29cc          ; A = 0
    ld hl, first_character_record + obj_z_fraction
    ld [hl+], a
    ld [hl], a
    jp func_1e03
    .assert $ <= $55BF

    .org $55BF
; State 1: still while a fade, a text box, a transition or a freeze holds;
; else on, turning at cell centres, with the rolling sound every 27 frames.
func_06_55bf:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_1832
    ld a, [screen_transition]
    and $0E
    ret nz
    ld a, [freeze_flags]
    and $81
    ret nz
    ld hl, first_character_record + obj_collision_flags
    res 7, [hl]
    ld l, player_object + obj_knockback_counter
    ld [hl], a              ; 0
    ld h, d
    ld l, player_object + obj_y
    ld b, [hl]
    ld l, player_object + obj_x
    ld c, [hl]
    ld a, b
    xor c
    and $0F
    jr nz, .roll            ; not both alike
    ld a, b
    and $0F
    cp 8
    jr nz, .roll
    call func_06_5656
    jr c, .exit
    ld h, d
    ld l, player_object + obj_direction
    ld a, [hl+]
    ld b, a
    add a
    add a
    add a
    cp [hl]
    jr z, .roll
    ld [hl], a              ; angle
    ld a, b
    call func_2a51
.roll:
    ld h, d
    ld l, player_object + obj_local_35
    dec [hl]
    bit 7, [hl]
    jr z, .move
    ld [hl], $1A
    ld a, $80
    call func_0c74
.move:
    call func_1fdb
    jp func_2a36
    .assert $ <= $5619

    .org $5619
; The way ends ahead: the character is thrown forward, control goes back
; to it and the vehicle is gone.
.exit:
    ld h, d
    ld l, player_object + obj_state
    ld [hl], 2
    call func_2bb9
    ld a, $81
    ld [player_airborne], a
    ld h, d
    ld l, player_object + obj_angle
    ld a, [hl]
    ld hl, first_character_record + obj_angle
    ld [hl+], a
    inc l
    ld a, [hl]
    add 6
    ld [hl], a              ; y
    ld l, player_object + obj_z
    ld [hl], $FA
    inc l
    ld [hl], $14            ; speed
    ld l, player_object + obj_speed_z
    ld [hl], $40
    inc l
    ld [hl], $FE            ; rising
    ld l, player_object + obj_draw_flags
    set 6, [hl]
    ld a, high(first_character_record)
    ld [controlled_object_page], a
    call func_12ae
    ld b, $16
    call func_24af
    jp func_219e
    .assert $ <= $5656

    .org $5656
; B, C = the vehicle at a cell centre: carry at the way's end; else the
; direction as the track turns it (or kept, when the next cell is blocked).
func_06_5656:
    call func_1435
    ld e, a                 ; the tile here
    ld c, l                 ; its cell
    ld h, d
    ld l, player_object + obj_direction
    ld a, [hl]
    swap a
    ld hl, track_way_table
    rst $10
    ld b, 3
.row:
    ld a, [hl+]
    cp e
    jr z, .found
    ld a, 4
    rst $10
    dec b
    jr nz, .row
    jr .none                ; C = this cell
.found:
    ld a, [hl+]
    add c
    ldh [hram_temp + 1], a  ; the next cell
    ld c, a
    ld b, high(room_collision_map)
    ld a, [bc]
    cp $FF
    ret z                   ; carry clear: decided at the next centre
    ld b, high(room_tile_map)
    ld a, [bc]
    cp $5F
    scf
    ret z                   ; the terminal
    ld c, a
    ld b, 3
.accept:
    cp [hl]
    inc hl
    jr z, .turn
    dec b
    jr nz, .accept
.none:
    ld a, 6                 ; C = the next tile
    jr .case
.turn:
    ld a, e
    sub $59
    cp 6
    jr nc, .none
.case:
    ld e, player_object + obj_direction
    rst $00
    .assert $ == $569D
    .dw .bend_1, .bend_1, .bend_3, .bend_3, .across, .along, .special
    .assert $ == $56AB
.bend_1:
    ld a, [de]
    xor 1
    jr .store
    .assert $ == $56B0
.bend_3:
    .inside $56B2
    ld a, [de]
    xor 3
    jr .store
    .assert $ == $56B5
.across:
    .inside $56B7
    ld a, [de]
    and 2
    inc a
    jr .store
.along:
    ld a, [de]
    .assert $ == $56BC
.along_mask:
    and 2
.along_end:
    jr .store
; No way on: a special tile makes its record, else back the way it came.
.special:
    .inside $56C1
    call func_06_570d
    ccf
    ret nc                  ; made: kept, and not the way's end
    ld a, [de]
    xor 2
.store:
    ld [de], a
    ret
    .assert $ <= $56CD

    .org $56CD
; By direction, three rows [tile][cell step][the next tiles that go on]
; and a 0.
track_way_table:
    .db $5E, $F0, $5E, $59, $5C
    .db $59, $01, $5D, $5A, $5C
    .db $5C, $FF, $5D, $5B, $59, $00
    .db $5D, $01, $5D, $5A, $5C
    .db $5A, $F0, $5E, $59, $5C
    .db $5C, $10, $5E, $5B, $5A, $00
    .db $5E, $10, $5E, $5A, $5B
    .db $5A, $FF, $5D, $5B, $59
    .db $5B, $01, $5D, $5A, $5C, $00
    .db $5D, $FF, $5D, $5B, $59
    .db $5B, $F0, $5E, $5C, $59
    .db $59, $10, $5E, $5A, $5B, $00
    .assert $ == $570D

; C = a special tile 0x7C-0x7F: a class-0x40 record id 0x1E at the next
; cell, its angle by the tile: carry. Else, or with none free, carry clear.
func_06_570d:
    ld a, c
    sub $7C
    cp 4
    ret nc
    add $0C
    add a
    ld b, a
    call func_3ac6
    ret nz
    ld [hl], $1E            ; id
    ld l, scripted_object + obj_angle
    ld [hl], b
    ld l, scripted_object + obj_y
    ldh a, [hram_temp + 1]
    ld [hl], a
    scf
    ret
    .assert $ == $5727

; The attendant record (id 0x1D on a free page of D7-DB), once.
func_06_5727:
    ld e, player_object + obj_local_36
    ld a, [de]
    and a
    ret nz
    call func_2c40
    ret nz
    inc [hl]                ; enabled
    inc l
    ld [hl], $1D
    ld a, 1
    ld [de], a
    ret
    .assert $ <= $5739
