; The coupling of the two player records while the second character is the
; controlled one: the rider (D000) placed on it by its id and direction,
; hit state and flashing shared; and the mount trigger that makes the
; character jump onto a companion even during a scripted sequence.
    .include "shared_names.inc"
    .bank 5

; Once a frame after the object loops, while D100 is controlled: the step
; of its id, with D = 0xD1.
    .org $40F1
func_05_40f1:
    xor a
    ldh [active_object_class], a
    ld de, second_character_record + obj_id
    ld a, d
    ldh [active_object_page], a
    call coupling_step_index
    rst $00
    .assert $ == $40FE
rider_step_table:
    .dw func_05_418c        ; 0x0A the ride
    .dw func_05_4113        ; 0x0B-0x0D the companions
    .dw func_05_4113.swimming, func_05_4113.flying
    .dw func_05_4112, func_05_4112, func_05_4112, func_05_4112, func_05_4112
    .dw func_05_41b5        ; 0x13
    .assert $ == $4112

func_05_4112:
    ret

; The hopping companion: the rider on its place.
func_05_4113:
    ld bc, $0000
    jr .common
; The swimming companion: 10 above, 5 toward its back when it faces
; sideways. The interpreter runs this step up to the common part.
.swimming:
    ld a, [second_character_record + obj_direction]
    ld bc, $F600
    rra
    jr nc, .offset
    ld c, -5
    rra
    jr nc, .offset
    ld c, 5
.offset:
    jr .common
    .assert $ == $412A
; The flying companion: 14 above facing up or down, 16 sideways. Run by the
; interpreter too.
.flying:
    ld bc, $F200
    ld a, [second_character_record + obj_direction]
    rra
    jr nc, .common
    ld b, $F0
    .assert $ == $4135
; The rider at the companion's place + (B, C), facing its way; a hit on the
; companion goes to the rider unless the rider is hit, invincible or knocked
; back, when the companion shows the rider's state; the rider's flashing
; shows on the companion.
.common:
    ld hl, first_character_record
    call func_2215          ; y + B, x + C and z of page D
    ld a, [second_character_record + obj_direction]
    ld [first_character_record + obj_direction], a
    ld a, 1                 ; no warp fires under a carried rider
    ld [warp_check_disable], a
    ld a, [first_character_record + obj_collision_result]
    ld hl, first_character_record + obj_invincible_counter
    or [hl]
    ld l, obj_knockback_counter
    or [hl]
    jr nz, .mirror
    ld a, [second_character_record + obj_damage_taken]
    and a
    jr z, .mirror
    ld de, second_character_record + obj_damage_taken
    ld hl, first_character_record + obj_damage_taken
    jr .share
.mirror:
    ld de, first_character_record + obj_damage_taken
    ld hl, second_character_record + obj_damage_taken
.share:
    ld a, [de]
    ld [hl], a
    ld e, obj_health        ; health to freeze_counter
    ld l, e
    ld b, 6
    call func_045b
    ld hl, first_character_record + obj_attributes_base
    ld a, [hl+]
    cp [hl]
    ld a, [hl]
    jr nz, .flash
    ld a, [second_character_record + obj_attributes_base]
.flash:
    ld [second_character_record + obj_attributes], a
    ld a, [second_character_record + obj_draw_flags]
    and $83                 ; seen with it, its priority, no ground effects
    ld [first_character_record + obj_draw_flags], a
    ret
    .assert $ <= $418C

; The ride: the rider placed by the ride's direction and animation.
    .org $418C
func_05_418c:
    ld a, [second_character_record + obj_direction]
    ld hl, second_character_record + obj_anim_param
    add a, [hl]
    ld hl, rider_offset_table
    rst $18
    ld a, [hl+]
    ld b, a
    ld c, [hl]
    ld hl, first_character_record
    call func_2215          ; H comes back
    ld l, obj_draw_flags
    res 6, [hl]
    ret
    .assert $ == $41A5
; (dy, dx) by direction + anim_param of the ride.
rider_offset_table:
    .db -9, 0, -9, 0, -9, 0, -9, 0, -9, -1, -8, 0, -9, -1, -8, 0
    .assert $ == $41B5

; The mount trigger: the mount start with the scripted sequence and the
; invincibility out of its way; cutscene_active comes back.
    .org $4948
func_05_4948:
    ld a, [cutscene_active]
    push af
    xor a
    ld [cutscene_active], a
    ld [first_character_record + obj_invincible_counter], a
    call func_05_4552
    pop af
    ld [cutscene_active], a
    ret
    .assert $ <= $495B

; The coupling's step (free room): A = the id at DE less 0x0A, counted
; without bit 7 as the RST 00 reads it, for ids 0x0A-0x13; another id has
; no step, and the coupling returns at once.
    .org $7F42
coupling_step_index:
    ld a, [de]
    sub $0A
    and $7F
    cp 10
    ret c
    pop hl
    ret
    .assert $ == $7F4C
