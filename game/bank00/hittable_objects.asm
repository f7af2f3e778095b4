; Hittable objects (class-0x80 records, D = page): the status the runner
; hands each record's handler, the record's animation player and the ends of
; a defeat. Offsets below are page offsets (class 0x80 + field).

    .include "shared_names.inc"
    .bank 0

; ---------------------------------------------------------------------------
; enemy_count -= 1 unless it is 0; Z when it is 0 afterwards. HL = its address.
    .org $249F
func_249f:
    ld hl,enemy_count
    ld a,[hl]
    and a
    ret z
    dec [hl]
    ret
    .assert $ <= $24A7, "func_249f runs into func_24a7"

; ---------------------------------------------------------------------------
; Animation, from the tables of bank 0x0C: one entry per step of
; anim_counter, [duration][frame offset][parameter]; duration 0xFF jumps
; back by 256 - c bytes (c the byte after it) to an entry used as it is.
; The same algorithm as the other classes' pairs: the animation number is
; doubled in 8 bits, the frame offset added as a 16-bit BC.
    .org $275F
func_275f:                  ; one frame of the record's animation
    ld h,d
    ld l,hittable_object + obj_anim_counter
    dec [hl]
    ret nz
    ldh a,[rom_bank_shadow]
    push af
    ld a,$0C
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ld l,hittable_object + obj_anim_pointer
    jr func_2772.word
    .assert $ == $2772

func_2772:                  ; start animation A
    add a,a
    ld c,a
    ldh a,[rom_bank_shadow]
    push af
    ld a,$0C
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ld e,hittable_object + obj_id
    ld a,[de]
    ld hl,$6DF7             ; object80_animation_table: a list per id
    rst $18
    ld a,[hl+]
    ld h,[hl]
    ld l,a
    ld a,c
    rst $10
.word:
    ld a,[hl+]
    ld h,[hl]
    ld l,a
    ld a,[hl+]              ; duration
    cp $FF
    jr nz,.entry
    ld b,$FF
    ld c,[hl]
    add hl,bc               ; a jump to another jump is not followed
    ld a,[hl+]
.entry:
    ld e,hittable_object + obj_anim_counter
    ld [de],a               ; anim_counter
    ld a,[hl+]
    ld c,a                  ; frame offset
    ld b,$00
    ld a,[hl+]
    inc e
    ld [de],a               ; anim_param
    inc e
    ld a,l
    ld [de],a               ; anim_pointer: the entry after this one
    inc e
    ld a,h
    ld [de],a
    ld e,hittable_object + obj_id
    ld a,[de]
    ld hl,$6EF7             ; object80_frame_table: a frame list per id
    rst $18
    ld a,[hl+]
    ld h,[hl]
    ld l,a
    add hl,bc
    ld e,hittable_object + obj_sprite_layout_pointer
    ld a,[hl+]
    ld [de],a
    inc e
    ld a,[hl]
    and $3F                 ; every class-0x80 layout lies in bank 0x12
    ld [de],a
    pop af
    ldh [rom_bank_shadow],a
    .inside $27C0           ; a resume point of the return below
    ld [$2222],a
    ret
    .assert $ == $27C2, "the animation runs into func_27c2"

; ---------------------------------------------------------------------------
; Defeat, B = kind: bit 0 a counted defeat (the room remembers it; the defeat
; object counts enemy_count down when it ends), bit 7 no item left behind.
; Behaviours jump here as their last step.
    .org $27C2
func_27c2:
    ld b,$80
    jr func_27ce.defeat
func_27c6:
    ld b,$81
    jr func_27ce.defeat
func_27ca:
    ld b,$00
    jr func_27ce.defeat
func_27ce:
    ld b,$01
.defeat:
    call func_281a
    bit 0,b
    call nz,func_30e3       ; mark the record defeated in the room
    xor a                   ; game flag 0: the 1000th defeat was reached
    call func_30c7
    jr nz,.counted
    ld hl,defeat_total
    call func_024a          ; +1, 0xFFFF stays
    ld a,[hl+]
    sub low(1000)
    ld a,[hl]
    sbc high(1000)
    jr c,.counted
    xor a
    call func_30cd
.counted:
    ld hl,enemy_defeat_counter
    call func_0245          ; +1, 0xFF stays
    ld hl,defeat_tally
    ld b,16
.tally:
    call func_0245
    ld a,[equipped_item]    ; 0x3A counts every defeat twice
    cp $3A
    call z,func_0245
    inc hl
    dec b
    jr nz,.tally
    ld a,3
    call func_17fa          ; tile_points += 3
    jp func_2e28
    .assert $ <= $281A, "the defeat runs into func_281a"

; ---------------------------------------------------------------------------
; The defeat object: a secondary record (id 0x02, sub_id = the defeated id)
; that plays the effect where the record stood. Without one, only the count.
    .org $281A
func_281a:
    ld e,hittable_object + obj_local_3f ; bit 7 = no defeat object
    ld a,[de]
    rla
    jp c,func_249f
    call func_3ea7          ; HL = id of a free class-0xC0 record
    ret nz
    dec l
    ld e,hittable_object + obj_enabled ; its low bits carry over
    ld a,[de]
    and 3
    ld [hl+],a
    ld [hl],$02             ; id
    inc l
    ld e,hittable_object + obj_id
    ld a,[de]
    ld [hl],a               ; sub_id = the defeated record's id
    ld l,secondary_object + obj_counter2
    ld [hl],b               ; counter2 = the defeat kind
    ld l,secondary_object + obj_knockback_counter
    ld e,hittable_object + obj_knockback_counter
    ld a,[de]
    ld [hl],a               ; knockback_counter
    call func_21fd          ; y, x and z of the defeated record
    ld a,$73
    jp func_0c74            ; the defeat sound
    .assert $ <= $2844, "func_281a runs into func_2844"

; ---------------------------------------------------------------------------
; C = status for the handler: 0 run, 2 frozen, 3 defeated, 4 hit, 5 knocked
; back; the first rule that holds wins.
    .org $2844
func_2844:
    ld h,d
    ld l,hittable_object + obj_state ; 0 = not set up yet
    ld a,[hl]
    and a
    jr z,func_2865
    ld l,hittable_object + obj_collision_result ; bit 7 = hit this frame
    ld c,4
    bit 7,[hl]
    ret nz
    inc c
    ld l,hittable_object + obj_knockback_counter ; bit 7 aside
    ld a,[hl]
    and $7F
    jr z,.health
    dec [hl]
    ret
.health:
    ld l,hittable_object + obj_health
    ld a,[hl]
    and a
    jr nz,func_2865.alive
    jr func_2865.defeated
    .assert $ <= $2865

    .org $2865
func_2865:                  ; first frame: graphics set, collision data
    ld e,$3F
    ld hl,$4368
    call func_008a          ; far call of func_3f_4368
    call func_042f          ; a random byte
    ld e,hittable_object + obj_local_3d
    ld [de],a               ; local_3d
    inc e
    ld a,1
    ld [de],a               ; local_3e
.run:
    ld c,0
    ret
.defeated:
    ld l,hittable_object + obj_local_3f ; bit 1 = not defeated at health 0
    bit 1,[hl]
    jr nz,.run
    ld c,3
    ret
.alive:
    ld l,hittable_object + obj_freeze_counter
    ld a,[hl]
    and a
    jr z,.run
    ld c,2
    ld a,[frame_tick]       ; count down every other frame
    rra
    jr nc,.settle
    dec [hl]
    ld a,[hl]
    cp $1E
    jr nc,.settle
    rra
    jr nc,.settle
    ld l,hittable_object + obj_x ; shake on odd counts below 0x1E
    ld a,[hl]
    xor 1
    ld [hl],a
.settle:
    ld l,hittable_object + obj_state
    ld a,[hl]
    cp 8
    jr c,.stand
    ld l,hittable_object + obj_z
    ld a,[hl]
    dec a
    cp 8
    jr c,.stand
    ld c,$20
    call func_232b          ; fall and bounce, gravity 0x20
    ld c,2
    ret nc
    ld h,d
.stand:
    ld l,hittable_object + obj_speed_z
    xor a
    ld [hl+],a
    ld [hl],a
    ret
    .assert $ <= $28BF, "func_2844 runs into func_28bf"

; ---------------------------------------------------------------------------
; Delete the record on page D: out of object_block_list, then all 64 bytes
; zeroed. A = 0, HL = D:0xC0; BC and DE kept.
    .org $2E28
func_2e28:
    ld e,hittable_object
    call func_1b07
    ld h,d
    ld l,e
    xor a
.clear:
    ld [hl+],a
    bit 6,l                 ; 0xC0 is the next class
    jr z,.clear
    ret
    .assert $ <= $2E3A, "func_2e28 runs into func_2e3a"
