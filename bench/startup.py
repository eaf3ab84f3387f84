"""Start-up and memory of the program against two baselines, from outside.

The baselines: the window's own form with stock controls (vorlands_baseline), and the
honest floor, a stock window with the same controls and texts set once, with no icon and
no font loading (vorlands_floor).

Run on an X server of its own (bench/startup.sh does so). Each run starts one program and
polls the screen until the yellow puzzle panel is on it: the window has been shown and
painted. Then the peak resident set (VmHWM) is read from /proc and the program is closed.
The two programs take turns, so that drifts of the machine hit both alike.
"""
import os
import statistics
import subprocess
import sys
import time

from Xlib import X, display

# Imported from the source tree, which the run leaves as it found it: no __pycache__.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import form  # noqa: E402  (the form's geometry, from window/U_Vorlands.ui)

# A point inside the yellow panel, near its lower right corner, below and beside the
# puzzle's text (a point halfway in fell on a letter), from where the form puts the frame.
FRAME, CONTROLS = form.design()
PANEL = CONTROLS["Memo1"]
PROBE = (FRAME[0] + PANEL[0] + PANEL[2] - 8, FRAME[1] + PANEL[1] + PANEL[3] - 8)
YELLOW = (255, 255, 0)


def pixel(root):
    image = root.get_image(PROBE[0], PROBE[1], 1, 1, X.ZPixmap, 0xFFFFFFFF)
    blue, green, red = image.data[0], image.data[1], image.data[2]
    return red, green, blue


def peak_rss_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    raise RuntimeError("no VmHWM")


def one_run(root, program):
    env = dict(os.environ, LC_ALL="C.UTF-8")
    start = time.monotonic()
    process = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    while pixel(root) != YELLOW:
        if process.poll() is not None:
            raise RuntimeError(f"{program} exited early")
        if time.monotonic() - start > 20:
            raise RuntimeError(f"{program} never painted")
        time.sleep(0.0005)
    shown = time.monotonic() - start
    time.sleep(0.3)  # let it settle before reading its peak memory
    rss = peak_rss_kib(process.pid)
    process.terminate()
    process.wait()
    while pixel(root) == YELLOW:
        time.sleep(0.001)
    return shown, rss


def quartiles(values):
    q = statistics.quantiles(values, n=4)
    return f"{q[0]:.3f}-{q[2]:.3f}"


def main():
    program, baseline, floor = sys.argv[1], sys.argv[2], sys.argv[3]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 31
    root = display.Display().screen().root
    names = {program: "vorlands", baseline: "baseline", floor: "floor"}
    for name in names:  # warm the caches for all, untimed
        one_run(root, name)
    results = {name: [] for name in names}
    for _ in range(runs):
        for name in names:
            results[name].append(one_run(root, name))

    print(f"runs each: {runs}, taking turns")
    for name, label in names.items():
        times = [t * 1000 for t, _ in results[name]]
        rss = [r / 1024 for _, r in results[name]]
        print(f"{label:>9} start-up: median {statistics.median(times):6.1f} ms (quartiles {quartiles(times)}, "
              f"min {min(times):.1f}, max {max(times):.1f});  peak RSS median {statistics.median(rss):.1f} MiB")
    for other in (baseline, floor):
        ratios = [p[0] / o[0] for p, o in zip(results[program], results[other])]
        memory = [p[1] / o[1] for p, o in zip(results[program], results[other])]
        print(f"vorlands / {names[other]:<8} start-up: median of pairs {statistics.median(ratios):.3f} "
              f"(quartiles {quartiles(ratios)});  peak RSS {statistics.median(memory):.3f}")


if __name__ == "__main__":
    main()
