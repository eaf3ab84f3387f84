"""The command line against Python's math.comb and PARI/GP, and against the floor.

For each course, every program's output is first checked against ours (Python prints
the same lines; GP cannot group digits, so it prints the CSV rows and is compared with
--format csv). Then, round after round, hyperfine times each command once, so that the
programs alternate and a drift of the machine hits them alike; the medians, their
ratios, the output sizes and each program's peak memory are reported. The floor is
writing as many bytes as our lines take to /dev/null (head -c of /dev/zero); the CSV is
also timed into a pipe (wc -c), against the pipe's floor, the same bytes through the same
pipe in head's 8 KiB writes; their ratios are printed after each course. Outputs are
compared through their SHA-256 digests as they stream, so nothing is saved: at 100,000
holes the lines alone take 2.45 GB.
    cli.py PROGRAM ROUNDS
"""
import hashlib
import json
import os
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PYTHON_PEER = os.path.join(HERE, "..", "tests", "cli", "lines.py")
GP_PEER = os.path.join(HERE, "lines.gp")

# (holes, par, peers that finish in reasonable time there, rounds for them)
COURSES = [
    (100, 400, ("python", "gp"), None),
    (1000, 4000, ("python", "gp"), None),
    (10000, 40000, ("python", "gp"), None),
    (100000, 400000, ("gp",), 1),
    (1000000, 4990000, ("python", "gp"), 1),
]


def gp_command(holes, par):
    return f"echo 'H={holes}; P={par}; read(\"{GP_PEER}\")' | gp -q -s 4000000000"


def commands(program, holes, par):
    env = "LC_ALL=C.UTF-8"
    return {
        "ours": f"{env} {program} --holes {holes} --par {par}",
        "ours csv": f"{env} {program} --holes {holes} --par {par} --format csv",
        "python": f"/usr/bin/python3 {PYTHON_PEER} {holes} {par}",
        "gp": gp_command(holes, par),
    }


def digest(command):
    """The SHA-256 of the command's output and its length, read as it streams."""
    process = subprocess.Popen(command, shell=True, stdout=subprocess.PIPE)
    sha, size = hashlib.sha256(), 0
    while chunk := process.stdout.read(1 << 20):
        sha.update(chunk)
        size += len(chunk)
    if process.wait() != 0:
        sys.exit(f"{command} failed")
    return sha.hexdigest(), size


def peak_kib(command):
    result = subprocess.run(["/usr/bin/time", "-f", "%M", "sh", "-c", f"{command} > /dev/null"],
                            capture_output=True, text=True, check=True)
    return int(result.stderr.strip().splitlines()[-1])


def time_round(named):
    """One hyperfine run of each command, in turn; seconds by name."""
    with tempfile.NamedTemporaryFile(suffix=".json") as report:
        subprocess.run(["hyperfine", "--runs", "1", "--style", "none", "--export-json", report.name]
                       + [f"{command} > /dev/null" for command in named.values()],
                       check=True, stdout=subprocess.DEVNULL)
        results = json.load(open(report.name))["results"]
    return {name: result["mean"] for name, result in zip(named, results)}


def main():
    program, rounds = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    previous = None
    print(f"{'course':>22} {'program':>9} {'median s':>10} {'spread s':>17} {'vs ours':>8} {'peak MiB':>9} {'bytes':>14}")
    for holes, par, peers, peer_rounds in COURSES:
        named = commands(program, holes, par)
        lines, lines_size = digest(named["ours"])
        csv, csv_size = digest(named["ours csv"])
        named["floor"] = f"head -c {lines_size} /dev/zero"
        named["csv piped"] = f"{named['ours csv']} | wc -c"
        named["pipe floor"] = f"head -c {csv_size} /dev/zero | wc -c"
        sizes = {"ours": lines_size, "ours csv": csv_size, "floor": lines_size, "csv piped": csv_size,
                 "pipe floor": csv_size}
        for peer in peers:
            reference = lines if peer == "python" else csv
            if digest(named[peer])[0] != reference:
                sys.exit(f"{peer} printed other lines for {holes} holes, par {par}")
            sizes[peer] = sizes["ours" if peer == "python" else "ours csv"]
        timed = {name: named[name] for name in ("ours", "ours csv", "floor", "csv piped", "pipe floor") + peers}
        times = {name: [] for name in timed}
        for r in range(rounds):
            subset = timed if peer_rounds is None or r < peer_rounds else {
                name: command for name, command in timed.items() if name not in peers}
            for name, seconds in time_round(subset).items():
                times[name].append(seconds)
        medians = {name: statistics.median(values) for name, values in times.items()}
        peaks = {name: peak_kib(command) / 1024 for name, command in timed.items() if name in ("ours", "ours csv") + peers}
        course = f"{holes:,} holes, par {par:,}"
        for name in timed:
            own = "ours csv" if name == "gp" else "ours"
            ratio = medians[name] / medians[own] if name in ("python", "gp") else (
                medians["ours"] / medians["floor"] if name == "floor" else 1.0)
            spread = f"{min(times[name]):.4f}-{max(times[name]):.4f}"
            peak = f"{peaks[name]:.1f}" if name in peaks else ""
            print(f"{course:>22} {name:>9} {medians[name]:10.4f} {spread:>17} {ratio:8.2f} {peak:>9} {sizes[name]:>14,}")
            course = ""
        slower = max(medians["ours csv"], medians["pipe floor"])
        print(f"{'':>22} csv piped: {medians['csv piped'] / medians['ours csv']:.2f}x its /dev/null time, "
              f"{medians['csv piped'] / slower:.2f}x the slower of that and the pipe's floor")
        if previous is not None and holes == previous[0] * 10 and par == 4 * holes:
            print(f"{'':>22} ours grew {medians['ours'] / previous[1]:.1f}x in time and "
                  f"{sizes['ours'] / previous[2]:.1f}x in bytes from {previous[0]:,} holes")
        previous = (holes, medians["ours"], sizes["ours"])
    print("vs ours: a peer's time over ours (GP against --format csv); on the floor's line, ours over the floor")


if __name__ == "__main__":
    main()
