; Id 0x71: a boss fixed at y 0x58, x 0x78 that stays hidden and out of the
; collision pass, surfaces with the screen shaking, makes one of three
; attacks (summon id-0x51 creatures, sink and drop objects by the
; controlled character, throw objects) and sinks again. Sub_id 0 waits for
; the controlled character and is the fight's boss; any other sub_id starts
; after 60 frames and falls like any enemy. Its defeat takes every id-0x51
; creature of the room with it.
    .include "shared_names.inc"
    .bank $0E

    .org $4834
func_0e_4834:
    jr z, .run
    cp 3
    ret nz                  ; frozen, hit or knocked back: the frame is lost
    ld h, d
    ld l, hittable_object + obj_collision_flags
    ld a, [hl]
    and a
    call nz, func_0e_49eb   ; the first defeat frame only
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    and a
    jp nz, func_27ce
    jp func_0e_450f
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $484F
    .dw func_0e_4869, func_0e_4887, func_0e_4887, func_0e_4887
    .dw func_0e_4887, func_0e_4887, func_0e_4887, func_0e_4887
    .dw func_0e_4888, func_0e_489b, func_0e_48c8, func_0e_48df
    .dw func_0e_4976
    .assert $ == $4869

; Reached from the table, so the speed is the low byte of this address.
func_0e_4869:
    call start_behaviour
    ld l, hittable_object + obj_y
    ld [hl], $58
    ld l, hittable_object + obj_x
    ld [hl], $78
    ld l, hittable_object + obj_sub_id
    ld a, [hl]
    and a
    jr nz, .plain
    ld b, a                 ; no palette
    dec a                   ; no graphics request
    jp func_0e_4565
.plain:
    ld l, hittable_object + obj_state
    ld [hl], 9
    inc l
    inc l
    ld [hl], $3C
    .assert $ == $4887
func_0e_4887:
    ret

; The boss waits for the controlled character to come down to y 0x58.
func_0e_4888:
    ldh a, [player_y_copy]
    cp $58
    ret c
    ld h, d
    ld l, e
    inc [hl]
    ld l, hittable_object + obj_counter
    inc [hl]                ; a fresh record's 0 surfaces next frame
    ld a, $2D
    ld [music_playing], a
    jp func_0c74
    .assert $ == $489B

; Hidden; at the count's end it surfaces and picks its attack.
func_0e_489b:
    call count_down
    ret nz
    ld a, $78
    ld [hl], a
    dec l
    dec l
    inc [hl]
    ld l, hittable_object + obj_collision_flags
    set 7, [hl]
    call func_24a7          ; both shakes for 120 frames
    call func_042f
    and 3
    ld hl, object71_attack_table
    rst $10
    ld a, [hl]
    dec e
    ld [de], a
    ld a, $B8
    call func_0c74
    xor a
    call func_2772
    jp func_1e30
    .assert $ == $48C4
object71_attack_table:
    .db $00, $01, $02, $02
    .assert $ == $48C8

; Surfaced for 120 frames, a rumble every 32.
func_0e_48c8:
    call count_down
    jr z, .attack
    ld a, [hl]
    and $1F
    ld a, $B8
    call z, func_0c74
    jr .tick
.attack:
    dec l
    ld [hl], 0
    dec l
    inc [hl]
.tick:
    jp func_275f
    .assert $ == $48DF

func_0e_48df:
    call func_275f
    ld e, hittable_object + obj_param
    ld a, [de]
    rst $00
    .assert $ == $48E6
    .dw func_0e_48ec, func_0e_4919, func_0e_494c
    .assert $ == $48EC

; The summon attack by its step; no translation enters here.
func_0e_48ec:
    inc e
    inc e
    ld a, [de]
    rst $00
    .assert $ == $48F0
    .dw func_0e_48f6, func_0e_48fd, func_0e_4906
    .assert $ == $48F6
func_0e_48f6:
    ld h, d
    ld l, e
    inc [hl]
    inc l
    ld [hl], $14
    ret
    .assert $ == $48FD
func_0e_48fd:
    call count_down
    ret nz
    ld [hl], $46
    dec l
    inc [hl]
    ret
    .assert $ == $4906
; A creature every 16 frames while fewer than five were ever made.
func_0e_4906:
    call count_down
    jp z, func_0e_49e3
    ld a, [hl]
    and $0F
    ret nz
    ld l, hittable_object + obj_local_30
    ld a, [hl]
    cp 5
    ret nc
    jp func_0e_498c
    .assert $ == $4919

; The drop attack: it sinks, then drops an object every 32 frames.
func_0e_4919:
    inc e
    inc e
    ld a, [de]
    rst $00
    .assert $ == $491D
    .dw func_0e_4923, func_0e_492a, func_0e_493f
    .assert $ == $4923
func_0e_4923:
    ld a, [de]
    inc a
    ld [de], a
    inc a
    jp func_2772
    .assert $ == $492A
; The sinking runs at two ticks a frame.
func_0e_492a:
    ld h, d
    ld l, hittable_object + obj_anim_param
    bit 7, [hl]
    jp z, func_275f
    ld l, hittable_object + obj_sub_state
    inc [hl]
    inc l
    ld [hl], $B4
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    jp func_1e39
    .assert $ == $493F
func_0e_493f:
    call count_down
    jp z, func_0e_49e3
    ld a, [hl]
    and $1F
    ret nz
    jp func_0e_49b2
    .assert $ == $494C

; The throw attack: an object every 16 frames on which the animation
; signals it.
func_0e_494c:
    inc e
    inc e
    ld a, [de]
    rst $00
    .assert $ == $4950
    .dw func_0e_4954, func_0e_495f
    .assert $ == $4954
func_0e_4954:
    ld h, d
    ld l, e
    inc [hl]
    inc l
    ld [hl], $F0
    ld a, 1
    jp func_2772
    .assert $ == $495F
func_0e_495f:
    call count_down
    jp z, func_0e_49e3
    ld a, [hl]
    and $0F
    ret nz
    ld l, hittable_object + obj_anim_param
    ld a, [hl]
    dec a
    ret nz
    ld a, $51
    call func_0c74
    jp func_0e_49d9
    .assert $ == $4976

; Sinking until the animation's end marker; then hidden for 120 frames.
func_0e_4976:
    ld h, d
    ld l, hittable_object + obj_anim_param
    bit 7, [hl]
    jp z, func_275f
    ld a, 9
    ld [de], a
    ld l, hittable_object + obj_counter
    ld [hl], $78
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    jp func_1e39
    .assert $ == $498C

; A creature (counted as an enemy) on a random cell of a 8 x 8 grid.
func_0e_498c:
    ld b, $51
    call new_enemy
    ret nz
    ld l, hittable_object + obj_related_object
    ld [hl], hittable_object
    inc l
    ld [hl], d
    call func_041a
    ld b, a
    and $70
    add a, $20
    ld l, hittable_object + obj_y
    ld [hl], a
    ld a, b
    and 7
    swap a
    add a, $40
    ld l, hittable_object + obj_x
    ld [hl], a
    ld h, d
    ld l, hittable_object + obj_local_30
    inc [hl]
    ret
    .assert $ == $49B2

; An object at the centre of a cell within 16 pixels of the controlled
; character; the sums wrap in 8 bits.
func_0e_49b2:
    ld b, $2E
    call new_linked_secondary
    ret nz
    push hl
    ld bc, $1F1F
    call random_masked
    pop hl
    ldh a, [player_y_copy]
    add a, b
    sub $10
    and $F0
    add a, 8
    ld l, secondary_object + obj_y
    ld [hl], a
    ldh a, [player_x_copy]
    add a, c
    sub $10
    and $F0
    add a, 8
    ld l, secondary_object + obj_x
    ld [hl], a
    ret
    .assert $ == $49D9

func_0e_49d9:
    ld b, $11
    call new_linked_secondary
    ret nz
    ld l, secondary_object + obj_sub_id
    inc [hl]
    ret
    .assert $ == $49E3

; The attack is over: sink.
func_0e_49e3:
    call step_state
    ld a, 2
    jp func_2772
    .assert $ == $49EB

; Every id-0x51 creature of the room, ours or not, falls at its next run.
func_0e_49eb:
    ld h, $D0
.page:
    ld l, hittable_object + obj_id
    ld a, [hl]
    cp $51
    call z, clear_health_at
    inc h
    ld a, h
    cp $E0
    jr nz, .page
    ret
    .assert $ <= $49FD
