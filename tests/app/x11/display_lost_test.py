"""The display goes away while a box is open over a project with its properties shown: Qt ends
the program, which must end without a fault."""
import sys

from session import Session


def main():
    session = Session(sys.argv[1])
    try:
        session.start(session.write_frames(3))
        window = session.main_window()
        before = session.clients()
        session.keys(window, "ctrl+g")
        session.new_client(before)
        session.xvfb.kill()
        session.xvfb.wait()
        code = session.app.wait(timeout=60)
        stderr = session.stderr()
    finally:
        session.close()
    failures = []
    if code < 0:
        failures.append("the program ended by signal %d" % -code)
    if "caused an EXCEPTION" in stderr:
        failures.append("the program reported a fault:\n" + stderr)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
