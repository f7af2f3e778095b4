; Stand-ins for the raster wave tables: no table is built.
    .bank 1

    .org $474F
; The wave table in WRAM bank 2 from amplitude C.
func_01_474f:
    ret

    .org $47AB
; raster_table from the wave table, B lines a step.
func_01_47ab:
    ret
