"""Every box and dialog the user opens from the main window is transient for it, and stays above
it when the user clicks the main window's title bar (openbox as the window manager)."""
import sys
import time

from session import Session

# What the user presses in the main window, and the window it opens. A sequence just loaded is an
# unsaved project, so New asks whether to save it.
CASES = [
    ("Go to Frame", "ctrl+g"),
    ("the save question of New", "ctrl+n"),
    ("the file dialog of Open", "ctrl+o"),
]


def check(session, main, name, keys):
    before = session.clients()
    session.keys(main, keys)
    box = session.new_client(before)
    failures = []
    if session.transient_for(box) != main:
        failures.append("%s is not transient for the main window" % name)
    session.click_title_bar(main)
    time.sleep(0.5)
    stacking = session.clients(stacking=True)
    if main in stacking and box in stacking and stacking.index(box) < stacking.index(main):
        failures.append("%s went below the main window after a click on its title bar" % name)
    session.keys(box, "Escape")
    session.wait_for(lambda: box not in session.clients(), name + " to close")
    return failures


def main():
    session = Session(sys.argv[1])
    try:
        session.start(session.write_frames(3))
        window = session.main_window()
        time.sleep(1)
        failures = []
        for name, keys in CASES:
            failures += check(session, window, name, keys)
    finally:
        session.close()
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
