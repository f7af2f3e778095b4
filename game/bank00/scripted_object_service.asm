; The per-frame service of the scripted records (D = page): the usual end
; of a frame (animation tick, solid contact, draw priority), turning toward
; the controlled character when it comes near, the pushing test, the
; neighbouring cell's collision byte, the guards that end their caller at
; once, and the mark that keeps a record running in the restricted loop.
; The fixed offsets are the scripted record's whatever active_object_class
; holds; the other helpers use the current record.
    .include "shared_names.inc"
    .bank 0

; Solid contact: the controlled character is pushed out of the current
; record (carry when it was), then the second character in state 2 too,
; which is then told to skip its own move. Nothing while contact is off.
    .org $261D
func_261d:
    ld a, [solid_contact_disable]
    and a
    ret nz
    ld l, a                 ; 0: the character's record
    ld a, [controlled_object_page]
    ld h, a
    call func_1d3d
    push af
    ld hl, second_character_record + obj_id
    ld a, [hl]
    cp $0C
    jr nz, .done
    ld l, player_object + obj_state
    ld a, [hl]
    cp $02
    jr nz, .done
    call func_1d3d          ; HL in that record
    jr nc, .done
    ld a, $01
    ld [second_character_blocked], a
.done:
    pop af
    ret
    .assert $ == $2646

; Face the record 0xD000 when it is within 40 pixels (the larger distance
; choosing the side), else face down; checked every 30th call after a
; turn. Then the usual end of the frame.
func_2646:
    ld h, d
    ld l, scripted_object + obj_knockback_angle ; the near flag
    ld [hl], $01
    dec l                   ; the turn delay
    ld a, [hl]
    and a
    jr z, .check
    dec [hl]
    jr .end
.check:
    ld c, $28
    call func_1f60          ; leaves H = D
    jr c, .near
    ld l, scripted_object + obj_knockback_angle
    ld [hl], $00
    ld a, $04               ; far: down
.near:
    ld b, a
    add a, a
    add a, a
    ld l, scripted_object + obj_angle
    cp [hl]
    jr z, .end
    ld [hl], a
    ld l, scripted_object + obj_invincible_counter
    ld [hl], $1D
    srl b                   ; the facing 0-3
    call func_2678
    ld a, b
    call func_25cb
.end:
    jr func_2686
    .assert $ == $2678

; Facing B to an animation number: ids 0x24-0x47 add local_37.
func_2678:
    ld e, scripted_object + obj_id
    ld a, [de]
    sub $24
    cp $24
    ret nc
    ld e, scripted_object + obj_local_37
    ld a, [de]
    add a, b
    ld b, a
    ret
    .assert $ == $2686

; The usual end of a frame: the animation tick, then as func_2689.
func_2686:
    call func_25b8
    .assert $ == $2689
; Solid contact, then the draw priority with ground effects.
func_2689:
    call func_261d
    jp func_229b
    .assert $ == $268F

; Unless play has begun in the room (bit 0 of screen_transition), end the
; caller at once: its return address is dropped.
func_268f:
    ld a, [screen_transition]
    and $01
    ret nz
    pop hl
    ret
    .assert $ == $2697

; A record picked up and let go (enabled bits 1-0 = 2) deletes itself and
; ends its caller; otherwise A = those bits.
func_2697:
    ld e, scripted_object + obj_enabled
    ld a, [de]
    and $03
    cp $02
    ret nz
    pop hl
    jp func_3ad9
    .assert $ == $26A3

; The direction (0 up ... 3 left) nearest to the angle at DE.
func_26a3:
    ld a, [de]
    .assert $ == $26A4
; ... to angle A (bit 7 makes no difference).
func_26a4:
    add a, $04
    rrca
    rrca
    rrca
    .inside $26AA
    and $03
    ret
    .assert $ == $26AC

; Keep the scripted record running while its loop is restricted.
func_26ac:
    ld h, d
    ld l, scripted_object + obj_enabled
    set 7, [hl]
    ret
    .assert $ == $26B2

; Carry when the character (id 0) holds a direction without A or B and
; stands in line with the current record within 4 pixels.
func_26b2:
    ld a, [first_character_record + obj_id]
    and a
    ret nz
    ld a, [player_input_angle]
    inc a
    ret z
    ld a, [player_input_held]
    and $03
    ret nz
    ld b, $04
    jp func_1fac
    .assert $ <= $26C8

; The collision byte of the cell next to the current record in the
; direction of the scripted record's angle: A (Z when free), HL = it.
    .org $26C8
func_26c8:
    ld e, scripted_object + obj_angle
    call func_26a3
    jr func_26d0.cell
    .assert $ <= $26D0

; The same in the direction of its direction field (twice a direction).
    .org $26D0
func_26d0:
    ld e, scripted_object + obj_direction
    ld a, [de]
    sra a
.cell:
    ld hl, neighbour_cell_offsets
    rst $10
    call func_2054          ; HL kept
    add a, [hl]
    ld l, a
    jp $14B0                ; the collision byte of cell L, as func_14a5 ends
    .assert $ <= $26E3

; The step to the next cell by direction: up, right, down, left.
    .org $26E3
neighbour_cell_offsets:
    .db $F0, $01, $10, $FF
    .assert $ == $26E7
