#!/usr/bin/python3
"""Times mapbox earcut (Debian python3-mapbox-earcut) on the polygons bench_triangulate wrote.

Each line of the file: a case name, then rings "x y x y ..." separated by " | " (the outline
first, then the holes); lines of one name are turns of one polygon, taken in turn as the bench
does. Prints the median time per point of each case, or of the one case named after the
file; reading the file is not timed.
"""
import statistics
import sys
import time

try:
    import mapbox_earcut
    import numpy
except ImportError:
    print("earcut: python3-mapbox-earcut is not installed (scripts/setup installs it)")
    sys.exit(0)


def read_cases(path):
    """The cases in file order, each a list of (vertices, ring ends) turns."""
    cases = {}
    with open(path, encoding="ascii") as lines:
        for line in lines:
            name, _, rings_text = line.partition(":")
            rings = [numpy.array(ring.split(), dtype=numpy.float64).reshape(-1, 2) for ring in rings_text.split("|")]
            vertices = numpy.concatenate(rings)
            ends = numpy.cumsum([len(ring) for ring in rings]).astype(numpy.uint32)
            cases.setdefault(name.strip(), []).append((vertices, ends))
    return cases


def time_case(turns):
    runs = []
    for _ in range(3):
        count = 0
        start = time.perf_counter()
        while True:
            vertices, ends = turns[count % len(turns)]
            mapbox_earcut.triangulate_float64(vertices, ends)
            count += 1
            elapsed = time.perf_counter() - start
            if elapsed > 0.2:
                break
        runs.append(elapsed / count)
    return statistics.median(runs)


def main():
    cases = read_cases(sys.argv[1])
    if len(sys.argv) > 2:
        cases = {sys.argv[2]: cases[sys.argv[2]]}
    for name, turns in cases.items():
        seconds = time_case(turns)
        vertices, ends = turns[0]
        triangles = len(mapbox_earcut.triangulate_float64(vertices, ends)) // 3
        print(f"earcut {name:<24} {seconds * 1e6:10.1f} us  time/point={seconds * 1e9 / len(vertices):8.1f}ns"
              f"  triangles={triangles}")


main()
