; Id 0x58, a cover drawn like one of the room's metatiles, riding on the
; hittable record at related_object (its carrier), raised by the carrier's
; param. While that param has bit 7 the character can lift it; lifting it
; shows and unlinks the carrier. It breaks into a scripted effect when it
; lands after a throw, when it is let go or when it is defeated; when the
; carrier's slot holds another id, it goes without one.
    .include "shared_names.inc"
    .bank $0D

    .org $6777
func_0d_6777:
    jr z, .run
    cp 3
    jp z, func_0d_6817
    ret c                   ; status 1 or 2
.run:
    ld e, hittable_object + obj_state
    ld a, [de]
    rst $00
    .assert $ == $6783
    .dw func_0d_6795, func_0d_67fd, func_0d_67b7, func_0d_67e3
    .dw func_0d_67fd, func_0d_67fd, func_0d_67fd, func_0d_67fd
    .dw func_0d_67fe
    .assert $ == $6795

func_0d_6795:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld hl, cover_look_table
    rst $18
    ld a, [hl+]
    ld e, hittable_object + obj_collision_reaction_row
    ld [de], a
    ld a, [hl]
    call func_22f6
    call func_0d_6854
    call start_behaviour
    jp func_0d_67fe.follow
    .assert $ <= $67AF

    .org $67AF
; [collision reaction row][metatile] by sub_id.
cover_look_table:
    .db $3E, $C4, $3E, $20, $4F, $10, $4F, $C0
    .assert $ == $67B7

; Lifted: sub_state 0 from the pick-up, 2 (thrown) and 3 (let go) from
; the carrying code.
func_0d_67b7:
    inc e                   ; sub_state
    ld a, [de]
    rst $00
    .assert $ == $67BA
    .dw func_0d_67c2, func_0d_67d3, func_0d_67d4, func_0d_67de
    .assert $ == $67C2

func_0d_67c2:
    ld h, d
    ld l, e
    inc [hl]                ; sub_state 1
    ld l, hittable_object + obj_collision_flags
    res 7, [hl]
    xor a
    ld [carried_object], a
    call func_0d_682c
    jp func_1e1e
    .assert $ == $67D3

func_0d_67d3:
    ret

; Moved by the thrower; it breaks once it is down.
func_0d_67d4:
    ld h, d
    ld l, hittable_object + obj_enabled
    res 1, [hl]
    ld l, hittable_object + obj_z
    bit 7, [hl]
    ret nz
    .assert $ == $67DE
func_0d_67de:
    call func_2297
    jr cover_break
    .assert $ == $67E3

; Imposed from outside: the carrier shown, then a fall from sub_state 3.
func_0d_67e3:
    inc e                   ; sub_state
    ld a, [de]
    rst $00
    .assert $ == $67E6
    .dw func_0d_67ee, func_0d_67f4, func_0d_67f4, func_0d_67f5
    .assert $ == $67EE

func_0d_67ee:
    call func_0d_682c
    jp step_sub_state
    .assert $ == $67F4

func_0d_67f4:
    ret

func_0d_67f5:
    ld c, $20
    call func_1f04
    ret nz
    jr cover_break
    .assert $ == $67FD

func_0d_67fd:
    ret

; The carrier's slot holding another id means the carrier is gone.
func_0d_67fe:
    ld a, obj_id
    call func_211e
    ld e, hittable_object + obj_local_30
    ld a, [de]
    cp [hl]
    jp nz, func_2e28
    inc l
    inc l
    bit 7, [hl]             ; the carrier's param: liftable
    call nz, func_2b75
.follow:
    call func_0d_6839
    jp func_2297
    .assert $ == $6817

func_0d_6817:
    call func_0d_682c
    .assert $ == $681A
cover_break:
    ld e, hittable_object + obj_sub_id
    ld a, [de]
    ld hl, cover_break_effect_table
    rst $10
    ld b, [hl]
    call func_24af
    jp func_2e28
    .assert $ == $6828

; The scripted effect of a break, by sub_id.
cover_break_effect_table:
    .db $00, $00, $06, $06
    .assert $ == $682C

func_0d_682c:
    ld a, obj_draw_flags
    call cover_carrier_link
    set 7, [hl]
    dec l
    dec l
    xor a
    ld [hl+], a
    ld [hl], a              ; the carrier's related_object2
    ret
    .assert $ == $6839

; On the carrier, raised by its param's low bits.
func_0d_6839:
    ld a, obj_param
    call func_211e
    call func_222f
    ld a, l
    sub obj_z - obj_param
    ld l, a
    ld a, [hl]
    and 3
    ld hl, cover_height_table
    rst $10
    ld a, [de]
    add a, [hl]
    ld [de], a              ; z
    ret
    .assert $ == $6850

cover_height_table:
    .db $00, $FC, $F8, $F4
    .assert $ == $6854

func_0d_6854:
    ld a, obj_id
    call func_211e
    ld a, [hl]
    ld e, hittable_object + obj_local_30
    ld [de], a
    cp $27
    ret nz
    ld a, $4F
    ld e, hittable_object + obj_collision_reaction_row
    ld [de], a
    ret
    .assert $ == $6866

; HL = field A of the carrier, as func_211e gives it, for the writes that
; show and unlink it. A defeat, a pick-up or an imposed state can come after
; the carrier has gone, before the riding state's test: a slot holding
; another id than local_30 keeps its bytes, and the caller's caller goes on.
; In the free room at the end of the bank.
    .org $7E60
cover_carrier_link:
    call func_211e
    ld c, l
    ld l, hittable_object + obj_id
    ld e, hittable_object + obj_local_30
    ld a, [de]
    cp [hl]
    ld l, c
    ret z
    add sp, 2               ; nothing written into the carrier's slot
    ret
    .assert $ <= $7E70
