; Stand-in for starting or running cutscene E: none runs.
    .bank $03

    .org $54EC
func_03_54ec:
    ret
