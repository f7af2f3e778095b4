; Stand-in for the flyer's quiet removal: the room's music again, the
; return into the frame update dropped, the record D100 deleted.
    .include "shared_names.inc"
    .bank 5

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
