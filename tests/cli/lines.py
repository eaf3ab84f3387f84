"""The result lines, or the CSV rows, for H holes and a total par of P, made with
Python's own big integers and math.comb: an independent route to the program's output.
    lines.py H P [csv]
"""
import math
import sys

sys.set_int_max_str_digits(0)  # Python refuses to print more than 4,300 digits otherwise
holes, par = int(sys.argv[1]), int(sys.argv[2])
csv = len(sys.argv) > 3 and sys.argv[3] == "csv"
out = sys.stdout
if csv:
    out.write("par3,par4,par5,arrangements\n")
for a in range(holes + 1):
    b = 5 * holes - par - 2 * a
    c = holes - a - b
    if b < 0 or c < 0:
        continue
    n = math.comb(holes, a) * math.comb(holes - a, b)
    if csv:
        out.write(f"{a},{b},{c},{n}\n")
    else:
        noun = "arrangement" if n == 1 else "arrangements"
        out.write(f"{a:3d} par three, {b:3d} par four, {c:3d} par five, (with {n:,} {noun})\n")
