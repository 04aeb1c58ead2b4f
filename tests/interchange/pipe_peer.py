#!/usr/bin/env python3
"""An independent peer of the pipe transport, written with the standard library only.

  pipe_peer.py client NAME REQUEST   sends REQUEST, prints the reply
  pipe_peer.py frameclient NAME REQUEST
                                     the same, printing the reply's whole frame (length first)
  pipe_peer.py server NAME REPLY...  prints "ready", serves one client per REPLY in order, prints
                                     the requests one after the other

Clients that hold a server's attention, each printing "holding" once it does and ending with
status 0 once the server has closed the connection (1 when it never does):
  pipe_peer.py drip NAME TEXT          sends the frame of TEXT one byte a second
  pipe_peer.py silent NAME -           sends nothing
  pipe_peer.py drip-after-reply NAME TEXT
                                       sends TEXT, reads the reply, then sends a byte a second
  pipe_peer.py announce NAME LENGTH    sends the length LENGTH (a decimal number), then nothing

Clients that leave early, each ending with status 0 once it has left:
  pipe_peer.py close NAME COUNT        COUNT clients one after the other, each closing at once
  pipe_peer.py length-close NAME TEXT  sends the length of TEXT alone, then closes
  pipe_peer.py leave NAME TEXT         sends the frame of TEXT, then closes without the reply
"""
import fcntl
import os
import socket
import struct
import sys
import time

DRIP_SECONDS = 1  # well inside the server's time-out for one read
GIVE_UP_SECONDS = 30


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


def exchange(name, request):
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as sock:
        sock.connect(socket_path(name))
        write_frame(sock, request)
        return read_frame(sock)


def client(name, request):
    sys.stdout.buffer.write(exchange(name, request))


def frameclient(name, request):
    reply = exchange(name, request)
    sys.stdout.buffer.write(struct.pack("<I", len(reply)) + reply)


def server(name, *replies):
    path = socket_path(name)
    lock = open(path + ".lock", "a")
    fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
    if os.path.exists(path):
        os.unlink(path)
    requests = b""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as listener:
        listener.bind(path)
        listener.listen(1)
        listener.settimeout(GIVE_UP_SECONDS)  # a client that never comes ends the peer with status 1
        print("ready", flush=True)
        for reply in replies:
            conn, _ = listener.accept()
            with conn:
                requests += read_frame(conn)
                write_frame(conn, reply)
                conn.shutdown(socket.SHUT_WR)
                while conn.recv(256):
                    pass
    sys.stdout.buffer.write(requests)


def connected(name):
    sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    sock.connect(socket_path(name))
    return sock


def holding():
    print("holding", flush=True)


def drip_until_closed(sock, data):
    """Sends a byte of data (then zero bytes) each DRIP_SECONDS until the server closes."""
    data = iter(data)
    started = time.monotonic()
    while time.monotonic() - started < GIVE_UP_SECONDS:
        try:
            sock.send(bytes([next(data, 0)]))
        except (BrokenPipeError, ConnectionResetError):
            sys.exit(0)
        time.sleep(DRIP_SECONDS)
    sys.exit(1)


def drip(name, text):
    with connected(name) as sock:
        holding()
        drip_until_closed(sock, struct.pack("<I", len(text)) + text)


def wait_until_closed(sock):
    sock.settimeout(GIVE_UP_SECONDS)
    try:
        sys.exit(0 if sock.recv(1) == b"" else 1)
    except socket.timeout:
        sys.exit(1)


def silent(name, _):
    with connected(name) as sock:
        holding()
        wait_until_closed(sock)


def announce(name, length):
    with connected(name) as sock:
        sock.sendall(struct.pack("<I", int(length)))
        holding()
        wait_until_closed(sock)


def close(name, count):
    for _ in range(int(count)):
        connected(name).close()


def length_close(name, text):
    with connected(name) as sock:
        sock.sendall(struct.pack("<I", len(text)))


def leave(name, text):
    with connected(name) as sock:
        write_frame(sock, text)


def drip_after_reply(name, text):
    with connected(name) as sock:
        write_frame(sock, text)
        read_frame(sock)
        holding()
        drip_until_closed(sock, b"")


if __name__ == "__main__":
    mode, name, texts = sys.argv[1], sys.argv[2], [text.encode() for text in sys.argv[3:]]
    modes = {"client": client, "frameclient": frameclient, "server": server, "drip": drip, "silent": silent,
             "drip-after-reply": drip_after_reply, "announce": announce, "close": close, "length-close": length_close,
             "leave": leave}
    modes[mode](name, *texts)
