"""The lines on one thread and on several, to /dev/null and into a pipe, in each arithmetic.

CSV and the lines at H holes, par 4H, in every arithmetic the processor runs, on one to
four threads: to /dev/null, and into wc -c on a core of its own. Each run of N threads has
N cores of its own, and into a pipe one more (one thread's text goes to a thread that
writes it; several threads write their own, in order, and to /dev/null each its parts at
their places). The pipe's floor is the same bytes through
the same pipe in dd's 8 KiB writes; the anchor (bench/Anchor.cpp) makes the same CSV the
shortest way on one core, where the processor has AVX-512. Round after round every command
runs once, so that the commands alternate and a drift of the machine (this one's speed
wanders by half from minute to minute) hits them alike. Prints each command's median and
fastest time, and each ratio as the median of its rounds' ratios: the two times of one
round were taken a few seconds apart, where the machine's drift between rounds is far
larger.
    threads.py PROGRAM ANCHOR ROUNDS HOLES
"""
import os
import statistics
import subprocess
import sys
import time

program, anchor, rounds, holes = sys.argv[1], sys.argv[2], int(sys.argv[3]), int(sys.argv[4])
par = 4 * holes
cores = os.cpu_count()
reader = cores - 1
if cores < 6:
    print(f"note: {cores} processors; the runs of 4 threads and the pipe's reader share them")


def runs(arithmetic):
    return subprocess.run([program, "--holes", "1", "--par", "3", "--arithmetic", arithmetic],
                          stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


arithmetics = [name for name in ("avx512", "avx2", "portable") if runs(name)]
commands = {}
for format in ("csv", "lines"):
    size = subprocess.run(f"{program} --holes {holes} --par {par} --format {format} --threads 1 | wc -c",
                          shell=True, capture_output=True, text=True, check=True).stdout.strip()
    commands[(format, "floor")] = (f"taskset -c 0 dd if=/dev/zero bs=8K count={int(size) // 8192} status=none"
                                   f" | taskset -c {reader} wc -c >/dev/null")
    for arithmetic in arithmetics:
        for threads in (1, 2, 3, 4):
            run = f"{program} --holes {holes} --par {par} --format {format} --threads {threads} --arithmetic {arithmetic}"
            commands[(format, arithmetic, threads, "null")] = f"taskset -c 0-{threads - 1} {run} >/dev/null"
            commands[(format, arithmetic, threads, "piped")] = (f"taskset -c 0-{threads} {run}"
                                                                 f" | taskset -c {reader} wc -c >/dev/null")
if "avx512" in arithmetics:
    commands[("csv", "anchor")] = f"taskset -c 0 {anchor} {holes} {par} >/dev/null"

times = {key: [] for key in commands}
for _ in range(rounds):
    for key, command in commands.items():
        start = time.perf_counter()
        subprocess.run(command, shell=True, check=True)
        times[key].append(time.perf_counter() - start)
median = {key: statistics.median(values) for key, values in times.items()}


def shown(key):
    return f"{median[key]:.3f} s (fastest {min(times[key]):.3f} s)"


def ratio(key, *over):
    """The median over the rounds of key's time against the slowest of `over`'s in that round."""
    return statistics.median(times[key][i] / max(times[o][i] for o in over) for i in range(rounds))


for format in ("csv", "lines"):
    floor = (format, "floor")
    print(f"{format}: the pipe's floor {shown(floor)}")
    for arithmetic in arithmetics:
        one = (format, arithmetic, 1, "null")
        for threads in (1, 2, 3, 4):
            null = (format, arithmetic, threads, "null")
            piped = (format, arithmetic, threads, "piped")
            print(f"  {arithmetic:>8}, {threads} thread(s): /dev/null {shown(null)}, {ratio(one, null):.2f}x one thread;"
                  f" piped {shown(piped)}, {ratio(piped, null):.2f}x its /dev/null time,"
                  f" {ratio(piped, null, floor):.2f}x the slower of that and the floor")
    if format == "csv" and ("csv", "anchor") in median:
        print(f"  the anchor: {shown(('csv', 'anchor'))}; one thread of avx512 takes"
              f" {ratio(('csv', 'avx512', 1, 'null'), ('csv', 'anchor')):.2f}x its time")
    elif format == "csv":
        print("  the anchor: not run, since this processor has no AVX-512")
    if format == "lines":
        for arithmetic in arithmetics:
            print(f"  {arithmetic:>8}, 1 thread: the lines take"
                  f" {ratio(('lines', arithmetic, 1, 'null'), ('csv', arithmetic, 1, 'null')):.2f}x the CSV's time")
