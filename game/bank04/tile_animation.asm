; The tile animation of the room: up to four channels walk looping
; sequences of [job][delay] entries and queue their jobs in the tile-update
; ring, from which one job a frame copies tile graphics into VRAM. The set,
; sequence and copy job tables are the ROM's.
    .include "shared_names.inc"
    .bank 4

tile_copy_job_table     equ $5A48   ; 6 bytes a job

    .org $574C
; The room's set started, its first frames copied at once.
func_04_574c:
    ld a, [room_gfx_sets + 5]
    cp $FF
    ret z
    call func_3600
    call func_04_579a
.run:
    call func_04_5773
    jr nz, .run
    ret
    .assert $ == $575E

; The frame's step: one queued job, then a channel pass, while a room is
; shown normally.
func_04_575e:
    ld hl, tile_map_update_flags
    res 6, [hl]
    ld a, [room_gfx_sets + 5]
    inc a
    ret z
    ld a, [screen_transition]
    rrca
    ret nc
    call func_04_5773
    jp func_04_579a
    .assert $ == $5773

; Z when the ring is empty; else its oldest job is run, NZ and no carry.
func_04_5773:
    ld hl, tile_update_ring_indices
    ld a, [hl+]
    cp [hl]
    ret z
    inc a
    and $1F
    ld [tile_update_ring_indices], a
    add a, low(tile_update_ring)
    ld l, a
    ld h, high(tile_update_ring)
    ld a, 2
    ldh [$70], a
    ld b, [hl]
    xor a
    ldh [$70], a
    ld a, b
    call func_04_580f
    ld hl, tile_map_update_flags
    set 6, [hl]
    or $FF
    ret
    .assert $ <= $579A

    .org $579A
; Each channel in use steps, channel 0 first; then the pending "at once"
; bit is cleared.
func_04_579a:
    ld a, [tile_map_update_flags]
    bit 0, a
    ld hl, tile_map_update_channels
    call nz, func_04_57cf
    ld a, [tile_map_update_flags]
    bit 1, a
    ld hl, tile_map_update_channels + 3
    call nz, func_04_57cf
    ld a, [tile_map_update_flags]
    bit 2, a
    ld hl, tile_map_update_channels + 6
    call nz, func_04_57cf
    ld a, [tile_map_update_flags]
    bit 3, a
    ld hl, tile_map_update_channels + 9
    call nz, func_04_57cf
    ld hl, tile_map_update_flags
    res 7, [hl]
    ret
    .assert $ <= $57CF

    .org $57CF
; The channel record at HL: when its countdown runs out (or at once), its
; next entry's job is queued and its delay becomes the countdown; a delay
; of 0xFF links back 1-256 bytes to a delay and the entry after it.
func_04_57cf:
    ld a, [tile_map_update_flags]
    rla
    jr c, .take
    dec [hl]
    ret nz
.take:
    push hl
    inc hl
    ld a, [hl+]
    ld h, [hl]
    ld l, a
    ld a, [hl+]
    ld b, a                 ; the job
    ld a, [hl+]
    cp $FF
    jr nz, .store
    ld a, [hl]              ; the link: back to (this byte) - 256 + it
    add a, l
    ld l, a
    jr c, .same_page
    dec h
.same_page:
    ld a, [hl+]
.store:
    ld c, a
    ld d, h
    ld e, l
    pop hl
    ld [hl], c
    inc hl
    ld [hl], e
    inc hl
    ld [hl], d
    ld hl, tile_update_ring_indices
    ld a, [hl+]
    ld c, a
    ld a, [hl]
    inc a
    and $1F
    cp c
    ret z                   ; the ring is full: the job is lost
    ld [hl], a
    add a, low(tile_update_ring)
    ld l, a
    ld h, high(tile_update_ring)
    ld a, 2
    ldh [$70], a
    ld [hl], b
    xor a
    ldh [$70], a
    ret
    .assert $ <= $580F

    .org $580F
; Job A: its block of tile graphics to VRAM through the HDMA copy; a job
; past the table's 98 is left alone.
func_04_580f:
    ld c, 6
    call func_019d
    jp .table               ; the job looked at in the free room first
.add:
    add hl, de
    ld a, [hl+]
    ld c, a                 ; the source's bank
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld e, a
    push de                 ; the source
    ld a, [hl+]
    ld d, a
    ld a, [hl+]
    ld e, a                 ; the destination, its VRAM bank in bit 0
    ld b, [hl]              ; the length
    pop hl
    jp func_0566
    .assert $ == $5828

; The job, in the free room at the bank's end: HL = 6 x the job is past the
; table from job 0x62 (0x24C) on.
    .org $7FA8
func_04_580f.table:
    ld a, h
    cp 2
    jr c, .in_table
    ret nz
    ld a, l
    cp $4C
    ret nc
.in_table:
    ld de, tile_copy_job_table
    jp func_04_580f.add
    .assert $ == $7FB8
