#!/usr/bin/env python3
"""A client of another user: drops to UID, then sends REQUEST to the pipe NAME.

  other_user_peer.py UID NAME REQUEST   prints "refused" when the server does not answer, else
                                        "reply:" and the reply
"""
import os
import socket
import struct
import sys


def socket_path(name):
    folder = os.path.join(os.environ["XDG_RUNTIME_DIR"], "tarnwick")
    return os.path.join(folder, name.replace("/", "\\").split("\\")[-1])


def main():
    uid, name, request = int(sys.argv[1]), sys.argv[2], sys.argv[3].encode()
    os.setgid(uid)
    os.setuid(uid)
    try:
        with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
            sock.settimeout(10)
            sock.connect(socket_path(name))
            sock.sendall(struct.pack("<I", len(request)) + request)
            header = sock.recv(4)
            if len(header) < 4:
                raise EOFError()
            (length,) = struct.unpack("<I", header)
            print("reply:" + sock.recv(length).decode())
    except (OSError, EOFError):
        print("refused")


main()
