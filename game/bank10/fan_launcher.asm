; The fan-shot launcher (id 0x46) of a boss: an unseen record that, while
; its maker stays in its state 0x0A with health left, fires three shots
; spread around the way to the player after 30 frames and two more 29
; frames later, then goes; it pauses while the maker is frozen. The shots
; (the same id, sub_id 1) start 10 pixels below the maker, fly straight at
; 2.5 pixels a frame, and after their first seven moves end over a solid
; quarter-cell. Any touch or health 0 ends either at once.
    .include "shared_names.inc"

    .bank $10

; A = the status, with the flags of OR A.
    .org $7452
func_10_7452:
    jr nz, fan_launcher.gone
    ld e, secondary_object + obj_sub_id
    ld a, [de]
    and a
    ld e, secondary_object + obj_state
    ld a, [de]
    jr z, fan_launcher
    .assert $ == $745D
    rst $00
    .dw fan_shot_start, fan_shot_free, fan_shot_ground

; A = the state, DE = page:state. The maker's fields are read on its page
; through the class offset 0x80.
fan_launcher:
    ld h, d
    ld l, secondary_object + obj_related_object + 1
    ld h, [hl]
    ld l, hittable_object + obj_health
    ld a, [hl]
    and a
    jr z, fan_volley_two.done
    ld l, hittable_object + obj_state
    ld a, [hl]
    cp $0A
.gone:
    jp nz, func_3eba
    ld l, hittable_object + obj_freeze_counter
    ld a, [hl]
    and a
    ret nz
    ld a, [de]
    .assert $ == $747C
    rst $00
    .dw fan_launcher_start, fan_launcher_wait, fan_volley_one, fan_volley_two, fan_volley_two
    .assert $ == $7487

fan_launcher_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $1E
; DE = page:state.
fan_launcher_wait:
    call func_10_40a7
    ret nz
    inc a
    ld [de], a
; Three free records needed, else tried again next frame.
fan_volley_one:
    ld b, 3
    call fan_aim
    ret nz
    ld a, b
    sub 8
    and $1F
    ld b, a
    call fan_shot_make
    call fan_shot_make
    call fan_shot_make
    ld a, $BA
    call func_0c74
    ld h, d
    ld l, secondary_object + obj_state
    inc [hl]
    ld l, secondary_object + obj_counter
    ld [hl], $1E
    .assert $ == $74B6
; Two free records needed; with fewer the count stays 0 and the volley is
; tried every frame.
fan_volley_two:
    call func_10_40a7
    ret nz
    ld l, secondary_object + obj_state
    ld [hl], 4
    ld b, 2
    call fan_aim
    ret nz
    ; A = the fresh way to the player; the shot maker keeps angles to 0-31.
    sub 6
    ld b, a
    call fan_shot_make
    call fan_shot_make
    ld a, $BA
    call func_0c74
.done:
    jp func_3eba
    .assert $ <= $74D6

; DE = page:state.
    .org $74D6
fan_shot_start:
    ld h, d
    ld l, e
    inc [hl]
    ld l, secondary_object + obj_collision_flags
    set 7, [hl]
    ld l, secondary_object + obj_speed
    ld [hl], $64
    ld l, secondary_object + obj_counter
    ld [hl], 8
    call fan_place
    call func_1e27
    .assert $ == $74EB
; Seven moves without a look at the room.
fan_shot_free:
    call func_10_40a7
    jr nz, fan_shot_move
    inc a
    ld [de], a
    .assert $ == $74F2
fan_shot_ground:
    call func_1475
    jr nz, fan_volley_two.done
fan_shot_move:
    call func_1fdb
    jp func_28bf
    .assert $ == $74FD

; B = the previous way: the shot gets way B + 4 (kept to 0-31, and so is
; B) and the launcher's maker; it places itself. No record free: nothing,
; B unchanged.
fan_shot_make:
    call func_3ea7
    ret nz
    ld [hl], $46
    inc l
    inc [hl]
    ld a, b
    add a, 4
    and $1F
    ld b, a
    ld l, secondary_object + obj_angle
    ld [hl], a
    ld e, secondary_object + obj_related_object
    ld l, e
    ld a, [de]
    ld [hl+], a
    inc e
    ld a, [de]
    ld [hl], a
    ret
    .assert $ == $7517

; B = the records needed: NZ when fewer are free; else the launcher goes to
; the firing point and A = B = the way from there to the player, Z.
fan_aim:
    call func_20b0
    ret nz
    call fan_place
    call func_1e52
    ld b, a
    cp a
    ret
    .assert $ == $7524

; 10 pixels below the maker, on the ground.
fan_place:
    xor a
    call func_211e
    ld bc, $0A00
    call func_2232
    xor a
    ld [de], a
    ret
    .assert $ <= $7532
