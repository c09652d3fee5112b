#!/usr/bin/python3
"""A player's session as a screen reader drives it, through AT-SPI.

Starts the program on an X server and a session bus of its own (the caller
runs this under dbus-run-session) after switching the screen reader on as
a desktop does, so the program must start its accessibility bridge by
itself. Finds the digit grid's check boxes by name and ticks them through
their actions, presses パターン作成 the same way and reads the number of
lines from the field the form names for it.

Usage: screen_reader_session.py PROGRAM
"""

import os
import subprocess
import sys
import tempfile
import time

import pyatspi
from gi.repository import Gio, GLib

# One digit in every position, two in the hundreds: 2 lines.
DIGITS_TO_TICK = ["千の位 3", "百の位 1", "百の位 2", "十の位 5", "一の位 7"]
EXPECTED_LINES = "2"
CREATE_BUTTON = "パターン作成"
COUNT_FIELD = "パターン数（削減前）"
TIMEOUT = 60.0


def wait_for(what, probe, timeout=TIMEOUT):
    """The first true value of probe(), polled until the timeout."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            value = probe()
        except Exception:  # the tree changes under a running program
            value = None
        if value:
            return value
        time.sleep(0.2)
    raise TimeoutError(f"waited {timeout:.0f} s for {what}")


def start_x_server():
    """An Xvfb on a display it chooses itself, and that display."""
    read_end, write_end = os.pipe()
    server = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"],
        pass_fds=[write_end],
    )
    os.close(write_end)
    with os.fdopen(read_end) as displays:
        display = displays.readline().strip()
    if not display:
        server.kill()
        raise RuntimeError("Xvfb gave no display")
    return server, ":" + display


def switch_screen_reader_on():
    """What a desktop does when the player turns the screen reader on."""
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    arguments = GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled", GLib.Variant("b", True)))
    bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set", arguments,
                  None, Gio.DBusCallFlags.NONE, -1, None)


def isolated_environment(home, display):
    env = {name: value for name, value in os.environ.items() if not name.startswith("QT_")}
    env.update(
        HOME=home,
        XDG_CONFIG_HOME=os.path.join(home, "config"),
        XDG_DATA_HOME=os.path.join(home, "data"),
        XDG_CACHE_HOME=os.path.join(home, "cache"),
        XDG_RUNTIME_DIR=os.path.join(home, "runtime"),
        KESTRUN_CONFIG_DIR=os.path.join(home, "config"),
        DISPLAY=display,
        QT_QPA_PLATFORM="xcb",
        LANG="ja_JP.UTF-8",
    )
    return env


def application_of(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def find(application, role, name):
    return pyatspi.findDescendant(application, lambda node: node.getRole() == role and node.name == name)


def press(control, action_names):
    """Runs the first of the control's actions that action_names lists."""
    action = control.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    for index, name in enumerate(names):
        if name in action_names:
            action.doAction(index)
            return
    raise RuntimeError(f"{control.name}: none of {action_names} among its actions {names}")


def text_of(control):
    text = control.queryText()
    return text.getText(0, text.characterCount)


def session(pid):
    application = wait_for("the program on the accessibility bus", lambda: application_of(pid))
    print(f"found {application.name} on the bus", flush=True)
    for name in DIGITS_TO_TICK:
        check = wait_for(name, lambda: find(application, pyatspi.ROLE_CHECK_BOX, name))
        press(check, ("Toggle", "toggle", "Press", "press", "click"))
        wait_for(f"{name} ticked", lambda: check.getState().contains(pyatspi.STATE_CHECKED))
        print(f"ticked {name}", flush=True)
    button = wait_for(CREATE_BUTTON, lambda: find(application, pyatspi.ROLE_PUSH_BUTTON, CREATE_BUTTON))
    press(button, ("Press", "press", "click"))
    count = wait_for(COUNT_FIELD, lambda: find(application, pyatspi.ROLE_TEXT, COUNT_FIELD))
    lines = wait_for(f"{EXPECTED_LINES} in {COUNT_FIELD}", lambda: text_of(count) == EXPECTED_LINES and EXPECTED_LINES)
    print(f"{COUNT_FIELD}: {lines}", flush=True)


def stop(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main(program):
    server, display = start_x_server()
    try:
        with tempfile.TemporaryDirectory(prefix="kestrun-atspi-") as home:
            env = isolated_environment(home, display)
            for folder in ("config", "data", "cache", "runtime"):
                os.makedirs(os.path.join(home, folder), mode=0o700)
            switch_screen_reader_on()
            program_process = subprocess.Popen([os.path.abspath(program)], env=env, cwd=home)
            try:
                session(program_process.pid)
            finally:
                stop(program_process)
    finally:
        stop(server)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1]))
