; Id 0x6B's two scenes that shake the screen and change the room, played
; once each when bit 0 of room_vars is set: sub_id 0x02 (room 0x81) has
; sub_id 0x14 change the tiles, sub_id 0x03 (room 0x0D) changes six cells,
; moves at once to room 0x1D, changes nine there and sends the player back.
    .include "shared_names.inc"
    .bank $09

    .org $6196
func_09_6196:
    call func_23b9
    rst $00
    .dw func_09_61a0, func_250c, func_09_61b1
    .assert $ == $61A0

func_09_61a0:
    call func_239b
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    ld hl, $66CA
    jp func_24fe
    .assert $ == $61B1

; Shaking without a pause until the tiles are done (bit 7 of room_vars);
; then the room's music again.
func_09_61b1:
    ld a, 4
    call func_24a7
    ld a, [room_vars]
    call scene_tiles_wait
    ld a, [room_music]
    ld [music_playing], a
    call func_0c74
    jr func_09_61c7.quiet
    .assert $ == func_09_61c7

    .org $61E0
func_09_61e0:
    call func_23b9
    rst $00
    .dw func_09_61ee, func_09_6207, func_09_6224, func_09_623f, func_09_6253
    .assert $ == $61EE

; Kept through the immediate room change.
func_09_61ee:
    call func_239b
    call func_1956
    bit 7, a
    jp nz, func_3ad9
    call func_1e4b
    ld a, 1
    ld [screen_shake_strength], a
    ld hl, $66E0
    jp func_24fe
    .assert $ == $6207

func_09_6207:
    ld a, [room_index]
    cp $0D
    jp nz, func_3ad9
    call func_250c
    ret nc
    call func_239b
    ld hl, $4D80
    jp func_3d53
    .assert $ == func_09_621c

    .org $6224
; The six cells of room 0x0D, then room 0x1D at once, the player held.
func_09_6224:
    call func_09_621c
    ret nz
    call func_3d5b
    ret nc
    call func_239b
    ld a, $1D
    ld b, $02
    call func_1324
    ld e, $15
    ld hl, $5D79
    call func_008a
    ret
    .assert $ == $623F

func_09_623f:
    ld a, [screen_transition]
    bit 0, a
    ret z
    call func_1956
    set 7, [hl]
    call func_239b
    ld hl, $4DBD
    jp func_3d53
    .assert $ == $6253

; The nine cells of room 0x1D under a 60-frame shake renewed every frame,
; then back to room 0x0D.
func_09_6253:
    ld a, $3C
    call func_24a7
    call func_09_621c
    ret nz
    call func_3d5b
    ret nc
    ld hl, back_to_room_0d
    call func_1970
    jp func_09_61c7
    .assert $ == $6269

; The room change back: group 0 (bits 7 and 6 set), room 0x0D, transition
; 1, cell 0x23, pending 3.
back_to_room_0d:
    .db $C0, $0D, $01, $23, $03
    .assert $ == $626E

    .org $7FE2
; A = room_vars. While bit 7 is clear the scene waits, and does not go back
; into its step, as long as the record that changes the tiles (id 0x6B,
; sub_id 0x14) is there to set it; with none (no record was free when the
; script made it) the scene ends all the same rather than hold the player
; frozen. In free room: the step's room is full.
scene_tiles_wait:
    bit 7, a
    ret nz
    ld c, $6B
    call func_2283
.record:
    ret nz
    inc l
    ld a, [hl-]             ; its sub_id
    cp $14
    jr z, .wait
    call func_228f
    jr .record
.wait:
    pop hl
    ret
    .assert $ <= $7FF8
