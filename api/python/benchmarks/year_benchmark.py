"""The years of api/planetvis_benchmark.cpp from Python, each the median of its runs in
milliseconds, to compare with the C++ figures (the interpreter's start not counted).
Usage: PYTHONPATH=build/python python3 api/python/benchmarks/year_benchmark.py"""

import statistics
import time

import planetvis


def median_ms(call, runs=30):
    call()
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        call()
        times.append((time.perf_counter() - start) * 1000)
    return statistics.median(times)


for method in ("precise", "classic"):
    ms = median_ms(lambda: planetvis.year(2024, "saturn", latitude=40.71, longitude=-74.01,
                                          timezone="America/New_York", method=method))
    print(f"{method} year from Python: {ms:.2f} ms")
