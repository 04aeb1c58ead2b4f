#!/usr/bin/env python3
"""A child for the process tests: writes to the file OUT (a FIFO works) the descriptors it holds
open, one line, then its other arguments separated by zero bytes.

  write_arguments.py OUT ARGUMENT...
"""
import os
import sys

descriptors = sorted(int(fd) for fd in os.listdir("/proc/self/fd"))
with open(sys.argv[1], "wb") as out:
    out.write((",".join(str(fd) for fd in descriptors) + "\n").encode())
    out.write(b"\0".join(argument.encode() for argument in sys.argv[2:]))
