#!/usr/bin/env python3
"""What a careless user or a damaged folder hands the program: each is refused with a message that
names what is wrong (and, for a flag, what it takes), promptly, and a player's progress is never
changed by a run of one level.

    check_bad_input.py SKYRAID CONTENT
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

SKIP = 77
failures = []


def run(args, timeout=60, env=None):
    started = time.monotonic()
    try:
        done = subprocess.run(args, capture_output=True, text=True, timeout=timeout, env=env,
                              stdin=subprocess.DEVNULL)
        return done.returncode, done.stdout + done.stderr, time.monotonic() - started
    except subprocess.TimeoutExpired:
        return None, "(did not end)", time.monotonic() - started


def expect(what, result, code, text, most_seconds=30):
    got_code, out, seconds = result
    if got_code != code or text not in out or seconds > most_seconds:
        failures.append(f"{what}: exit {got_code} (wanted {code}), {seconds:.1f} s (at most {most_seconds}); "
                        f"wanted '{text}' in:\n{out[-800:]}")
    else:
        print(f"ok: {what}")


def saved_level(folder):
    with open(os.path.join(folder, "PlayerSave.save")) as f:
        return int(re.search(r"<levelNo>(-?\d+)</levelNo>", f.read()).group(1))


def main():
    skyraid, content = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="skyraid-bad-input-") as tmp:
        # --- check-content on folders the game cannot run ---------------------------------------
        empty = os.path.join(tmp, "empty")
        os.makedirs(empty)
        expect("check-content on an empty folder", run([skyraid, "check-content", empty]), 1,
               "holds no content files")
        no_main = os.path.join(tmp, "no-main")
        shutil.copytree(content, no_main)
        os.remove(os.path.join(no_main, "scenes", "main.json"))
        expect("check-content without scenes/main.json", run([skyraid, "check-content", no_main]), 1,
               "scenes/main.json: no scene named 'Main'")
        no_level = os.path.join(tmp, "no-level")
        shutil.copytree(content, no_level)
        main_file = os.path.join(no_level, "scenes", "main.json")
        with open(main_file) as f:
            scene = json.load(f)
        for o in scene["objects"]:
            if "LevelManager" in o.get("components", {}):
                o["components"]["LevelManager"]["levels"] = []
        with open(main_file, "w") as f:
            json.dump(scene, f)
        expect("check-content with no level", run([skyraid, "check-content", no_level]), 1,
               "names a level: there is nothing to play")
        bad_font = os.path.join(tmp, "bad-font")
        shutil.copytree(content, bad_font)
        font = os.path.join(bad_font, "fonts", "DejaVuSans.ttf")
        with open(font, "rb") as f:
            head = f.read(3000)
        with open(font, "wb") as f:
            f.write(head)
        os.remove(os.path.join(bad_font, "fonts", "DejaVuSans-Bold.ttf"))
        os.symlink("/dev/zero", os.path.join(bad_font, "fonts", "DejaVuSans-Bold.ttf"))
        expect("check-content with a font cut short", run([skyraid, "check-content", bad_font]), 1,
               "DejaVuSans.ttf: damaged")
        expect("check-content with a font linked to a device", run([skyraid, "check-content", bad_font]), 1,
               "DejaVuSans-Bold.ttf: not a regular file but a device")

        # --- flags given what they do not take -------------------------------------------------
        for flag, value, takes in [("--level", "0", "a level number from 1 to"),
                                   ("--level", "100001", "a level number from 1 to"),
                                   ("--pilot", "bogus", "auto, idle, hints"),
                                   ("--shop", "maybe", "off or greedy"),
                                   ("--max-seconds", "0", "a number of seconds above 0"),
                                   ("--trace", "soon", "a number of seconds above 0")]:
            expect(f"sim {flag} {value}", run([skyraid, "sim", flag, value]), 2, f"{flag} takes {takes}", 10)
        expect("sim --level with nothing after it", run([skyraid, "sim", "--level"]), 2, "not nothing", 10)

        # --- a script of the wrong size or kind ------------------------------------------------
        data = os.path.join(tmp, "data")
        long_frame = os.path.join(tmp, "long.txt")
        with open(long_frame, "w") as f:
            f.write(f"{2**63 - 1} tap 10 10\n")
        expect("a script frame of LONG_MAX", run([skyraid, "sim", "--data-dir", data, "--pilot", "script",
                                                  long_frame]), 1, "is out of range (frames run from 1 to")
        fifo = os.path.join(tmp, "script.fifo")
        os.mkfifo(fifo)
        expect("a script that is a FIFO", run([skyraid, "sim", "--data-dir", data, "--pilot", "script", fifo]), 1,
               "script.fifo: not a regular file but a FIFO", 10)
        expect("a script that is a folder", run([skyraid, "sim", "--data-dir", data, "--pilot", "script", tmp]), 1,
               "not a regular file but a folder", 10)
        expect("a script from /dev/zero", run([skyraid, "sim", "--data-dir", data, "--pilot", "script",
                                               "/dev/zero"]), 1, "not a regular file but a device", 10)

        # --- the reminders store of the wrong kind ---------------------------------------------
        for kind in ["fifo", "device"]:
            folder = os.path.join(tmp, "reminders-" + kind)
            os.makedirs(folder)
            store = os.path.join(folder, "reminders.json")
            os.mkfifo(store) if kind == "fifo" else os.symlink("/dev/zero", store)
            # list fails on it; show-due names it and goes on (it shows what it can: nothing)
            for command, code in [("list", 1), ("show-due", 0)]:
                expect(f"reminders {command} with a store that is a {kind}",
                       run([skyraid, "reminders", command, "--data-dir", folder], timeout=20), code,
                       "reminders.json: not a regular file", 10)

        # --- one level never changes a player's progress ----------------------------------------
        player = os.path.join(tmp, "player")
        code, out, _ = run([skyraid, "sim", "--data-dir", player, "--level", "1", "--max-seconds", "200"], 300)
        if code == SKIP:
            print("skipped the runs: " + out.strip())
        else:
            with open(os.path.join(player, "PlayerSave.save")) as f:
                text = f.read()
            with open(os.path.join(player, "PlayerSave.save"), "w") as f:
                f.write(re.sub(r"<levelNo>\d+</levelNo>", "<levelNo>5</levelNo>", text))
            expect("sim --level 1 on a folder at level 5",
                   run([skyraid, "sim", "--data-dir", player, "--level", "1", "--max-seconds", "200"], 300), 0,
                   "is played on a copy", 300)
            if saved_level(player) != 5:
                failures.append(f"sim --level 1 left the save at level {saved_level(player)}, not 5")
            script = os.path.join(tmp, "up.txt")
            with open(script, "w") as f:
                f.write("30 tap 347 943\n60 down 347 1010\n61 move 347 960\n62 move 347 930\n3601 up 347 930\n")
            results = {}
            for name, args in [("auto", []), ("script", ["--pilot", "script", script])]:
                code, out, _ = run([skyraid, "sim", "--level", "7", "--max-seconds", "20", *args], 300)
                lines = [json.loads(line) for line in out.splitlines() if line.startswith("{")]
                results[name] = lines[0] if code == 0 and lines else {"error": out[-400:]}
            auto, scripted = results["auto"], results["script"]
            if scripted.get("level") != 7 or scripted.get("targets_registered") != auto.get("targets_registered"):
                failures.append(f"sim --level 7 --pilot script did not fly level 7: {scripted} (level 7: {auto})")
            else:
                print(f"ok: sim --level 7 --pilot script flies level 7 ({auto['targets_registered']} targets)")
            if saved_level(player) != 5:
                failures.append(f"a later run left the save at level {saved_level(player)}, not 5")

        # --- a picture that cannot be written -------------------------------------------------
        xvfb = shutil.which("xvfb-run")
        if xvfb:
            shot = os.path.join(tmp, "shot.txt")
            with open(shot, "w") as f:
                f.write("5 shot /dev/full\n")
            env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="x11")
            window = [xvfb, "-a", "-s", "-screen 0 720x1280x24", skyraid, "--data-dir", os.path.join(tmp, "w"),
                      "--script", shot, "--frames", "10"]
            result = run(window, 120, env)
            # Another test's X server may take the display number first, and under a loaded machine
            # xvfb-run itself may fail to remove its temporary folder after the game has exited: both
            # are the X wrapper's, not the game's, so the run is tried again.
            wrapper_faults = ("Xvfb failed to start", "problem while cleaning up temporary directory")
            for _ in range(3):
                if not any(fault in result[1] for fault in wrapper_faults):
                    break
                time.sleep(1)
                result = run(window, 120, env)
            expect("the window's shot into /dev/full", result, 1, "png /dev/full: not a regular file", 120)
        else:
            print("skipped: the window's shot (no xvfb-run)")
    if failures:
        sys.exit("\n".join(failures))
    print("check_bad_input: all cases passed")


if __name__ == "__main__":
    main()
