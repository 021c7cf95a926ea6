#!/usr/bin/env python3
"""The command line as a user meets it: help is not an error, a bad argument is refused before any
work, a replay that does not end as recorded fails, and faulty replay files and runs to watch are
refused.

    check_command_line.py SKYRAID

Each case runs `skyraid ...` in a fresh data folder and checks the exit status and a part of what
it wrote. Exits 77 (skipped) when the content has no levels to record.
"""
import os
import subprocess
import sys
import tempfile
import time

SKIP = 77


def run(skyraid, data, *args, timeout=120, cwd=None):
    started = time.monotonic()
    done = subprocess.run([skyraid, *args[:1], "--data-dir", data, *args[1:]] if args and args[0] == "sim"
                          else [skyraid, *args], capture_output=True, text=True, timeout=timeout, cwd=cwd)
    return done.returncode, done.stdout + done.stderr, time.monotonic() - started


def main():
    skyraid = sys.argv[1]
    failures = []
    with tempfile.TemporaryDirectory(prefix="skyraid-cli-test-") as tmp:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        replay = os.path.join(tmp, "level1.replay")
        code, out, _ = run(skyraid, data, "sim", "--level", "1", "--seed", "7", "--record", replay)
        if code == SKIP:
            print("skipped: " + out.strip())
            sys.exit(SKIP)
        if code != 0:
            sys.exit(f"recording level 1 failed ({code}): {out}")
        text = open(replay).read()

        def variant(name, new_text):
            path = os.path.join(tmp, name)
            with open(path, "w") as f:
                f.write(new_text)
            return path

        other_level = variant("other-level.replay", text.replace("\nlevel 1\n", "\nlevel 2\n"))
        cut_short = variant("cut.replay", text[:-3])
        no_end = variant("no-end.replay", text[: text.rindex("end ")])
        huge_steps = variant("huge.replay", "skyraid-replay 2\nseed 7\nlevel 1\nsteps 2147483647\ns 0 0 1\n"
                                            "end won 1\n")
        old = variant("old.replay", text.replace("skyraid-replay 2", "skyraid-replay 1")[: text.rindex("end ")])
        # Runs to watch (skyraid --watch): refused before any window opens, the file and the fault named.
        other_build = variant("other-build.run", "skyraid-run 1\nbuild 000000000000\nseed 1\nlevel 1\nstage 0\n"
                                                  "battle 1\nsteps 0\nend won 1\n")
        run_cut = variant("cut.run", "skyraid-run 1\nbuild 000000000000\nseed 1\nlevel 1\nsteps 10\ns 2 0")

        # (what, arguments, exit status, a part of the output, at most this many seconds)
        cases = [
            ("skyraid --help", ["--help"], 0, "usage: skyraid", 30),
            ("sim --help", ["sim", "--help"], 0, "usage: skyraid sim", 30),
            ("check-content --help", ["check-content", "--help"], 0, "usage: skyraid check-content", 30),
            ("reminders --help", ["reminders", "--help"], 0, "usage: skyraid reminders", 30),
            ("gallery --help", ["gallery", "--help"], 0, "usage: skyraid gallery", 30),
            ("seed beyond its type", ["sim", "--seed", "18446744073709551616"], 2, "--seed takes a whole number", 30),
            ("negative seed", ["sim", "--seed", "-1"], 2, "--seed takes a whole number", 30),
            ("window seed beyond its type", ["--seed", "18446744073709551616"], 2, "usage: skyraid", 30),
            ("window negative seed", ["--seed", "-1"], 2, "usage: skyraid", 30),
            ("replay from a device", ["sim", "--pilot", "replay", "/dev/zero"], 1, "/dev/zero: not a regular file", 30),
            ("record into a missing folder", ["sim", "--level", "1", "--record", os.path.join(tmp, "none", "r.replay")],
             2, "does not exist", 10),
            ("record onto a folder", ["sim", "--level", "1", "--record", tmp + "/"], 2, "names a folder", 10),
            ("replay as recorded", ["sim", "--pilot", "replay", replay], 0, '"won":true', 120),
            ("replay with another level", ["sim", "--pilot", "replay", other_level], 1,
             "but was recorded as won", 60),
            ("replay cut short", ["sim", "--pilot", "replay", cut_short], 1, "the last line is cut short", 30),
            ("replay without its end", ["sim", "--pilot", "replay", no_end], 1, "no \"end\" line", 30),
            ("replay of 2^31 steps", ["sim", "--pilot", "replay", huge_steps, "--max-seconds", "5"], 1,
             "but was recorded as won on frame 1", 60),
            ("old replay without an end", ["sim", "--pilot", "replay", old], 0, "its result cannot be checked", 120),
            ("watch a missing run", ["--watch", os.path.join(tmp, "none.run")], 2, "none.run", 30),
            ("watch a replay", ["--watch", replay], 2, "level1.replay:1: not a skyraid run", 30),
            ("watch another build's run", ["--watch", other_build], 2,
             "recorded by another version of Skyraid (000000000000)", 30),
            ("watch a run cut short", ["--watch", run_cut], 2, "cut.run:6: the last line is cut short", 30),
            ("watch a device", ["--watch", "/dev/zero"], 2, "/dev/zero: not a regular file", 30),
        ]
        for what, args, want_code, want_text, most_seconds in cases:
            code, out, seconds = run(skyraid, data, *args)
            if code != want_code or want_text not in out or seconds > most_seconds:
                failures.append(f"{what}: exit {code} (wanted {want_code}), {seconds:.1f} s (at most {most_seconds}); "
                                f"wanted '{want_text}' in:\n{out[-600:]}")
            else:
                print(f"ok: {what}")
        # Started from a folder with no content in it, the program finds the content it was built with.
        elsewhere = os.path.join(tmp, "elsewhere")
        os.makedirs(elsewhere)
        for what, args, want_text in [("check-content from another folder", ["check-content"], "no errors"),
                                      ("sim from another folder", ["sim", "--level", "1", "--max-seconds", "1"],
                                       '"level":1')]:
            code, out, _ = run(skyraid, data, *args, cwd=elsewhere)
            if code != 0 or want_text not in out:
                failures.append(f"{what}: exit {code}; wanted '{want_text}' in:\n{out[-600:]}")
            else:
                print(f"ok: {what}")
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
