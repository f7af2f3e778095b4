; Stand-ins for the visitor character's routines that the item-stealing flyer
; calls (record D100).
    .include "shared_names.inc"
    .bank 5

; Stand-ins for the flyer's flight routines (record D100): the bobbing and
; the clamp do nothing; the steering step turns one step toward local_3d
; every local_3a calls; the flying animation only returns NZ (the animation
; is left out).
    .org $659F
func_05_659f:
    ret

    .org $65BE
func_05_65be:
    ld h, d
    ld l, obj_local_3b
    dec [hl]
    ret nz
    dec l
    ld a, [hl+]
    ld [hl], a
    ld l, obj_local_3d
    ld a, [hl]
    jp func_1f92
    .assert $ <= $65D2

    .org $65D2
func_05_65d2:
    or $FF
    ret
    .assert $ <= $65F0

    .org $68AE
func_05_68ae:
    ret

; Stand-ins for the flyer's small services (record D100): the low-flight
; height, the catch angle toward the record D000, and the drop selection,
; which finds no drop (state 9, sub-state 0).
    .org $6AB7
func_05_6ab7:
    ld h, d
    ld l, obj_z
    ld [hl], $F8
    ld l, obj_speed_z
    ld [hl], $40
    inc l
    ld [hl], 0
    ld l, obj_local_3c
    ld [hl], $16
    ret
    .assert $ <= $6ACA

    .org $6ACA
func_05_6aca:
    call func_1e5a
    and $18
    ret
    .assert $ <= $6AD0

    .org $6AD0
func_05_6ad0:
    ld h, d
    ld l, obj_state
    ld [hl], 9
    inc l
    ld [hl], 0
    ret
    .assert $ <= $6B00

; Stand-in for the consequences of the flyer's catch: nothing is taken and
; no drop is made.
    .org $68DF
func_05_68df:
    ret

; Stand-in for the flyer's quiet removal: the room's music again, the
; return into the frame update dropped, the record D100 deleted.
    .org $6836
func_05_6836:
    ld a, [room_music]
    ld [music_playing], a
    call func_0c74
    pop hl
    xor a
    ld [second_character_spawned], a
    jp func_2c29
    .assert $ <= $6847
