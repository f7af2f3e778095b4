; Room loading, camera and bank-service wrappers: home-bank routines that map
; bank 0x01, 0x04 or 0x06, call into it and map the caller's bank again.
; Every bank change writes rom_bank_shadow (0xFF97) before the bank register,
; so an interrupt between the two maps back the bank that is being mapped.
; The manifest binds each call into 4000-7FFF to the bank mapped before it,
; by the labels beside the calls.

    .include "shared_names.inc"
    .bank 0

; ---------------------------------------------------------------------------
; Act on the room tile in front of the record on page D (06:4000). Its carry
; rides through the bank change in bit 0 of C, which costs C its bit 7.
    .org $123E
func_123e:
    ldh a,[rom_bank_shadow]
    push af
    ld a,$06
    ldh [rom_bank_shadow],a
    ld [$2222],a
.act:
    call func_06_4000
    rl c
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    srl c
    ret
    .assert $ <= $1256, "func_123e runs into func_1256"

; ---------------------------------------------------------------------------
; One-time hint text 9 (06:42E6); its result is not passed on.
    .org $1256
func_1256:
    ldh a,[rom_bank_shadow]
    push af
    ld a,$06
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ld a,9
.hint:
    call func_06_42e6
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ret
    .assert $ <= $126C, "func_1256 runs into func_126c"

; ---------------------------------------------------------------------------
; The camera step of a play frame, while screen_transition has bit 0 or 2.
    .org $126C
func_126c:
    ld a,[screen_transition]
    and $05
    ret z
    ldh a,[rom_bank_shadow]
    push af
    ld a,$01
    ldh [rom_bank_shadow],a
    ld [$2222],a
.steps:
    call func_01_41bf       ; follow camera_target
.scroll:
    call func_01_4289       ; scroll registers from the camera
.shake:
    call func_01_423b       ; screen shake
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ret
    .assert $ <= $128C, "func_126c runs into func_128c"

; ---------------------------------------------------------------------------
; The camera straight onto the controlled character.
    .org $128C
func_128c:
    ldh a,[rom_bank_shadow]
    push af
    ld a,$01
    ldh [rom_bank_shadow],a
    ld [$2222],a
.steps:
    call func_01_4214       ; camera snap
.scroll:
    call func_01_4289
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ret
    .assert $ <= $12A3, "func_128c runs into func_12a3"

; ---------------------------------------------------------------------------
; camera_target = the record being run.
    .org $12A3
func_12a3:
    ldh a,[active_object_class]
    ld [camera_target],a
    ldh a,[active_object_page]
    ld [camera_target + 1],a
    ret
    .assert $ <= $12AE, "func_12a3 runs into func_12ae"

; camera_target = the controlled character.
    .org $12AE
func_12ae:
    xor a
    ld [camera_target],a
    ld a,[controlled_object_page]
    ld [camera_target + 1],a
    ret
    .assert $ <= $12BA, "func_12ae runs into func_12ba"

; ---------------------------------------------------------------------------
; Room graphics refresh: the room's copy group again and the room-entry
; transition from the top-left corner.
    .org $12BA
func_12ba:
    ldh a,[rom_bank_shadow]
    push af
    xor a
    ld [room_bg_origin],a
    ld [room_bg_origin + 1],a
    ld a,$10
    call func_05b6          ; copy group 0x10
    ld a,$01
    ldh [rom_bank_shadow],a
    ld [$2222],a
.steps:
    call func_01_40f5       ; room-entry transition
.scroll:
    call func_01_4289
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ret
    .assert $ <= $12DD, "func_12ba runs into func_12dd"

; ---------------------------------------------------------------------------
; Load the current room completely: view, maps, collision, graphics.
    .org $12DD
func_12dd:
    ldh a,[rom_bank_shadow]
    push af
    xor a
    ld [room_bg_origin],a
    ld [room_bg_origin + 1],a
    ld a,$01
    ldh [rom_bank_shadow],a
    ld [$2222],a
.steps:
    call func_01_4027       ; view, size, scroll limits
.transition:
    call func_01_40f5       ; room-entry transition
    call func_3836          ; the room maps
    call func_1569          ; the collision map
    call func_3a06          ; the bank-0x04 map steps
    ld a,$10
    call func_05b6          ; copy group 0x10
    ld a,[room_gfx_sets + 2] ; palette header
    ld [loaded_gfx_sets + 1],a
    ld a,[room_gfx_sets]
    ld [loaded_gfx_sets],a
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ret
    .assert $ <= $1315, "func_12dd runs into func_1315"

; ---------------------------------------------------------------------------
; Restart the tile animation only when the room's set differs from the one
; running.
    .org $1315
func_1315:
    ld a,[room_gfx_sets + 5]
    ld hl,loaded_gfx_sets + 3
    cp [hl]
    ret z
    ld [hl],a
    jp func_3600
    .assert $ <= $1324, "func_1315 runs into func_1324"

; ---------------------------------------------------------------------------
; Change to room A at once, B = transition direction. DE and the WRAM bank
; are kept.
    .org $1324
func_1324:
    ld [room_index],a
    ld a,b
    ld [transition_direction],a
    ld a,8
    ld [screen_transition],a ; 8: objects drawn in transit
    ld hl,transition_states
    ld [hl],3
    inc l
    ld [hl],0
    inc l
    ld [hl],0
    push de
    ldh a,[$70]             ; SVBK
    push af
    ldh a,[rom_bank_shadow]
    push af
    ld a,$01
    ldh [rom_bank_shadow],a
    ld [$2222],a
.steps:
    call func_01_4956       ; clear the room-play state
.objects:
    call func_01_4964       ; room-change object pass
    call func_328a          ; room tables of bank 0x04
    call func_381a          ; area and graphics record
    ld a,[room_index]
    ld [room_layout_index],a
    call func_3836
    call func_1569
    call func_3a06
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    pop af
    ldh [$70],a
    pop de
    ret
    .assert $ <= $1372, "func_1324 runs into func_1372"

; ---------------------------------------------------------------------------
; The raster wave table from amplitude A (01:474F, C = A); hram_temp byte
; 0xFF93 keeps A while the banks are saved.
    .org $1372
func_1372:
    ldh [hram_temp + 9],a
    ldh a,[$70]
    push af
    ldh a,[rom_bank_shadow]
    push af
    ld a,$01
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ldh a,[hram_temp + 9]
    ld c,a
.build:
    call func_01_474f
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    pop af
    ldh [$70],a
    ret
    .assert $ <= $1393, "func_1372 runs into func_1393"

; The raster table from the wave table at line step A (01:47AB, B = A).
    .org $1393
func_1393:
    ldh [hram_temp + 9],a
    ldh a,[$70]
    push af
    ldh a,[rom_bank_shadow]
    push af
    ld a,$01
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ldh a,[hram_temp + 9]
    ld b,a
.fill:
    call func_01_47ab
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    pop af
    ldh [$70],a
    ret
    .assert $ <= $13B4, "func_1393 runs into func_13b4"

; ---------------------------------------------------------------------------
; A cross-fade between the colour sets at HL and BC (bank 0x16, or WRAM
; bank 2 copies): both unpacked into WRAM bank 2, then fade kind 8. DE kept.
    .org $13B4
func_13b4:
    ldh a,[rom_bank_shadow]
    push af
    push de
    push bc
    ld a,2
    ldh [$70],a
    ld de,blend_from_colours
    call func_13d7          ; unpack 0x30 colours from HL
    pop hl
    ld de,blend_to_colours
    call func_13d7
    pop de
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    xor a
    ldh [$70],a
    jp func_3217            ; palette fade kind 8
    .assert $ <= $13D7, "func_13b4 runs into func_13d7"

; ---------------------------------------------------------------------------
; Every colour of palette_target shifted by C into the alternate palettes
; (01:5683, which reads the replacement value from 0xFF8B), with WRAM bank 2
; mapped.
    .org $35CC
func_35cc:
    ldh a,[$70]
    push af
    ld a,2
    ldh [$70],a
    ldh a,[rom_bank_shadow]
    push af
    ld a,$01
    ldh [rom_bank_shadow],a
    ld [$2222],a
.shift:
    call func_01_5683
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    pop af
    ldh [$70],a
    ret
    .assert $ <= $35EC, "func_35cc runs into func_35ec"

; ---------------------------------------------------------------------------
; Tile animation set A of tile_anim_set_table (04:59B0): its channel mask,
; then four channels whatever the mask says (a shorter set lends the bytes
; after it to channels that never run). Each channel = [first delay][address
; of the sequence's next byte]. The tile update ring starts empty. DE kept.
    .org $3600
func_3600:
    push de
    ld e,a
    ldh a,[rom_bank_shadow]
    push af
    ld a,$04
    ldh [rom_bank_shadow],a
    ld [$2222],a
    ld a,e
    ld hl,$59B0             ; tile_anim_set_table
    rst $18
    ld a,[hl+]
    ld h,[hl]
    ld l,a
    ld a,[hl+]
    ld [tile_map_update_flags],a
    ld de,tile_map_update_channels
    ld b,4
.channel:
    ld a,[hl+]
    ld c,a
    ld a,[hl+]
    push hl
    ld h,a
    ld l,c
    ld a,[hl+]
    ld [de],a
    inc de
    ld a,l
    ld [de],a
    inc de
    ld a,h
    ld [de],a
    inc de
    pop hl
    dec b
    jr nz,.channel
    ld hl,tile_update_ring_indices
    xor a
    ld [hl+],a
    ld [hl],a
    pop af
    ldh [rom_bank_shadow],a
    ld [$2222],a
    pop de
    ret
    .assert $ <= $363F, "func_3600 runs into func_363f"
