; The item tests' own code, in the home bank's free room (bank 0x06 is
; mapped): callers that show whether a routine came back to them. A test
; reads what its code saw from the calls of `probe`.
    .include "shared_names.inc"

    .bank 0
    .org $3F70
; The registers at a point of a test's code.
probe:
    ret

; A handler as the runner calls it: the probe only when it comes back here.
runs_cancel_check:
    call func_06_53f0
    call probe
    ret

; The linked record called, not jumped to: the probe sees what is left.
calls_linked_record:
    call func_06_5326
    call probe
    ret
    .assert $ <= $3FF0
