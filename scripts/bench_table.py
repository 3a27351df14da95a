#!/usr/bin/env python3
"""Prints plink_bench's JSON results as a table: one row per benchmark with
its median (over repetitions, or the frame medians the render benchmark
reports itself) and the target it is held to."""
import json
import sys

# name prefix -> (what is compared, target, unit)
TARGETS = {
    "BM_LevelGeneration50": ("median", 15.0, "ms"),
    "BM_LevelStart50": ("median", 30.0, "ms"),
    "BM_WorldFrame50": ("median", 2.0, "ms"),
    "BM_RenderFrame": ("ratio", 2.5, ""),
}


def to_ms(value, unit):
    return value * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]


def main(path):
    with open(path) as source:
        runs = json.load(source)["benchmarks"]
    rows = {}
    for run in runs:
        if run.get("error_occurred"):
            rows[run["run_name"]] = ("skipped: " + run.get("error_message", ""), "", "")
            continue
        kind = run.get("aggregate_name", "")
        if kind not in ("", "median"):
            continue
        name = run["run_name"]
        if name.endswith("/manual_time"):
            name = name[: -len("/manual_time")]
        if kind == "" and name in rows:
            continue  # a repetition; the median row follows or came first
        median = to_ms(run["real_time"], run["time_unit"])
        figure = f"{median:10.3f} ms"
        target = ""
        verdict = ""
        for prefix, (compared, limit, unit) in TARGETS.items():
            if not name.startswith(prefix):
                continue
            if compared == "ratio":
                ratio = run.get("ratio", 0.0)
                figure = (f"{run.get('frame_ms', 0.0):10.3f} ms, floor "
                          f"{run.get('floor_ms', 0.0):.3f} ms, ratio {ratio:.2f}")
                target = f"ratio <= {limit}"
                verdict = "ok" if ratio <= limit else "ABOVE"
            else:
                target = f"<= {limit:g} {unit}"
                verdict = "ok" if median <= limit else "ABOVE"
        rows[name] = (figure, target, verdict)

    width = max([len(name) for name in rows] + [9])
    print(f"{'benchmark':<{width}}  {'median':<44}  {'target':<14}  ")
    print("-" * (width + 66))
    for name, (figure, target, verdict) in rows.items():
        print(f"{name:<{width}}  {figure:<44}  {target:<14}  {verdict}")


if __name__ == "__main__":
    main(sys.argv[1])
