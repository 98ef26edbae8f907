#!/usr/bin/env python3
"""Summarises a run.sh output folder: bench_engine's JSON files and Godot's RESULT lines.

Every figure is a median over runs: for our engine, of the repetition means (each the mean of its
iterations; wall-clock and CPU time); for Godot, of the per-run frame means (wall-clock, as Godot
times its own frames). Per-item cost is (frame - empty frame) / items, each engine against its own
empty frame.
"""
import glob
import json
import os
import re
import statistics
import sys

UNIT_TO_US = {"ns": 1e-3, "us": 1.0, "ms": 1e3, "s": 1e6}


def project_times(folder):
    """name ("FrameWithWaitingTasks/10000") -> {"real": [...], "cpu": [...]} in microseconds."""
    times = {}
    for path in sorted(glob.glob(os.path.join(folder, "project-*.json"))):
        with open(path) as f:
            data = json.load(f)
        for b in data["benchmarks"]:
            if b.get("run_type") != "iteration":
                continue
            name = re.sub(r"/iterations:\d+", "", b.get("run_name", b["name"]))
            entry = times.setdefault(name, {"real": [], "cpu": []})
            entry["real"].append(b["real_time"] * UNIT_TO_US[b["time_unit"]])
            entry["cpu"].append(b["cpu_time"] * UNIT_TO_US[b["time_unit"]])
    return times


def godot_times(folder):
    """(workload, engine, items) -> {"frame": [per-run means], "check": [...]}"""
    runs = {}
    with open(os.path.join(folder, "godot.txt")) as f:
        for line in f:
            if not line.startswith("RESULT"):
                continue
            fields = dict(kv.split("=", 1) for kv in line.split()[1:] if "=" in kv)
            key = (fields["workload"], fields["engine"], int(fields["items"]))
            entry = runs.setdefault(key, {"frame": [], "check": []})
            entry["frame"].append(float(fields["frame_mean_us"]))
            entry["check"].append(" ".join(kv for kv in line.split() if kv.split("=")[0] in
                                           ("processing", "pending", "hits", "on_floor")))
    return runs


def med(values):
    return statistics.median(values) if values else float("nan")


def main(folder):
    proj = project_times(folder)
    godot = godot_times(folder)

    def p(name, kind="real"):
        return med(proj.get(name, {}).get(kind, []))

    def g(workload, items, engine="DEFAULT"):
        return med(godot.get((workload, engine, items), {}).get("frame", []))

    print("Empty frame: ours %.3f us (time rate 0), %.3f us (1 ms frame), %.3f us (one physics step); "
          "Godot %.2f us (Bullet), %.2f us (GodotPhysics)." % (
              p("EmptyFrameScale0"), p("EmptyFrame1ms"), p("EmptyPhysicsFrame"), g("empty", 0),
              g("empty", 0, "GodotPhysics")))
    print()
    rows = []
    for n in (10000, 100000):
        rows += [
            ("%d idle per-frame hooks" % n, "FrameWithIdleComponents/%d" % n, "EmptyFrameScale0", n,
             "idle_nodes", "DEFAULT", "GDScript `_process(): pass`"),
            ("%d processing Nodes, no script" % n, "FrameWithIdleComponents/%d" % n, "EmptyFrameScale0", n,
             "idle_nodes_noscript", "DEFAULT", "Godot's dispatch only"),
            ("%d waiting tasks" % n, "FrameWithWaitingTasks/%d" % n, "EmptyFrame1ms", n, "timers", "DEFAULT",
             "SceneTreeTimer + yield"),
        ]
    for n in (2000, 20000):
        rows += [
            ("physics step, %d triggers + runner" % n, "PhysicsStepWithTriggers/%d" % n, "EmptyPhysicsFrame", n,
             "physics", "DEFAULT", "Bullet"),
            ("the same, GodotPhysics" , "PhysicsStepWithTriggers/%d" % n, "EmptyPhysicsFrame", n, "physics",
             "GodotPhysics", "GodotPhysics"),
        ]
    print("| workload | ours us/frame (CPU) | Godot us/frame | Godot / ours | ours ns/item | Godot ns/item |"
          " Godot side |")
    print("|---|---|---|---|---|---|---|")
    for label, pname, pbase, items, gname, engine, note in rows:
        pf, pc, pb = p(pname), p(pname, "cpu"), p(pbase)
        gf, gb = g(gname, items, engine), g("empty", 0, engine)
        print("| %s | %.3f (%.3f) | %.2f | %.1f | %.3f | %.2f | %s |" % (
            label, pf, pc, gf, gf / pf, (pf - pb) / items * 1e3, (gf - gb) / items * 1e3, note))
    print()
    print("Frames with components that have no per-frame hook: %s." % ", ".join(
        "%s %.3f us" % (name.split("/")[1], p(name)) for name in sorted(proj) if name.startswith(
            "FrameWithHooklessComponents/")))
    print("Runner only (ground and character controller): ours %.3f us; Godot %.2f us (Bullet), %.2f us "
          "(GodotPhysics)." % (p("PhysicsStepRunnerOnly"), g("physics_runner_only", 0),
                               g("physics_runner_only", 0, "GodotPhysics")))
    print()
    print("Spread (min..max over runs, us per frame):")
    for name, values in sorted(proj.items()):
        print("- ours %s: wall %.3f..%.3f, CPU %.3f..%.3f (n=%d)" % (
            name, min(values["real"]), max(values["real"]), min(values["cpu"]), max(values["cpu"]),
            len(values["real"])))
    for (w, e, n), v in sorted(godot.items()):
        print("- Godot %s/%s/%d: %.2f..%.2f (n=%d) checks: %s" % (
            w, e, n, min(v["frame"]), max(v["frame"]), len(v["frame"]), "; ".join(sorted(set(v["check"])))))


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "/tmp/dld-godot-side-by-side")
