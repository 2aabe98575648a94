// A plot data file in the engine's layout with values that follow simple
// rules, so that each one read can be told apart (c, j 0-based):
//   method block c, row j: penetration 10j, skin friction 100c + j,
//     tip 200c + j, ultimate 300c + j, unit skin friction 0.1c + 0.01j
//   t-z curve c: number c + 1, depth 5 + 10c (written deepest first with
//     tzDeepestFirst); point j: t = 10c + j, z = 0.01j
//   load distribution case c, segment j: depth 60 - 20j, load 100c + j,
//     movement 0.001c
//   load-settlement row r = 1..9: 10r, 0.1r, r, 0.01r
// For the tests of the reader and of the programs that show what it reads.
#pragma once

#include <cstdio>
#include <string>

namespace quvex::project::test {

struct PlotFileText {
    int k = 2, n = 3, units = 1, governing = 1; // the header: blocks, rows, units, method
    int tzCurves = 2;
    int extraCurves = -1;    // -1: no such section
    bool cutAfterTz = false; // stop after the t-z curves
    bool tzDeepestFirst = false;

    std::string Text() const {
        std::string t;
        char buf[160];
        std::snprintf(buf, sizeof buf, " %d %d %d %d\n", k, n, units, governing);
        t += buf;
        for (int c = 0; c < k; ++c)
            for (int j = 0; j < n; ++j) {
                std::snprintf(buf, sizeof buf, "  %7.2f  %8.1f  %8.1f  %9.1f  %9.3f\n", 10.0 * j,
                              100.0 * c + j, 200.0 * c + j, 300.0 * c + j, 0.1 * c + 0.01 * j);
                t += buf;
            }
        Tz(t, tzCurves);
        if (cutAfterTz) return t;
        for (int c = 0; c < 9; ++c)
            for (int j = 0; j < n; ++j) {
                std::snprintf(buf, sizeof buf, "   %10.3E   %10.3E   %10.3E\n", 60.0 - 20 * j,
                              100.0 * c + j, 0.001 * c);
                t += buf;
            }
        for (int r = 1; r <= 9; ++r) {
            std::snprintf(buf, sizeof buf, "%17.4E%16.4E%16.4E%16.4E\n", 10.0 * r, 0.1 * r, 1.0 * r,
                          0.01 * r);
            t += buf;
        }
        if (extraCurves >= 0) Tz(t, extraCurves);
        return t;
    }

private:
    void Tz(std::string& t, int count) const {
        char buf[160];
        t += ' ';
        t += std::to_string(count);
        t += '\n';
        for (int c = 0; c < count; ++c) {
            const int place = tzDeepestFirst ? count - 1 - c : c;
            std::snprintf(buf, sizeof buf, "        %5d%11d%16.4E\n", c + 1, 10, 5.0 + 10 * place);
            t += buf;
            for (int j = 0; j < 10; ++j) {
                std::snprintf(buf, sizeof buf, "%40s%17.4E%16.4E\n", "", 10.0 * c + j, 0.01 * j);
                t += buf;
            }
        }
    }
};

} // namespace quvex::project::test
