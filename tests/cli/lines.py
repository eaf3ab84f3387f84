"""The result lines, the CSV rows or the totals for H holes and a total par of P, made with
Python's own big integers: an independent route to the program's output.
    lines.py H P            the lines, from math.comb
    lines.py H P csv        the CSV rows
    lines.py H P summary    the summary sentence, from the sum of math.comb's counts
    lines.py H P trinomial  the sum alone, as the coefficient of x^(P - 3H) in (1 + x + x^2)^H,
                            stepped by its own recurrence: no binomial at all
"""
import math
import sys

sys.set_int_max_str_digits(0)  # Python refuses to print more than 4,300 digits otherwise
holes, par = int(sys.argv[1]), int(sys.argv[2])
mode = sys.argv[3] if len(sys.argv) > 3 else "lines"
out = sys.stdout


def mixes():
    for a in range(holes + 1):
        b = 5 * holes - par - 2 * a
        c = holes - a - b
        if b >= 0 and c >= 0:
            yield a, b, c, math.comb(holes, a) * math.comb(holes - a, b)


def trinomial():
    """(1 + x + x^2)^H = f has (1 + x + x^2) f' = H (1 + 2x) f, so its coefficients obey
    (k + 1) a[k + 1] = (H - k) a[k] + (2H - k + 1) a[k - 1]; and a[k] = a[2H - k]."""
    k = par - 3 * holes
    if k < 0 or k > 2 * holes:
        return 0
    k = min(k, 2 * holes - k)
    before, now = 0, 1
    for j in range(k):
        before, now = now, ((holes - j) * now + (2 * holes - j + 1) * before) // (j + 1)
    return now


def counted(n, noun, plural):
    return f"{n:,} {noun if n == 1 else plural}"


if mode == "trinomial":
    out.write(f"{trinomial()}\n")
elif mode == "summary":
    found = list(mixes())
    course = f"{counted(holes, 'hole', 'holes')}, par {par:,}"
    if found:
        total = sum(n for *_, n in found)
        out.write(f"{course}: {counted(len(found), 'mix', 'mixes')}, {counted(total, 'arrangement', 'arrangements')}.\n")
    else:
        make = "makes" if holes == 1 else "make"
        out.write(f"{course}: no mix fits; {counted(holes, 'hole', 'holes')} {make} par {3 * holes:,} to {5 * holes:,}.\n")
else:
    if mode == "csv":
        out.write("par3,par4,par5,arrangements\n")
    for a, b, c, n in mixes():
        if mode == "csv":
            out.write(f"{a},{b},{c},{n}\n")
        else:
            noun = "arrangement" if n == 1 else "arrangements"
            out.write(f"{a:3d} par three, {b:3d} par four, {c:3d} par five, (with {n:,} {noun})\n")
