; Stand-in for moving a record along its angle: the record stays where it is.
    .bank 0

    .org $1FDB
; One frame along angle (+0x09) at speed (+0x10) of the current record.
func_1fdb:
    ret
