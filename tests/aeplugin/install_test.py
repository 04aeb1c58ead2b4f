#!/usr/bin/env python3
"""Installs the build into a prefix, moves the prefix, and runs what was installed there.

  install_test.py CMAKE BUILD_FOLDER LOAD_PLUGIN

The application registers itself from its new place (-reg, offscreen) and finds its libraries
beside it; the plug-in, loaded by the simulated host from its installed folder, links the XML
library of that folder and finds the application's registered path.
"""
import os
import shutil
import subprocess
import sys
import tempfile


def check(condition, what):
    if not condition:
        print("FAILED:", what)
        sys.exit(1)


def main(cmake, build, load_plugin):
    with tempfile.TemporaryDirectory(prefix="tw-install-test-") as scratch:
        first = os.path.join(scratch, "first")
        subprocess.run([cmake, "--install", build, "--prefix", first], check=True, stdout=subprocess.DEVNULL)
        moved = os.path.join(scratch, "moved")
        shutil.move(first, moved)
        check(os.path.isfile(os.path.join(moved, "bin", "TarnwickApp.html")), "the manual beside the program")

        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", TW_REGISTRY_DIR=os.path.join(scratch, "registry"),
                   XDG_RUNTIME_DIR=os.path.join(scratch, "run"))
        os.makedirs(env["TW_REGISTRY_DIR"])
        os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
        app = os.path.join(moved, "bin", "TarnwickApp")
        listing = subprocess.run(["ldd", app], check=True, capture_output=True, text=True, env=env).stdout
        found = {}
        for line in listing.splitlines():
            name, arrow, rest = line.strip().partition(" => ")
            if arrow and rest.startswith("/"):
                found[name] = os.path.realpath(rest.split(" (")[0])
        for name in ["libxmlweave.so", "libtwui.so", "libtwgdi.so", "libTWTrackline.so", "libGridset.so"]:
            check(found.get(name) == os.path.realpath(os.path.join(moved, "lib", name)),
                  name + " from the moved prefix:\n" + listing)
        registered = subprocess.run([app, "-reg"], env=env, timeout=60)
        check(registered.returncode == 0, "TarnwickApp -reg ended with %d" % registered.returncode)
        with open(os.path.join(env["TW_REGISTRY_DIR"], "HKEY_LOCAL_MACHINE.reg"), encoding="utf-8") as hive:
            check(app.replace("\\", "\\\\") in hive.read(), "the installed program's path registered")

        plugin_folder = os.path.join(moved, "lib", "tarnwick", "plug-in")
        loaded = subprocess.run([load_plugin, os.path.join(plugin_folder, "Tarnwick.aex")], env=env, timeout=60,
                                capture_output=True, text=True)
        print(loaded.stdout, end="")
        check(loaded.returncode == 0, "the installed plug-in loads")
        check("xml library " + os.path.realpath(os.path.join(plugin_folder, "libxmlweave.so")) + "\n"
              in loaded.stdout,
              "the plug-in's own XML library")
        check("launch enabled\n" in loaded.stdout, "the launch command finds the application")
    print("installed, moved and run")


if __name__ == "__main__":
    main(*sys.argv[1:])
