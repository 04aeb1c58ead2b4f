#!/usr/bin/env python3
"""An independent peer of the pipe transport, written with the standard library only.

  pipe_peer.py client NAME REQUEST   sends REQUEST, prints the reply
  pipe_peer.py server NAME REPLY     prints "ready", serves one client with REPLY, prints the request
"""
import fcntl
import os
import socket
import struct
import sys


def socket_path(name):
    runtime = os.environ.get("XDG_RUNTIME_DIR")
    folder = os.path.join(runtime, "tarnwick") if runtime else "/tmp/tarnwick-%d" % os.geteuid()
    os.makedirs(folder, mode=0o700, exist_ok=True)
    return os.path.join(folder, name.replace("/", "\\").split("\\")[-1])


def read_exact(sock, count):
    data = b""
    while len(data) < count:
        chunk = sock.recv(count - len(data))
        if not chunk:
            raise EOFError("stream ended inside a frame")
        data += chunk
    return data


def read_frame(sock):
    (length,) = struct.unpack("<I", read_exact(sock, 4))
    return read_exact(sock, length)


def write_frame(sock, data):
    sock.sendall(struct.pack("<I", len(data)) + data)


def client(name, request):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
        sock.connect(socket_path(name))
        write_frame(sock, request)
        sys.stdout.buffer.write(read_frame(sock))


def server(name, reply):
    path = socket_path(name)
    lock = open(path + ".lock", "a")
    fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    if os.path.exists(path):
        os.unlink(path)
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as listener:
        listener.bind(path)
        listener.listen(1)
        print("ready", flush=True)
        conn, _ = listener.accept()
        with conn:
            request = read_frame(conn)
            write_frame(conn, reply)
            conn.shutdown(socket.SHUT_WR)
            while conn.recv(256):
                pass
    sys.stdout.buffer.write(request)


if __name__ == "__main__":
    mode, name, text = sys.argv[1], sys.argv[2], sys.argv[3].encode()
    {"client": client, "server": server}[mode](name, text)
