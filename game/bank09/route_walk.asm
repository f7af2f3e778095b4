; Id 0x6C: a walk along five rooms behind a leader. The controller (sub_id
; 0) survives room changes and makes the leader anew in each room of the
; route; any wrong room change ends the walk. The two record makers that id
; 0x6D shares are here too.
    .include "shared_names.inc"
    .bank $09

    .org $6785
func_09_6785:
    call sub_id_in_2
    rst $00
    .assert $ == $6789
    .dw func_09_6797, func_09_6871
    .assert $ == $678D

    .org $6797
func_09_6797:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $679B
    .dw .start, route6c_follow
    .assert $ == $679F
; Only with bit 0 of item 0x40's bits, and not once the route is done.
.start:
    call func_23a0
    ld a, $40
    call func_1717
    jr nc, route6c_end.gone
    rrca
    jr nc, route6c_end.gone
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    call func_26ac
    call func_1e4b
    ld a, 1
    ld [freeze_flags], a
    ld [cutscene_active], a
    ld a, [room_index]
    ld e, scripted_object + obj_local_39
    ld [de], a
    xor a
    ld [music_playing], a
    ld a, $0B
    call func_0c74
    .assert $ == $67D1

; The leader of this step where the step's room has it start; the last
; step's leader walks on alone.
    .org $67D1
func_09_67d1:
    ld hl, second_character_state
    ld [hl], $80
    ld l, low(screen_exit_lock)
    ld [hl], 1
    ld bc, $016C
    call route6c_leader
    jr nz, .none
.last:
    ld a, [de]
    cp 4
    ret nz
    jr route6c_end.clear
; No record for the leader: the walk cannot go on. It ends as a wrong room
; change ends it, and the player, held since its start, goes free.
.none:
    xor a
    ld [freeze_flags], a
    ld [cutscene_active], a
    jr route6c_end.music
    .assert $ == $67F1

route6c_position_table:
    .db $28, $50, $58, $68, $58, $58, $58, $58, $58, $58
    .assert $ == $67FB

; Back in the first room nothing is undone: its placement makes a new
; controller.
route6c_end:
    ld a, [room_index]
    cp $CB
    jp z, func_3ad9
.music:
    ld a, [room_music]
    ld [music_playing], a
    call func_0c74
.clear:
    xor a
    ld [second_character_state], a
    ld [screen_exit_lock], a
.gone:
    jp func_3ad9
    .assert $ <= $6816

route6c_follow:
    ld e, scripted_object + obj_local_38
    ld a, [de]
    rst $00
    .assert $ == $681A
    .dw .wait, .along
    .assert $ == $681E
; In the first room until the step-0 script lets the player follow.
.wait:
    ld a, [room_index]
    cp $CB
    jr nz, route6c_end
    ld a, [unique_object_page]
    cp 2
    ret nz
    ld h, d
    ld l, scripted_object + obj_local_38
    ld [hl], 1
    ret
    .assert $ == $6831
; A room change counts only after the leader released the room, and only
; into the route's next room.
.along:
    ld a, [room_vars]
    and a
    jr z, .room
    ld e, scripted_object + obj_local_3a
    ld a, 1
    ld [de], a
    xor a
    ld [screen_exit_lock], a
.room:
    ld a, [room_index]
    ld h, d
    ld l, scripted_object + obj_local_39
    cp [hl]
    ret z
    ld [hl], a
    cp $CB
    jr z, route6c_end
    ld e, scripted_object + obj_local_3a
    ld a, [de]
    and a
    jr z, route6c_end
    xor a
    ld [de], a
    ld e, scripted_object + obj_counter
    ld a, [de]
    inc a
    ld [de], a
    ld bc, route6c_room_table
    call func_006d
    ld a, [bc]
    ld hl, room_index
    cp [hl]
    jp nz, route6c_end
    jp func_09_67d1
    .assert $ <= $686C

    .org $686C
route6c_room_table:
    .db $CB, $BB, $AB, $9B, $9A
    .assert $ == $6871

; The leader: its script by the route step; the scripts pick the sub_state
; that moves it.
func_09_6871:
    ld e, scripted_object + obj_sub_state
    ld a, [de]
    rst $00
    .assert $ == $6875
    .dw .start, .walk, route6c_hop, route6c_landed
    .dw route6c_watch, route6c_away
    .assert $ == $6881
.start:
    call func_23a0
    call func_15e9
    ld e, scripted_object + obj_param
    ld a, [de]
    ld hl, route6c_script_table
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld e, scripted_object + obj_knockback_counter
    ld a, 8
    ld [de], a
    call func_1e03
    .assert $ == $689C
.walk:
    call func_250c
    jp c, func_3ad9
    .assert $ == $68A2
; Z on the ground.
func_09_68a2:
    ld c, $20
    jp func_1f04
    .assert $ == $68A7

; Hops again on every landing.
route6c_hop:
    call func_250c
    jp c, func_3ad9
    call func_09_68a2
    ret nz
    ld bc, $FE40
    call func_2358
    ret
    .assert $ <= $68B9

; The script goes on only on the ground.
    .org $68B9
route6c_landed:
    call func_25b8
    call func_09_68a2
    ret nz
    call func_250c
    jp c, func_3ad9
    ret
    .assert $ == $68C7

; Spotted: the script of a spotted leader from its start, every frame the
; probe's mark still holds.
route6c_watch:
    ld e, scripted_object + obj_local_3b
    ld a, [de]
    cp $FF
    jp nz, route6c_landed
    ld hl, $6771
    call func_24fe
    jp func_250c
    .assert $ == $68D8

; Walks down and out, around what stands below: sideways while the cell
; below is blocked, turning where the side is blocked too.
route6c_away:
    call func_25b8
    call func_09_68a2
    ret nz
    ld a, 9
    call func_2066
    ld l, a
    ldh [hram_temp + 1], a
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    jr z, .down
    inc a
    jr z, .down
    ld e, scripted_object + obj_knockback_counter
    call func_26a3
    cp 1
    ldh a, [hram_temp + 1]
    jr nz, .left
    inc a
    jr .side
.left:
    dec a
.side:
    ld l, a
    ld h, high(room_collision_map)
    ld a, [hl]
    and a
    ld a, [de]
    jr z, .step
    cp 8
    ld a, $18
    jr z, .turned
    ld a, 8
.turned:
    ld [de], a
    jr .step
.down:
    ld a, $10
.step:
    ld e, scripted_object + obj_angle
    ld [de], a
    call func_1fdb
    ld e, scripted_object + obj_y
    ld a, [de]
    cp $90
    ret c
    xor a
    ld [freeze_flags], a
    ld [screen_exit_lock], a
    jp func_3ad9
    .assert $ <= $692A

    .org $6931
route6c_script_table:
    .dw $6717, $672D, $6741, $6755, $676D, $6771
    .assert $ == $693D

; A record of id C and sub_id B that carries this record's step in its
; param; Z when made, A = the step, H = its page; E = the step's field
; either way. (Its tail is in the free room.)
    .org $699C
func_09_699c:
    ld e, scripted_object + obj_counter
    call func_3ac6
    ret nz
    ld [hl], c
    inc hl
    ld [hl], b
    inc hl
    ld a, [de]
    ld [hl], a
    jp route_record_kept
    .assert $ <= $69AC

; Record H at the (y, x) pair at BC.
    .org $69AC
func_09_69ac:
    ld l, scripted_object + obj_y
    ld a, [bc]
    ld [hl+], a
    inc l
    inc bc
    ld a, [bc]
    ld [hl], a
    ret
    .assert $ <= $69B5

; The tail of the record maker (free room): the record keeps running in the
; restricted loop.
    .org $7FA0
route_record_kept:
    ld l, scripted_object + obj_enabled
    set 7, [hl]
    ret
    .assert $ <= $7FA8

    .org $5243
; The leader of the step (BC = its sub_id and id), placed where the step's
; room has it start: Z when it was made, and at the last step, which ends
; the walk either way; NZ for a step that cannot go on without it. In free
; room: the step's room is full.
route6c_leader:
    call func_09_699c
    jr nz, .none
    ld bc, route6c_position_table
    call func_007e
    call func_09_69ac
    xor a
    ret
.none:
    ld a, [de]
    cp 4
    ret
    .assert $ <= $5258
