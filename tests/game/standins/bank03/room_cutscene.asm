; Stand-in for the room cutscene sequence: nothing runs. It has no
; translation: it runs in the interpreter, as the game's does.
    .bank 3

    .org $6B89
; A step of the cutscene on cutscene_state.
room_cutscene_sequence:
    ret
