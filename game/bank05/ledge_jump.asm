; Ledges: the check the walking step runs, the measure of the drop to the
; first landing place, and state 0x12, the jump down; with no landing place
; inside the room the jump ends in the room below.
    .include "shared_names.inc"
    .bank 5

; Walking straight against a blocked side whose two probe tiles are ledges
; with the drop the way walked: a jump, or a short hop off tiles 5 and 6.
    .org $5F89
func_05_5f89:
    ld a, [player_ground_type]
    cp 8
    ret z
    ld a, [player_input_angle]
    ld c, a
    and $E7
    ret nz
    ld a, [first_character_record + obj_angle]
    cp c
    ret nz
    rrca                    ; 4 x the direction
    ld c, a
    rrca
    rrca
    add a, c                ; 5 x the direction
    ld hl, ledge_probe_table
    rst $10
    ld a, [first_character_record + obj_local_33]
    and [hl]
    cp [hl]
    ret nz
    call func_05_5fdb
    ret nc
    call func_05_5fdb
    ret nc
    ld a, $81
    ld [player_airborne], a
    ld bc, $FE40
    call func_2358          ; HL on the record
    ld l, obj_knockback_counter
    ld [hl], 0
    ldh a, [hram_temp + 1]  ; the second probe's tile
    sub 5
    cp 2
    jr nc, .jump
    ld l, obj_speed
    ld [hl], $32
    ret
; The rest of the walking step is dropped.
.jump:
    pop hl
    ld a, $12
    call func_05_5471
    jp func_05_600a
    .assert $ <= $5FDB

; HL before a probe's (dy, dx): carry when the tile there is a ledge whose
; drop is the angle walked. HL is left on dx, the tile in hram_temp + 1.
    .org $5FDB
func_05_5fdb:
    inc hl
    ld b, [hl]
    inc hl
    ld c, [hl]
    push hl
    call func_1423
    ldh [hram_temp + 1], a
    ld hl, ledge_tile_table
    call func_1ddd
    pop hl
    ret nc
    ld c, a
    ld a, [first_character_record + obj_angle]
    cp c
    scf
    ret z
    and a
    ret
    .assert $ == $5FF6

; By direction: the wall mask, then the two probes (dy, dx).
ledge_probe_table:
    .db $C0, $FC, $FD, $FC, $02     ; up
    .db $03, $00, $04, $05, $04     ; right
    .db $30, $08, $FD, $08, $02     ; down
    .db $0C, $00, $FB, $05, $FB     ; left
    .assert $ == $600A

; State 0x12.
func_05_600a:
    ld a, [first_character_record + obj_sub_state]
    rst $00
    .assert $ == $600E
    .dw .take_off           ; the other steps follow the speed table
    .dw ledge_speed_table.flight, ledge_speed_table.at_the_edge, ledge_speed_table.next_room
    .assert $ == $6016
; The farther the landing place, the faster the jump; none in the room: the
; picture stays at the lower edge while the ground position goes there.
.take_off:
    call func_23aa
    ld a, [carry_state]
    ld hl, player_pose_owner_flags
    or [hl]
    ld a, $18
    call z, func_2a51
    ld a, $53
    call func_0c74
    call func_05_60dc
    jr z, .outside
    ld hl, ledge_speed_table - 1
    rst $10
    ld a, [hl]
    ld [first_character_record + obj_speed], a
    ret
.outside:
    ld bc, $FF00
    call func_2358          ; HL on the record
    ld a, [room_edge_limits + 3]
    ld c, a
    ld l, obj_y
    ld a, [hl]
    sub c
    ld [hl], c
    ld l, obj_z
    ld [hl], a
    ld l, obj_draw_flags
    res 6, [hl]
    ld l, obj_sub_state
    ld [hl], 2
    ld l, obj_speed
    ld [hl], 0
    ld l, obj_reaction_flags
    set 0, [hl]             ; the landing place becomes the respawn place
    ld a, 1
    ld [screen_exit_lock], a
    ret
    .assert $ == $6060

; Speed by the number of 8-pixel steps to the landing place, 1-11.
ledge_speed_table:
    .db $14, $19, $23, $2D, $37, $41, $50, $5A, $64, $6E, $78
    .assert $ == $606B

; The flight: no wall test.
.flight:
    call func_1fdb
    ld c, $20
    call func_1f04
    jp nz, func_2a36
    ld hl, first_character_record + obj_reaction_flags
    bit 0, [hl]
    res 0, [hl]
    call nz, func_1108
    call func_05_4961       ; tile action 5 under the feet
    ld a, [map_group]
    and a
    jr nz, .land
    ld bc, $0500
    call func_1423
    cp $20
    jr nz, .land
    call func_2099          ; HL = x
    dec l
    dec l
    ld a, [hl]
    sub 6                   ; on top of the raised block
    ld [hl], a
.land:
    xor a
    ld [player_airborne], a
    ld [ground_effect_state], a
    ld a, $A3
    call func_0c74
    call func_05_5d53
    jp func_05_5ba7
    .assert $ <= $60AE
    .org $60AE
.at_the_edge:
    ld c, $20
    call func_1f04
    jp nz, func_2a36
    ld a, $82
    ld [transition_direction], a
    jp func_23aa
    .assert $ <= $60C1
    .org $60C1
; The rest of the fall, straight down, in the room below.
.next_room:
    ld a, [screen_transition]
    dec a
    ret nz
    call func_05_60dc
    ld hl, first_character_record + obj_y
    ld a, [hl]
    sub b
    ld [hl], b
    ld l, obj_z
    ld [hl], a
    ld l, obj_draw_flags
    set 6, [hl]
    ld l, obj_sub_state
    ld [hl], 1
    ret
    .assert $ <= $60DC

; From the feet in steps of 8 pixels the way of the angle to the first free
; point or landing tile: Z when the point is off the room's tiles, else NZ
; and the step count up to 11. B, C = the last point.
    .org $60DC
func_05_60dc:
    ld bc, $0500
    call func_1423
    ld a, 1
    ldh [hram_temp + 1], a
    ld a, [first_character_record + obj_angle]
    rrca
    rrca
    ld hl, drop_step_table
    rst $10
    ld a, [hl+]
    ldh [hram_temp + 2], a
    ld a, [hl]
    ldh [hram_temp + 3], a
.step:
    ldh a, [hram_temp + 2]
    add a, b
    ld b, a
    ldh a, [hram_temp + 3]
    add a, c
    ld c, a
    call func_14bf
    jr c, .solid
    call func_1435
    and a
    ret z
.count:
    ldh a, [hram_temp + 1]
    cp $0C
    jr c, .counted
    ld a, $0B
.counted:
    and a
    ret
.solid:
    push bc
    ld a, $85               ; does the tile react to the landing?
    call func_2b3d
    pop bc
    jr c, .count
    push bc
    ldh a, [hram_temp + 8]  ; the tile
    ld hl, landable_tile_table
    call func_1de7
    pop bc
    jr c, .count
    ld hl, hram_temp + 1
    inc [hl]
    jr .step
    .assert $ <= $612F

    .org $612F
drop_step_table:
    .db $F8, $00, $00, $08, $08, $00, $00, $F8
    .assert $ == $6137

; Solid tiles that are landing places, by room_type.
landable_tile_table:
    .dw .type_0, .none, .none, .none, .none, .none
.type_0:
    .db $EB, $20
.none:
    .db 0
    .assert $ == $6146
