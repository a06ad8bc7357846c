#!/usr/bin/env python3
"""Guest instructions executed inside each call of one function, from a qemu-user log.

Reads a log of `qemu-aarch64 -d in_asm,exec,nochain` on stdin (a pipe: the log of a whole run is
gigabytes). in_asm gives the instructions of each translated block, exec (unchained) every block run in
order; a call starts at the block at ENTRY and ends at the next block at one of the RETURN addresses
(the instructions after its call sites). Prints the instructions of each call.

usage: qemu-call-instructions.py ENTRY RETURN... < log   (addresses in hex, as the log shows them)
"""
import sys


def main():
    entry = int(sys.argv[1], 16)
    returns = {int(a, 16) for a in sys.argv[2:]}
    sizes = {}
    block, count = None, 0
    inside, calls, total = False, [], 0
    for line in sys.stdin.buffer:
        if line.startswith(b"0x"):
            if block is None:
                block = int(line[: line.index(b":")], 16)
            count += 1
        elif line.startswith(b"Trace "):
            if block is not None:
                sizes[block] = count
                block, count = None, 0
            # Trace CPU: HOST [CS_BASE/PC/FLAGS/CFLAGS] SYMBOL
            pc = int(line.split(b"[", 1)[1].split(b"/", 2)[1], 16)
            if inside and pc in returns:
                inside = False
                calls.append(total)
            if not inside and pc == entry:
                inside, total = True, 0
            if inside:
                total += sizes[pc]
        elif block is not None and not line.strip():
            sizes[block] = count
            block, count = None, 0
    for i, n in enumerate(calls):
        print(f"call {i + 1}: {n} instructions")


if __name__ == "__main__":
    main()
