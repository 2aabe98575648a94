#!/usr/bin/env python3
"""Length study: ultimate capacity of the steel-pipe example against pile length,
for three diameters, by each of its methods.

    PYTHONPATH=build/python python3 examples/python/length_study.py --out length-study.png
"""
import argparse
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402

import quvex  # noqa: E402

HERE = Path(__file__).resolve().parent
DIAMETERS = [18, 24, 30]           # outside diameter, in (wall 0.5 in)
LENGTHS = range(40, 101, 2)        # total length, ft


def main() -> None:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--project", default=HERE.parent / "steel-pipe-sand-clay.qx6d")
    parser.add_argument("--out", default="length-study.png")
    args = parser.parse_args()

    base = quvex.read(args.project)
    # The soil must reach the longest pile plus two diameters: the last layer is
    # carried on to 110 ft (its values now spread from its top to 110 ft).
    base.layers[-1].bottom = 110
    variants = []
    for d in DIAMETERS:
        for length in LENGTHS:
            p = base.copy()
            p.pile.outside_diameter, p.pile.inside_diameter = d, d - 1
            p.pile.total_length = length
            variants.append((d, length, p))
    results = quvex.run_many([p for _, _, p in variants], jobs=2)

    fig, ax = plt.subplots(figsize=(8, 5.5), dpi=150)
    styles = {"FHWA": ":", "USACE": "--", "API RP-2A": "-"}
    colours = dict(zip(DIAMETERS, ["tab:blue", "tab:orange", "tab:green"]))
    for d in DIAMETERS:
        rows = [(length, r) for (dd, length, _), r in zip(variants, results) if dd == d and r.ok]
        for method in base.methods:
            ax.plot([length for length, _ in rows],
                    [r.tip.loc[method, "ultimate"] for _, r in rows],
                    styles.get(method, "-."), color=colours[d], label=f'{d} in, {method}')
    units = results[0].units
    ax.set_xlabel(f"Total pile length ({base.input_units['length']}, "
                  f"stickup {base.pile.stickup_length:g} {base.input_units['length']})")
    ax.set_ylabel(f"Ultimate compression capacity ({units['ultimate']})")
    ax.set_title(f"Length study of {Path(args.project).name}: open steel pipe, wall 0.5 in\n"
                 "ultimate capacity at the tip against total length, by outside diameter",
                 fontsize=10)
    ax.grid(True, alpha=0.4)
    ax.legend(fontsize=8, ncol=3, loc="upper left")
    fig.tight_layout()
    fig.savefig(args.out)
    refused = [f"{d} in, {length} ft: {r.failure}"
               for (d, length, _), r in zip(variants, results) if not r.ok]
    for line in refused:
        print("refused:", line)
    print(args.out)


if __name__ == "__main__":
    main()
