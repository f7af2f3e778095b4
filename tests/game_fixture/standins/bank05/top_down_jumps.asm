; Stand-in for the air step: player_airborne is left as it stands.
    .bank 5

    .org $59E2
func_05_59e2:
    ret
