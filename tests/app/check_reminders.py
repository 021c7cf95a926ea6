"""`skyraid reminders` against a session bus of the test's own: the list, show-due (what each timer
runs) and cancel, on a reminders file written as the game writes it. Exits 77 (skipped) where there is
no dbus-daemon."""
import json, os, shutil, subprocess, sys, tempfile, time

skyraid, server = sys.argv[1], sys.argv[2]
daemon = shutil.which("dbus-daemon")
if not daemon:
    print("no dbus-daemon on this machine: skipped")
    sys.exit(77)

failures = []
def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what)
    if not ok: failures.append(what)

def wait_for(path):
    for _ in range(500):
        if os.path.exists(path): return True
        time.sleep(0.01)
    return False

tmp = tempfile.mkdtemp(prefix="skyraid-reminders-")
data, log, socket = os.path.join(tmp, "data"), os.path.join(tmp, "notify.jsonl"), os.path.join(tmp, "bus")
env = dict(os.environ, DBUS_SESSION_BUS_ADDRESS="unix:path=" + socket)
bus = subprocess.Popen([daemon, "--session", "--nofork", "--nopidfile", "--address=unix:path=" + socket],
                       stderr=subprocess.DEVNULL)
srv = None
try:
    assert wait_for(socket), "the bus daemon did not start"
    srv = subprocess.Popen([server, log], env=env)
    assert wait_for(log + ".ready"), "the notification service did not start"

    def run(*args):
        return subprocess.run([skyraid, "reminders", *args, "--data-dir", data], env=env,
                              capture_output=True, text=True, timeout=60)

    r = run()
    check(r.returncode == 0 and "no reminders pending" in r.stdout, "an empty folder has none: " + r.stdout.strip())

    now = int(time.time())
    os.makedirs(data, exist_ok=True)
    entry = lambda i, due, title: {"id": i, "due": due, "title": title, "message": "Click for details..",
                                   "icon": "bell", "color": [1, 0.92156863, 0.015686275, 1]}
    with open(os.path.join(data, "reminders.json"), "w") as f:
        json.dump({"nextId": 3, "pending": [entry(2, now + 43200, "More areas to discover.."),
                                            entry(1, now - 60, "Weapon needs upgrading")]}, f)
    r = run("list")
    lines = r.stdout.splitlines()
    check(r.returncode == 0 and lines[0] == "2 reminders pending:", "both are listed: " + r.stdout.strip())
    check(len(lines) == 3 and "#1" in lines[1] and "overdue" in lines[1] and "#2" in lines[2] and "in 11 h 59 min" in lines[2],
          "soonest first, with how long until each")

    for _ in range(2):
        r = run("show-due")
        check(r.returncode == 0, "show-due runs")
    shown = [json.loads(l) for l in open(log)] if os.path.exists(log) else []
    check([s["summary"] for s in shown] == ["Weapon needs upgrading"], "the overdue one is shown, once: %s" % shown)
    r = run()
    check("1 reminder pending:" in r.stdout and "#2" in r.stdout, "the other still waits")

    r = run("cancel")
    check(r.returncode == 0 and "no reminders pending" in run().stdout, "cancel leaves none")

    with open(os.path.join(data, "reminders.json"), "w") as f:
        f.write("{ not json")
    r = run()
    check(r.returncode == 1 and "reminders.json" in r.stderr, "a broken file is named: " + r.stderr.strip())

    r = subprocess.run([skyraid, "reminders", "frobnicate"], env=env, capture_output=True, text=True)
    check(r.returncode == 2 and "usage" in r.stderr, "an unknown action shows the usage")
finally:
    if srv: srv.terminate(); srv.wait()
    bus.terminate(); bus.wait()
    shutil.rmtree(tmp, ignore_errors=True)

sys.exit(1 if failures else 0)
