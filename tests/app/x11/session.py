"""The program as a user runs it on X11: its own Xvfb with openbox, real keys and clicks through
xdotool, and what the window manager and the X server say through xprop."""
import os
import re
import shutil
import struct
import subprocess
import tempfile
import time


class Session:
    def __init__(self, program):
        self.program = program
        self.folder = tempfile.mkdtemp(prefix="tarnwick-x11-")
        self.app = None
        self.stderr_path = os.path.join(self.folder, "stderr.txt")
        ready, told = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(told), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
            pass_fds=(told,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(told)
        with os.fdopen(ready) as answer:
            number = answer.readline().strip()
        runtime = os.path.join(self.folder, "runtime")
        os.mkdir(runtime, 0o700)
        self.env = dict(os.environ, DISPLAY=":" + number, QT_QPA_PLATFORM="xcb",
                        TW_REGISTRY_DIR=os.path.join(self.folder, "registry"), XDG_RUNTIME_DIR=runtime,
                        XDG_CONFIG_HOME=os.path.join(self.folder, "config"))
        self.openbox = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.x("xprop", "-root"), "openbox")

    def close(self):
        for process in (self.app, self.openbox, self.xvfb):
            if process is not None and process.poll() is None:
                process.kill()
                process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def x(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True).stdout

    @staticmethod
    def wait_for(condition, what, seconds=90):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            found = condition()
            if found:
                return found
            time.sleep(0.1)
        raise AssertionError("waited in vain for " + what)

    def write_frames(self, count, width=64, height=48):
        """Numbered 24-bit BMP frames; the first one's path."""
        row = (width * 3 + 3) & ~3
        paths = []
        for i in range(1, count + 1):
            pixels = bytes([40 * i % 256, 100, 50] * width).ljust(row, b"\0") * height
            header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
            info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
            paths.append(os.path.join(self.folder, "plate%04d.bmp" % i))
            with open(paths[-1], "wb") as f:
                f.write(header + info + pixels)
        return paths[0]

    def start(self, *arguments):
        with open(self.stderr_path, "wb") as err:
            self.app = subprocess.Popen([self.program, *arguments], env=self.env, stdout=subprocess.DEVNULL,
                                        stderr=err)

    def stderr(self):
        with open(self.stderr_path, errors="replace") as f:
            return f.read()

    def clients(self, stacking=False):
        """The window manager's client windows, bottom to top when `stacking`."""
        name = "_NET_CLIENT_LIST_STACKING" if stacking else "_NET_CLIENT_LIST"
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", self.x("xprop", "-root", name))]

    def main_window(self):
        """The program's main window, once it shows its title."""
        def found():
            ids = self.x("xdotool", "search", "--onlyvisible", "--name", " - Tarnwick$").split()
            return int(ids[0]) if ids else None
        return self.wait_for(found, "the main window")

    def new_client(self, before):
        """The window that joined the client list since `before`, once it shows."""
        def found():
            new = [w for w in self.clients() if w not in before]
            return new[0] if new and "IsViewable" in self.x("xwininfo", "-id", str(new[0])) else None
        return self.wait_for(found, "a new window")

    def keys(self, window, keys):
        self.x("xdotool", "windowactivate", "--sync", str(window))
        self.x("xdotool", "key", "--clearmodifiers", keys)

    def transient_for(self, window):
        found = re.search(r"0x[0-9a-f]+", self.x("xprop", "-id", str(window), "WM_TRANSIENT_FOR"))
        return int(found.group(0), 16) if found else None

    def click_title_bar(self, window):
        info = self.x("xwininfo", "-id", str(window))
        left, top, width = (int(re.search(label + r":\s+(-?\d+)", info).group(1))
                            for label in ("Absolute upper-left X", "Absolute upper-left Y", "Width"))
        extents = [int(n) for n in re.findall(r"\d+", self.x("xprop", "-id", str(window), "_NET_FRAME_EXTENTS"))]
        title = extents[2] if len(extents) == 4 else 0
        # A quarter of the way along, clear of the window's icon and buttons.
        self.x("xdotool", "mousemove", str(left + width // 4), str(top - max(title // 2, 1)), "click", "1")
