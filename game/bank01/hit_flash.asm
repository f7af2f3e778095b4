; The hit flash: for 45 frames two freeze bits hold the controlled
; character while the screen flashes three times into palette header 0x0C
; and shakes, stepped once a frame by the normal play frame.
    .include "shared_names.inc"
    .bank 1

    .org $4A1C
func_01_4a1c:
    ld hl, hit_flash_state
    ld a, [hl]
    rst $00
    .dw func_01_4a27        ; 0 idle
    .dw func_01_4a28        ; 1 start
    .dw func_01_4a42        ; 2 running

func_01_4a27:
    ret

; Start: the palettes are saved for the flashes.
func_01_4a28:
    ld hl, hit_flash_state
    inc [hl]                ; 2
    inc l
    ld [hl], $2D            ; hit_flash_timer: 45 frames
    ld l, low(freeze_flags)
    ld a, [hl]
    or $21
    ld [hl], a
    ld a, $AC
    call func_0c74
    ld hl, interaction_disable
    set 0, [hl]
    jp func_1a7a            ; save the palettes
    .assert $ == $4A42

; Running: every eighth frame a flash with a shake (timer bit 3 set) or the
; saved palettes (bit 3 clear); the saved palettes again at the end.
func_01_4a42:
    ld hl, hit_flash_timer
    dec [hl]
    jr nz, .running
    xor a
    ld [hit_flash_state], a
    ld l, low(freeze_flags)
    ld a, [hl]
    and $DE
    ld [hl], a
    ld hl, interaction_disable
    res 0, [hl]
    jp func_1a7e            ; restore the palettes
.running:
    ld a, [hl]
    and 7
    ret nz
    bit 3, [hl]
    jp z, func_1a7e
    ld a, 8
    call func_24a7          ; a shake of 8 frames
    ld a, $0C
    jp func_04e7            ; the flash palettes
    .assert $ == $4A6D
