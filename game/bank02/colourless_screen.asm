; The screen shown on hardware without colour support: the boot calls it
; once; it returns at once on colour hardware and otherwise never, keeping
; the link cable idle as the title screen does.
    .include "shared_names.inc"
    .bank 2

    .org $4000
func_02_4000:
    ldh a, [hardware_type]
    and a
    ret nz
    call func_02c1
    xor a
    call func_0602          ; the screen
    xor a
    call func_02ea
    ld hl, display_regs_next
    ld de, display_regs_current
    ld b, $06
    call func_0462
; One pass a frame; other interrupts wake the HALT early.
.frame:
    ld hl, frame_ready
    ld [hl], $FF
.wait:
    halt
    bit 7, [hl]
    jr z, .link
    ld [hl], $FF
    jr .wait
.link:
    ldh a, [link_active]
    and a
    jr z, .idle
    call func_0c69
    jr .frame
.idle:
    call func_0c61
    ld a, $03
    ldh [link_protocol_state + 1], a
    xor a
    ldh [link_protocol_state + 2], a
    jr .frame
    .assert $ <= $403E
