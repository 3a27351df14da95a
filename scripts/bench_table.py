#!/usr/bin/env python3
"""Prints plink_bench's JSON results as a table: one row per benchmark with
its median wall time and main-thread processor time (over repetitions), or
for whole frames the frame and floor medians and their ratios, next to the
target each is held to. On a shared, loaded machine the wall clock is
inflated by waiting for a core; the processor time is not."""
import json
import sys

# name prefix -> (what is compared, target); the first prefix that matches
# wins. A frame at a render scale below 1 is shown against the same floor
# without a target.
TARGETS = {
    "BM_LevelGeneration50": ("ms", 15.0),
    "BM_LevelStart50": ("ms", 30.0),
    "BM_WorldFrame50": ("ms", 2.0),
    # One world step: what a displayed frame at 60 frames per second runs.
    "BM_StepsPerFrame50/60": ("ms", 0.5),
    "BM_RenderFrame/level:1/scale:100": ("ratio", 1.7),
    "BM_RenderFrame/level:50/scale:100": ("ratio", 1.8),
    "BM_RenderFrame": ("ratio", None),
    "BM_HalfScaleAgainstFull": ("half", 0.4),
    "BM_FrameParts": ("parts", None),
    "BM_StartupParts": ("startup", None),
}

# The steps of a start, in order, as BM_StartupParts names them.
STARTUP_STEPS = ("game_state", "level", "resources", "of_which_sky", "first_frame", "total")

# The parts of a frame, in drawing order, as BM_FrameParts names them.
PARTS = ("scene", "bloom_blur", "composite", "motion_blur", "hud_menu", "parts_sum")


def to_ms(value, unit):
    return value * {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[unit]


def verdict(wall, cpu, limit):
    if wall <= limit:
        return "ok"
    return "ok by cpu" if cpu <= limit else "ABOVE"


def main(path):
    with open(path) as source:
        runs = json.load(source)["benchmarks"]
    rows = {}
    for run in runs:
        name = run["run_name"]
        for suffix in ("/manual_time",):
            name = name.replace(suffix, "")
        if run.get("error_occurred"):
            rows[name] = ("skipped: " + run.get("error_message", ""), "", "")
            continue
        kind = run.get("aggregate_name", "")
        if kind not in ("", "median"):
            continue
        if kind == "" and name in rows:
            continue  # one repetition; its median row wins
        wall = to_ms(run["real_time"], run["time_unit"])
        cpu = to_ms(run["cpu_time"], run["time_unit"])
        figure = f"wall {wall:9.3f} ms   cpu {cpu:9.3f} ms"
        target = ""
        mark = ""
        for prefix, (compared, limit) in TARGETS.items():
            if not name.startswith(prefix):
                continue
            if compared == "ratio":
                figure = (f"frame {run.get('frame_ms', 0):.0f} ms / floor {run.get('floor_ms', 0):.0f} ms"
                          f" = {run.get('ratio', 0):.2f};  cpu {run.get('frame_cpu_ms', 0):.0f}"
                          f" / {run.get('floor_cpu_ms', 0):.0f} = {run.get('cpu_ratio', 0):.2f}")
                if limit is not None:
                    target = f"ratio <= {limit:g}"
                    mark = verdict(run.get("ratio", 0), run.get("cpu_ratio", 0), limit)
            elif compared == "half":
                figure = (f"half {run.get('half_ms', 0):.0f} ms / full {run.get('full_ms', 0):.0f} ms"
                          f" = {run.get('half_to_full', 0):.2f}")
                target = f"ratio <= {limit:g}"
                mark = "ok" if run.get("half_to_full", 0) <= limit else "ABOVE"
            elif compared == "startup":
                figure = "; ".join(f"{step} {run.get(step + '_ms', 0):.0f} ms" for step in STARTUP_STEPS)
            elif compared == "parts":
                figure = "; ".join(
                    f"{part} {run.get(part + '_ms', 0):.1f} ms ({run.get(part + '_of_floor', 0):.2f})"
                    for part in PARTS) + f"; floor {run.get('floor_ms', 0):.1f} ms"
            else:
                target = f"<= {limit:g} ms"
                mark = verdict(wall, cpu, limit)
            break
        rows[name] = (figure, target, mark)

    width = max([len(name) for name in rows] + [9])
    figures = max([len(row[0]) for row in rows.values()] + [6])
    print(f"{'benchmark':<{width}}  {'median':<{figures}}  {'target':<12}")
    print("-" * (width + figures + 26))
    for name, (figure, target, mark) in rows.items():
        print(f"{name:<{width}}  {figure:<{figures}}  {target:<12}  {mark}")


if __name__ == "__main__":
    main(sys.argv[1])
