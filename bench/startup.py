"""Start-up and memory of the program against the bare baseline window, from outside.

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

# A point inside the yellow panel: the frame goes to (35, 58) and the panel starts 8 px in.
PROBE = (35 + 60, 58 + 60)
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


def main():
    program, baseline = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 21
    root = display.Display().screen().root
    one_run(root, program)  # warm the caches for both, untimed
    one_run(root, baseline)
    results = {program: [], baseline: []}
    for _ in range(runs):
        for name in (program, baseline):
            results[name].append(one_run(root, name))

    def report(name):
        times = [t for t, _ in results[name]]
        rss = [r for _, r in results[name]]
        return statistics.median(times), statistics.median(rss), min(times), max(times)

    t_prog, rss_prog, lo_p, hi_p = report(program)
    t_base, rss_base, lo_b, hi_b = report(baseline)
    print(f"runs each:              {runs}")
    print(f"vorlands  start-up:     median {t_prog * 1000:7.1f} ms  (min {lo_p * 1000:.1f}, max {hi_p * 1000:.1f})")
    print(f"baseline  start-up:     median {t_base * 1000:7.1f} ms  (min {lo_b * 1000:.1f}, max {hi_b * 1000:.1f})")
    ratios = [p[0] / b[0] for p, b in zip(results[program], results[baseline])]
    print(f"start-up ratio:         median of pairs {statistics.median(ratios):.3f}, of medians {t_prog / t_base:.3f}")
    print(f"vorlands  peak RSS:     median {rss_prog / 1024:7.1f} MiB")
    print(f"baseline  peak RSS:     median {rss_base / 1024:7.1f} MiB")
    print(f"memory ratio:           {rss_prog / rss_base:.3f}")


if __name__ == "__main__":
    main()
