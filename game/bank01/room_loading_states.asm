; The play states that build a room from nothing, each in one frame with the
; LCD off: the start of a game from the respawn record, the load of a warp's
; room without a fade and the common room load they share, and the reloads
; after a fade-out (a warp, a warp keeping the character records, a new area
; variant) with their arrival tail; the set-up the wave scene uses after its
; own reload, the arrival guard cell and the second character's place.
    .include "shared_names.inc"
    .bank 1

    .org $57BD
; State 0: start a game where respawn_record says.
func_01_57bd:
    ld hl, text_box_open
    ld bc, $0460            ; CBA0-CFFF
    call func_0451
    call func_3525          ; object records and the transition block
    .assert $ == $57C9
    call func_01_5f53       ; reset the tracked rooms
    ld a, $0F
    call func_04e7          ; palette header 0x0F
    ; Two places a game must not start from (skipped on hardware of type
    ; bit 7): they become respawn preset 3.
    ldh a, [hardware_type]
    bit 7, a
    jr nz, .place
    ld hl, respawn_record
    ld a, [hl+]             ; map_group
    cp 3
    jr nz, .group0
    ld a, [hl]              ; room_index
    cp $AF
    jr z, .preset
.group0:
    and a
    jr nz, .place
    ld a, [hl]
    cp $C5
    jr nz, .place
    ld l, low(respawn_record + 5) ; x
    ld a, [hl]
    cp $40
    jr c, .place
.preset:
    ld c, 3
    .assert $ == $57F5
    call func_01_5d0d       ; respawn preset C
.place:
    ld a, [profile_variant_low]
    ld [save_variant_flag], a
    ld hl, respawn_record
    ld a, [hl+]
    ld [map_group], a
    ld a, [hl+]
    ld [room_index], a
    ld a, [hl+]
    ld [area_variant], a
    ld a, 3
    ld [first_character_record + obj_enabled], a
    ld a, [hl+]
    ld [first_character_record + obj_direction], a
    ld [player_position_copy + 2], a
    ld a, [hl+]
    ld [first_character_record + obj_y], a
    ld [player_position_copy], a
    ld a, [hl+]
    ld [first_character_record + obj_x], a
    ld [player_position_copy + 1], a
    ld de, parked_object
    ld b, 3
.parked:
    ld a, [hl+]
    ld [de], a
    inc de
    dec b
    jp nz, .parked
    inc hl                  ; bytes 9 and 10 are not read here
    inc hl
    ld a, [hl+]             ; parked_object_position
    ld [de], a
    inc de
    ld a, [hl]
    ld [de], a
    ; No health, or health gone negative: half the maximum, a multiple of
    ; four, at least 0x0C.
    ld a, [player_health]
    and a
    jr z, .heal
    bit 7, a
    jr z, .healthy
.heal:
    ld a, [player_health_max]
    srl a
    and $FC
    cp $0C
    jr nc, .health
    ld a, $0C
.health:
    ld [player_health], a
.healthy:
    ld [hud_health_shown], a
    ld a, $88
    ld [first_character_record + obj_invincible_counter], a
    ld de, first_character_record + obj_y
    call func_2059          ; the record's cell
    ld [warp_dest_position], a
    call func_32dc          ; room variables
    ld a, $FF
    ld [music_playing], a
    ld a, $21               ; the arrival sequence has been played
    call func_30c7
    jp nz, common_room_load
    .assert $ == $5875
func_01_5875:
    ld a, $2A               ; the opening cutscene has been played
    call func_30c7
    jr nz, .arrival
    ld hl, gameplay_state
    ld [hl], 2
    inc l
    ld a, $0D
    ld [hl], a              ; gameplay_substate
    jp func_01_5c1b         ; the opening cutscene, this frame
    .assert $ == $5888
.arrival:
    ld a, 3
    .inside $5889, $588B
    ld [gameplay_state], a
    xor a
    ld [first_character_record + obj_enabled], a ; the arrival sequence enables it
    ret
    .assert $ == $5892

; ---------------------------------------------------------------------------
; State 1: load the room of a pending warp at once.
func_01_5892:
    call func_3525
    call func_3076          ; clear CD80-CDFF
    call func_1826          ; close the text box
    ld a, $FF
    ld [music_playing], a
    call func_32be          ; resolve the warp, remember the place
    .assert $ == $58A3

; The common room load of states 0 and 1.
common_room_load:
    call func_047b          ; clear the shadow OAM
    call func_04a9          ; LCD off, both BG maps cleared
    .assert $ == $58A9
    call func_01_493c       ; controlled-character state reset
    call func_3528          ; the transition block
    call func_30d9          ; defeated-objects list
    call func_2b57          ; the item objects
    call func_2b8a          ; let go of the carried record
    call func_32dc          ; room variables
    call func_381a          ; area record and room property
    call func_3737          ; the room's graphics and palettes
    .assert $ == $58C1
    call func_2cfd          ; floor maps when the room has them
    ld a, 2
    ld [gameplay_state], a
    xor a
    ld [gameplay_substate], a
    ld [warp_pending], a
    ld [toggle_flags + 1], a
    ld [toggle_flags], a
    ld a, 2                 ; the next transition step reveals the room
    ld [screen_transition], a
    call func_3836          ; the room maps
    call func_1569          ; the collision map
    call func_3a06          ; the bank-0x04 map steps
    .assert $ == $58E4
    call func_01_5a6f
    call func_3017          ; the room's objects
    .assert $ == $58EA
    call func_01_5c65       ; the room-entry object
    call func_01_5cec       ; ground overlay variant
    call func_01_5cc4       ; room music
    call func_01_578d       ; remember the place
    jp func_01_5782         ; status bar, display preset 2
    .assert $ == $58F9

; ---------------------------------------------------------------------------
    .org $59E7
; Sub-state 3: full reload at the warp's destination once the fade-out is
; over.
func_01_59e7:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_02c1          ; LCD off
    call func_047b
    call func_3525
    .assert $ == $59F5
    call func_01_493c
    call func_1826
    ld a, $0F
    call func_04e7          ; palette header 0x0F
    call func_32be
    call func_381a
    call func_3737
    .assert $ == $5A09
    call func_2cfd
    call func_12dd          ; load the current room fully
    call func_161e          ; reload the object graphics
    ld a, $0A
    ld [player_state_request], a
    ld a, [warp_transition]
    or $80
    ld [warp_transition], a
    ld a, [room_section]
    cp $FF
    call z, func_30d9       ; outside sections, forget the defeats
    .assert $ == $5A27

; The arrival tail of sub-states 3-5.
func_01_5a27:
    ld a, [carried_object]
    and $F0
    cp $40
    jr z, .kept             ; a carried record of this kind stays
    call func_2b8a
    call func_2b57
.kept:
    call func_197b
    .assert $ == $5A39
    call func_01_5a6f
    call func_01_5d46       ; room bounds
    call func_3017
    call func_01_5c65
    .assert $ == $5A45
    call func_01_42cb       ; dark-room fade from level 0
    call func_3212          ; fade kind 2, then kind 7
    call func_01_5cc4
    xor a
    ld [gameplay_substate], a
    .assert $ == $5A52
    call func_01_5782
    jp func_128c            ; camera snap, scroll registers
    .assert $ == $5A58

; The set-up after the wave scene's own reload.
func_01_5a58:
    call func_01_5a6f
    call func_01_5d46
    call func_3017
    call func_01_5c65
    call func_01_42cb
    ld a, 2
    call func_315c          ; fade kind 0x0A, parameter 2
    jp func_128c
    .assert $ == $5A6F

; A warp tile does not fire in the cell the first character arrived in.
func_01_5a6f:
    ld de, first_character_record + obj_y
    call func_2059
    ld [warp_guard_cell], a
    ret
    .assert $ == $5A79

; Sub-state 4: the room change keeping the character records; the
; controlled one goes to the centre of the destination cell.
func_01_5a79:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_02c1
    ld a, [warp_dest_group]
    and 7
    ld [map_group], a
    ld a, [warp_dest_room]
    ld [room_index], a
    ld a, [controlled_object_page]
    ld h, a
    ld l, player_object + obj_y
    ld a, [warp_dest_position]
    call func_2076          ; the cell's centre
    jr func_01_5a9d.partial
    .assert $ == $5A9D

; Sub-state 5: reload for a new area variant.
func_01_5a9d:
    ld a, [palette_fade_kind]
    and a
    ret nz
    call func_02c1
    call func_047b
    call func_01_5adb
    .assert $ == $5AAB
; The partial reload of sub-states 4 and 5: the old room's scripted records
; that are marked go, the other classes are cleared outright.
.partial:
    call func_01_497e       ; mark the scripted records
    call func_01_49a4       ; delete what is marked
    call func_3566
    call func_3578
    call func_358a
    call func_3544
    call func_3528
    .assert $ == $5AC0
    call func_01_493c
    call func_32dc
    call func_381a
    call func_3737
    .assert $ == $5ACC
    call func_12dd
    ld de, first_character_record + obj_y
    call func_2059
    ld [warp_dest_position], a
    jp func_01_5a27
    .assert $ == $5ADB

; Sub-state 5's second character: by the door tile 0x20 of the new variant
; when the area changed, else the controlled one is placed again.
func_01_5adb:
    ld a, [area_variant_reload]
    and a
    jr z, .reentry
    ld a, $20
    call func_15ba          ; Z, L = its highest cell
    jr nz, .gone
    ; The first free cell of before, after and below; above untested.
    ld h, high(room_collision_map)
    dec l
    ld a, [hl]
    and a
    jr z, .cell
    inc l
    inc l
    ld a, [hl]
    and a
    jr z, .cell
    ld a, l
    add a, $0F
    ld l, a
    ld a, [hl]
    and a
    jr z, .cell
    ld a, l
    sub $20
    ld l, a
.cell:
    ld c, l
    call func_208a          ; B, C = the cell's centre
    ld hl, parked_object_position
    ld [hl], b
    inc l
    ld [hl], c
    ld hl, second_character_record + obj_enabled
    ld a, [hl+]
    and a
    jr z, .gone
    ld a, [hl]              ; id
    cp $0A
    jr z, .gone
    cp $0E
    jr z, .gone
    ld l, obj_param
    xor a
    ld [hl+], a
    ld [hl], a              ; state
    ld l, obj_y
    ld [hl], b
    ld l, obj_x
    ld [hl], c
    ld l, obj_z
    ld [hl], 0
    jr .last
.gone:
    xor a
    ld [parked_object], a
    jr .last
    .assert $ == $5B32
.reentry:
    call func_01_4464       ; the re-entry placement
    ld a, [carried_object]
    and $F0
    cp $40
    jr z, .last
    ld a, [controlled_object_page]
    bit 0, a
    jr nz, .last
    xor a
    ld [parked_object], a
.last:
    xor a
    ld [area_variant_reload], a
    ret
    .assert $ == $5B4E
