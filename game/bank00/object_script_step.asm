; One frame of a scripted object's script (D = page of a class-0x40 record).
;
; Paused, or waiting on counter: NZ, no carry. Moving on counter2, or a
; command stopped for the frame: A = 0, Z, no carry. The script stands on its
; end byte 0x00: carry (the pointer stays there, so it says so every frame).

    .include "shared_names.inc"
    .bank 0
    .org $250C
func_250c:
    ld a,[player_defeated]
    and a
    ret nz
    ld a,[text_box_open]    ; boxes with bit 7 let scripts run
    and a
    jr z,.run
    add a                   ; bit 7 into carry; NZ, no carry for 0x01-0x7F
    ret nc
.run:
    ld e,scripted_object + obj_counter ; frames to wait
    ld a,[de]
    and a
    jr z,.moving
    dec a
    ld [de],a
    ret nz
.moving:
    inc e                   ; counter2: frames to move; the last one stands still
    ld a,[de]
    and a
    jr z,.commands
    dec a
    ld [de],a
    call nz,func_1fdb       ; one frame along angle at speed
    xor a
    ret
.commands:
    ld e,scripted_object + obj_script_pointer
    ld a,[de]
    ld l,a
    inc e
    ld a,[de]
    ld h,a
    call func_24d2          ; carry = the end byte was reached
    ld e,scripted_object + obj_script_pointer
    ld a,l
    ld [de],a
    inc e                   ; keeps the carry
    ld a,h
    ld [de],a
    ret c
    xor a
    ret
    .assert $ <= $2542, "func_250c runs into func_2542"
