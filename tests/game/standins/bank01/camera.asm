; Stand-ins for the camera routines of bank 0x01: only the scroll registers
; are worked out; the camera itself does not follow, snap or shake.
    .include "shared_names.inc"
    .bank 1

    .org $41BF
; One follow step toward camera_target.
func_01_41bf:
    ret

    .org $4214
; The camera onto the controlled character.
func_01_4214:
    ret

    .org $423B
; The screen shake.
func_01_423b:
    ret

    .org $4289
; Next SCY (0xC48C) = camera_y + the y of room_bg_origin - 0x10, next SCX
; (0xC48D) = camera_x + its x.
func_01_4289:
    ldh a, [camera_y]
    ld hl, room_bg_origin
    add a, [hl]
    sub $10
    ld [$C48C], a
    ldh a, [camera_x]
    inc hl
    add a, [hl]
    ld [$C48D], a
    ret
    .assert $ <= $42A0
