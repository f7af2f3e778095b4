; Ground-effect layouts the drawing pass finds at fixed places in bank 0x13:
; the shadow under airborne records, and the ripple of each phase of the
; water animation. The grass and ripple layouts themselves lie between them
; (4005-405E, ten layouts of nine bytes) and are known only in part, so
; this listing places none of their bytes; a test brings its own.
;
; Grass, at 4005, 400E and 4020 for ground_overlay_variant 0, $09 and $1B,
; and the alternate frame $24 bytes on (4029, 4032, 4044):
;   given:     every byte but the attributes: the count 2, then dy $11, dx 1
;              and 7, tile $24; of the attributes only the x-flip bit $20,
;              set in the alternate frames and clear in the others.
;   not given: the other attribute bits (palette, VRAM bank, priority).
; Ripple, at 4017, 403B, 404D and 4056 for the phases 0-3:
;   given:     the count 2, tile $22 of both sprites, and the x-flip bit $20
;              of the second sprite's attributes.
;   not given: dy and dx (only that the halves move apart from phase to
;              phase), and the other attribute bits.
    .bank $13
    .org $4000
shadow_layout:
    .db 1                   ; one sprite
    .db $13, $04, $20, $08  ; dy, dx, tile, attributes (VRAM bank 1)
    .org $405F
ground_ripple_table:
    .dw $4017, $403B, $404D, $4056
