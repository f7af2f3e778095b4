; Ground-effect layouts the drawing pass finds at fixed places in bank 0x13:
; the shadow under airborne records, and the ripple of each phase of the
; water animation. The grass and ripple layouts themselves lie between them.
    .bank $13
    .org $4000
shadow_layout:
    .db 1                   ; one sprite
    .db $13, $04, $20, $08  ; dy, dx, tile, attributes (VRAM bank 1)
    .org $405F
ground_ripple_table:
    .dw $4017, $403B, $404D, $4056
