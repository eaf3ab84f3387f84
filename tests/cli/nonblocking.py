#!/usr/bin/python3
"""Standard output left non-blocking by another program that shares it (Node.js leaves its
pipes and terminals so): a pipe and a terminal that the reader drains only after a pause,
so that the program's writes meet a full buffer. Every byte must still come, as into a
file, with exit 0 and nothing on standard error.
    nonblocking.py PROGRAM
"""
import fcntl
import os
import pty
import subprocess
import sys
import tempfile
import time
import tty

program = sys.argv[1]
environment = dict(os.environ, LC_ALL="C.UTF-8")
failures = []


def nonblocking(fd):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)


def drained(reader):
    """Everything the reader gets, up to the end: EOF on a pipe, EIO on a terminal."""
    chunks = []
    while True:
        try:
            chunk = os.read(reader, 1 << 16)
        except OSError:
            break
        if not chunk:
            break
        chunks.append(chunk)
    return b"".join(chunks)


def check(kind, args):
    with tempfile.TemporaryFile() as expected:
        subprocess.run([program, *args], stdout=expected, env=environment, check=True)
        expected.seek(0)
        want = expected.read()
    if kind == "pipe":
        reader, writer = os.pipe()
    else:
        reader, writer = pty.openpty()
        tty.setraw(writer)  # the bytes as written: no \r before each \n
    nonblocking(writer)
    process = subprocess.Popen([program, *args], stdout=writer, stderr=subprocess.PIPE, env=environment)
    os.close(writer)
    time.sleep(0.3)  # the program fills the pipe or the terminal meanwhile
    got = drained(reader)
    os.close(reader)
    error = process.stderr.read()
    status = process.wait()
    shown = " ".join(args)
    if status != 0 or error:
        failures.append(f"{kind} {shown}: exit {status}, standard error {error[:200]!r}")
    elif got != want:
        failures.append(f"{kind} {shown}: {len(got)} bytes where a file gets {len(want)}, or others")
    else:
        print(f"non-blocking {kind}, {shown}: {len(got)} bytes, as into a file")


# One thread writing, one writing while another walks (a large course into a pipe), and
# walkers sharing a course, whose chunks a thread of their own writes; and a terminal,
# which stdio would buffer by lines.
check("pipe", ["--holes", "3000", "--par", "12000", "--threads", "1"])
check("pipe", ["--holes", "30000", "--par", "120000", "--threads", "1", "--format", "csv"])
check("pipe", ["--holes", "30000", "--par", "120000", "--threads", "4"])
check("terminal", ["--holes", "3000", "--par", "12000", "--threads", "1"])
for failure in failures:
    print("FAIL:", failure)
sys.exit(1 if failures else 0)
