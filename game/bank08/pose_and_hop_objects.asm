; Script objects with a pose of their own: id 0x28, whose first variant
; paces between two x limits; id 0x2A, standing variants that hop while
; their script asks and a follower that hops after its creator, with the
; hop routines other handlers share; id 0x2B, a script and a first
; animation per variant; and id 0x2E, present at its progress tier, which
; throws secondary objects on its animation's cues.
    .include "shared_names.inc"
    .bank $08

    .org $5BEB
func_08_5beb:
    call variant_below_10_state_below_2
    rst $00
    .dw func_08_5bf3, func_08_5c42
    .assert $ == $5BF3

func_08_5bf3:
    call func_15e9
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, object28_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $5C0A
    .dw func_08_5c1e, func_08_5c32, func_08_5c32, func_08_5c32, func_08_5c32
    .dw func_08_5c3a, func_08_5c32, func_08_5c32, func_08_5c32, func_08_5c32
    .assert $ == $5C1E

; The walker: left at one pixel per frame, walking animation 4.
func_08_5c1e:
    ld e, scripted_object + obj_speed
    ld a, $28
    ld [de], a
    ld e, scripted_object + obj_angle
    ld a, $18
    ld [de], a
    ld e, scripted_object + obj_local_3a
    ld a, 4
    ld [de], a
    call func_25cb
    jr func_08_5c66
    .assert $ == $5C32

func_08_5c32:
    ld a, 3
    call func_25cb
    jr func_08_5c66
    .assert $ <= $5C3A

    .org $5C3A
func_08_5c3a:
    ld a, 2
    call func_25cb
    jr func_08_5c66
    .assert $ <= $5C42

    .org $5C42
func_08_5c42:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .dw func_08_5c5a, func_08_5c5d, func_08_5c5d, func_08_5c5d, func_08_5c5d
    .dw func_08_5c5d, func_08_5c5d, func_08_5c5d, func_08_5c5d, func_08_5c5d
    .assert $ == $5C5A

func_08_5c5a:
    call func_08_5c6c
    .assert $ == $5C5D
func_08_5c5d:
    call func_250c
    jr func_08_5c63
    .assert $ <= $5C63
    .org $5C63
func_08_5c63:
    call func_25b8
    .assert $ == $5C66
func_08_5c66:
    call func_261d
    jp func_229b
    .assert $ == $5C6C

; One step of the walk; outside x 0x28-0x57 it turns with the mirrored
; animation.
func_08_5c6c:
    call func_1fdb
    ld e, scripted_object + obj_x
    ld a, [de]
    sub $28
    cp $30
    ret c
    ld h, d
    ld l, scripted_object + obj_angle
    ld a, [hl]
    xor $10
    ld [hl], a
    ld l, scripted_object + obj_local_3a
    ld a, [hl]
    xor 1
    ld [hl], a
    jp func_25cb
    .assert $ == $5C87

object28_scripts:
    .dw $537E, $5393, $5393, $5393, $5393, $53A2, $5393, $5393, $5393, $5393
    .assert $ == $5C9B

; Id 0x2A.
func_08_5c9b:
    call func_23b9
    jr nz, func_08_5d02
    .assert $ == $5CA0

; The first frame: the follower starts hidden with its count of 180; a
; standing variant takes its script, a random side, its turn timer and its
; stored text number (0x32, sub_id).
func_08_5ca0:
    inc a
    ld [de], a
    call func_15e9
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp $0A
    jr nz, .standing
    call func_26ac
    ld e, scripted_object + obj_counter
    ld a, 180
    ld [de], a
    ld e, scripted_object + obj_speed
    ld a, $19
    ld [de], a
    call func_08_5dfe
    call func_1e27
    jp func_1e39
; Variant 0x0B only between flags 0x22 (set) and 0x23 (clear).
.standing:
    cp $0B
    ld hl, $53B8
    jr nz, .script
    ld a, $22
    call func_30c7
    jp z, func_3ad9
    ld a, $23
    call func_30c7
    jp nz, func_3ad9
    ld hl, $53D6
.script:
    call func_24fe
    call func_042f
    and 1
    ld e, scripted_object + obj_direction
    ld [de], a
    call func_25cb
    call func_26ac
    ld e, scripted_object + obj_local_36
    ld a, 30
    ld [de], a
    call func_08_5dfe
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld e, scripted_object + obj_local_32
    ld [de], a
    inc e
    ld a, $32
    ld [de], a
    jp func_1e27
    .assert $ == $5D02

func_08_5d02:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp $0A
    jr z, func_08_5d5c
    call func_250c
    call sub_state_below_2
    rst $00
    .assert $ == $5D10
    .dw func_08_5d14, func_08_5d41
    .assert $ == $5D14

; Standing: a hop when the script asks; every 30 frames one chance in
; eight to turn.
func_08_5d14:
    ld e, scripted_object + obj_local_37
    ld a, [de]
    and a
    jr z, .still
    call func_23a0
    ld e, scripted_object + obj_direction
    ld a, [de]
    add a, 2
    jp func_25cb
.still:
    call func_08_5df2
    jp nz, func_2686
    ld [hl], 30
    call func_041a
    and 7
    jp nz, func_2686
    ld e, scripted_object + obj_direction
    ld a, [de]
    xor 1
    ld [de], a
.animation:
    jp func_25cb
    .assert $ <= $5D41

; Hopping while local_37 holds; the stop writes through HL as the tick
; left it, the record's page unless the tick loaded a new entry.
    .org $5D41
func_08_5d41:
    call func_25b8
    ld e, scripted_object + obj_local_37
    ld a, [de]
    and a
    jp nz, func_08_5df7
    .assert $ == $5D4B
    ld l, scripted_object + obj_local_36
    ld [hl], $3C
    xor a
    ld l, scripted_object + obj_sub_state
    ld [hl], a
    ld l, scripted_object + obj_z_fraction
    ld [hl+], a
    ld [hl], a
    ld l, scripted_object + obj_direction
    ld a, [hl]
    jr func_08_5d14.animation
    .assert $ == $5D5C

; The follower.
func_08_5d5c:
    call sub_state_below_5
    rst $00
    .dw func_08_5d6a, func_08_5d7c, func_08_5da1, func_08_5db3, func_08_5dce
    .assert $ == $5D6A

; Hidden, its count stands while input plays back.
func_08_5d6a:
    ld a, [input_playback_mode]
    and a
    ret nz
    call func_2387
    ret nz
    call func_23a0
    call func_08_5e04
    jp func_1e42
    .assert $ == $5D7C

; Hops toward its creator until within 0x10 above it.
func_08_5d7c:
    call func_2686
    call func_08_5df7
    ld a, [frame_tick]
    and 7
    call z, func_08_5e04
    ld c, $10
    call func_08_5e22
    jp nc, func_1fdb
    call func_23a0
    inc l
    ld [hl], 20
    ld l, scripted_object + obj_z
    ld [hl], 0
    jp func_08_5dfe
    .assert $ <= $5DA1

    .org $5DA1
func_08_5da1:
    call func_2686
    call func_2387
    ret nz
    call func_23a0
    ld e, scripted_object + obj_local_38
    ld a, [de]
    add a, 2
    jp func_25cb
    .assert $ == $5DB3

; Hops on the spot until the creator is 0x18 or more below.
func_08_5db3:
    call func_2686
    call func_08_5de5
    ld e, scripted_object + obj_z
    ld a, [de]
    and a
    ret nz
    ld c, $18
    call func_08_5e22
    ret c
    call func_23a0
    call func_08_5dfe
    jp func_08_5e04
    .assert $ <= $5DCE

; Leaves after it, two height steps a frame, gone off the screen.
    .org $5DCE
func_08_5dce:
    call func_2686
    call func_08_5df7
    ld a, [frame_tick]
    and 7
    call z, func_08_5e04
    call func_1fdb
    call func_2142
    jp nc, func_3ad9
    .assert $ == $5DE5
; A hop step with gravity 0x10, launching at 0xFEC0.
func_08_5de5:
    ld bc, $0010
    call func_1f04
    ret nz
    ld bc, $FEC0
    jp func_2358
    .assert $ == $5DF2

func_08_5df2:
    ld h, d
    ld l, scripted_object + obj_local_36
    dec [hl]
    ret
    .assert $ == $5DF7

; A hop step with gravity 0x20, launching at 0xFF40.
func_08_5df7:
    ld bc, $0020
    call func_1f04
    ret nz
    .assert $ == $5DFE
func_08_5dfe:
    ld bc, $FF40
    jp func_2358
    .assert $ == $5E04

; Aim at the related record; facing 1 (the right half) below angle 0x10.
func_08_5e04:
    ld a, obj_y
    call func_211e
    ld b, [hl]
    inc l
    inc l
    ld c, [hl]
    call func_1e62
    ld e, scripted_object + obj_angle
    ld [de], a
    cp $10
    sbc a, a
    and 1
    ld h, d
    ld l, scripted_object + obj_local_38
    cp [hl]
    ret z
    ld [hl], a
    jp func_25cb
    .assert $ <= $5E22

; A = the related record's y - the record's y; carry below C.
    .org $5E22
func_08_5e22:
    ld a, obj_y
    call func_211e
    ld e, scripted_object + obj_y
    ld a, [de]
    ld b, a
    ld a, [hl]
    sub b
    cp c
    ret
    .assert $ == $5E2F

; Id 0x2B.
func_08_5e2f:
    call variant_below_10_state_below_2
    rst $00
    .dw func_08_5e37, func_08_5e77
    .assert $ == $5E37

func_08_5e37:
    call func_15e9
    ld a, $44
    call func_24f5
    call func_239b
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, object2b_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    rst $00
    .assert $ == $5E53
    .dw func_08_5e67, func_08_5e67, func_08_5e6f, func_08_5e67, func_08_5e6f
    .dw func_08_5e6f, func_08_5e6f, func_08_5e6f, func_08_5e6f, func_08_5e6f
    .assert $ == $5E67

func_08_5e67:
    xor a
    call func_25cb
    jr func_08_5e80
    .assert $ <= $5E6F

    .org $5E6F
func_08_5e6f:
    ld a, 4
    call func_25cb
    jr func_08_5e80
    .assert $ <= $5E77

    .org $5E77
func_08_5e77:
    call func_250c
    jr func_08_5e7d
    .assert $ <= $5E7D
    .org $5E7D
func_08_5e7d:
    call func_25b8
    .assert $ == $5E80
func_08_5e80:
    call func_261d
    jp func_229b
    .assert $ == $5E86

object2b_scripts:
    .dw $53EA, $5426, $54D2, $54DE, $550E, $5510, $5512, $55B1, $55C3, $55D5
    .assert $ == $5E9A

; Id 0x2E.
func_08_5e9a:
    ld e, scripted_object + obj_state
    ld a, [de]
    rst $00
    .dw func_08_5ea2, func_08_5ee2
    .assert $ == $5EA2

; Only the variant of the progress tier stays; outside room 0x6D it faces
; side 1; its companion 0x8E beside it.
func_08_5ea2:
    call func_239b
    call func_08_5874
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    cp b
    jp nz, func_3ad9
    call func_15e9
    ld a, [room_index]
    cp $6D
    jr z, .script
    ld e, scripted_object + obj_direction
    ld a, 1
    ld [de], a
    call func_25cb
.script:
    ld e, scripted_object + obj_sub_id
    ld a, [de]
    ld hl, object2e_scripts
    rst $18
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    call func_24fe
    call func_3ac6
    jr nz, func_08_5ef1
    ld [hl], $8E
    ld l, scripted_object + obj_related_object + 1
    ld [hl], d
    ld l, scripted_object + obj_angle
    call func_08_5f4e
    jr func_08_5ef1
    .assert $ <= $5EE2

    .org $5EE2
func_08_5ee2:
    call func_250c
    call param_below_4
    rst $00
    .assert $ == $5EE9
    .dw func_08_5ef1, func_08_5f00, func_08_5f16, func_08_5f16
    .assert $ == $5EF1

; Mode 0: a new param at the end of the cycle.
func_08_5ef1:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    inc a
    jr nz, func_08_5efa.contact
    .assert $ == $5EFA
func_08_5efa:
    call func_08_5f70
.contact:
    jp func_2689
    .assert $ == $5F00

; Mode 1: on any cue, 1-3 objects of sub_id 0.
func_08_5f00:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    and a
    jr z, func_08_5efa.contact
    call func_08_5f65
    call func_042f
    and 3
    jr nz, .count
    inc a
.count:
    jr func_08_5f16.throw_0
    .assert $ == $5F16

; Modes 2 and 3: on cue 2, one object of sub_id 1, then 0-2 of sub_id 0.
func_08_5f16:
    call func_25b8
    ld e, scripted_object + obj_anim_param
    ld a, [de]
    cp 2
    jp nz, func_2689
    call func_08_5f65
    ld bc, $0101
    call .throw
    call func_042f
    and 3
    cp 2
    ret c
    dec a
.throw_0:
    ld b, a
    ld c, 0
; B objects 0x32 of sub_id C; the frame ends at the first one not made.
.throw:
    call func_3ea7
    ret nz
    ld [hl], $32
    inc l
    ld [hl], c
    ld l, secondary_object + obj_angle
    call func_08_5f4e
    dec b
    jr nz, .throw
    ret
    .assert $ <= $5F4E

; The new record at HL (its angle field) goes up and to the maker's side.
    .org $5F4E
func_08_5f4e:
    push bc
    ld e, scripted_object + obj_direction
    ld a, [de]
    rra
    ld bc, $02F8
    ld a, $1C
    jr nc, .side
    ld c, $0A
    ld a, $06
.side:
    ld [hl], a
    call func_2215
    pop bc
    ret
    .assert $ <= $5F65

; The restart after a throw: two draws of param, the second stays.
    .org $5F65
func_08_5f65:
    ld e, scripted_object + obj_direction
    ld a, [de]
    and 1
    call func_25cb
    call func_08_5efa
    .assert $ == $5F70
func_08_5f70:
    ld e, scripted_object + obj_local_36
    ld a, 1
    ld [de], a
    call func_042f
    and 3
    ld e, scripted_object + obj_param
    ld [de], a
    ret
    .assert $ == $5F7E

; The scripts by sub_id. The listing holds the first five bytes: the
; rest of the table is the first bytes of the code that follows.
object2e_scripts:
    .dw $55E7, $55EA
    .db $EA
    .assert $ == $5F83
