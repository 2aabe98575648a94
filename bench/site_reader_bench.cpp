// Reading cone data: a large AGS4 file (20 soundings of 2000 readings, 2 cm
// apart) and a long GEF-CPT sounding (5000 readings), parsed from memory; and
// the layers suggested from a sounding of 100,000 readings (2 km at 2 cm, the
// most an analysis takes). Run with --benchmark_repetitions=9 for medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "ags4_reader.hpp"
#include "gef_reader.hpp"
#include "layering.hpp"

namespace {

std::string Ags4Text(int soundings, int readings) {
    std::string t = "\"GROUP\",\"SCPG\"\r\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPG_CAR\"\r\n"
                    "\"UNIT\",\"\",\"\",\"-\"\r\n\"TYPE\",\"ID\",\"X\",\"2DP\"\r\n";
    for (int s = 0; s < soundings; ++s) t += "\"DATA\",\"CPT" + std::to_string(s) + "\",\"1\",\"0.75\"\r\n";
    t += "\r\n\"GROUP\",\"SCPT\"\r\n\"HEADING\",\"LOCA_ID\",\"SCPG_TESN\",\"SCPT_DPTH\",\"SCPT_RES\",\"SCPT_FRES\","
         "\"SCPT_PWP2\"\r\n\"UNIT\",\"\",\"\",\"m\",\"MPa\",\"MPa\",\"MPa\"\r\n"
         "\"TYPE\",\"ID\",\"X\",\"2DP\",\"2DP\",\"3DP\",\"3DP\"\r\n";
    char row[160];
    for (int s = 0; s < soundings; ++s)
        for (int i = 1; i <= readings; ++i) {
            std::snprintf(row, sizeof row, "\"DATA\",\"CPT%d\",\"1\",\"%.2f\",\"%.2f\",\"%.3f\",\"%.3f\"\r\n", s,
                          0.02 * i, 5.0 + (i % 97) * 0.1, 0.05 + (i % 13) * 0.001, 0.01 * i * 0.0981);
            t += row;
        }
    return t;
}

std::string GefText(int readings) {
    std::string t = "#GEFID= 1, 1, 0\r\n#TESTID= CPT-B\r\n#COLUMN= 4\r\n#COLUMNINFO= 1, m, length, 1\r\n"
                    "#COLUMNINFO= 2, MPa, qc, 2\r\n#COLUMNINFO= 3, MPa, fs, 3\r\n#COLUMNINFO= 4, MPa, u2, 6\r\n"
                    "#COLUMNVOID= 2, 9999\r\n#MEASUREMENTVAR= 3, 0.8, -, area ratio\r\n#EOH=\r\n";
    char row[120];
    for (int i = 1; i <= readings; ++i) {
        std::snprintf(row, sizeof row, "%.3f %.3f %.4f %.4f\r\n", 0.02 * i, 5.0 + (i % 97) * 0.1,
                      0.05 + (i % 13) * 0.001, 0.01 * i * 0.0981);
        t += row;
    }
    return t;
}

void Ags4TwentySoundings(benchmark::State& state) {
    const std::string text = Ags4Text(20, 2000);
    for (auto _ : state) benchmark::DoNotOptimize(quvex::sitedata::readAgs4(text, "bench.ags"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(Ags4TwentySoundings)->Unit(benchmark::kMillisecond);

void GefLongSounding(benchmark::State& state) {
    const std::string text = GefText(5000);
    for (auto _ : state) benchmark::DoNotOptimize(quvex::sitedata::readGef(text, "bench.gef"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(GefLongSounding)->Unit(benchmark::kMillisecond);

// Sand and clay alternating every 2 m, with sleeve friction and pore pressure.
void SuggestLayersOfALongSounding(benchmark::State& state) {
    quvex::sitedata::Sounding s;
    s.location = "LONG";
    s.areaRatio = 0.8;
    for (int i = 1; i <= 100000; ++i) {
        const bool sand = (i / 100) % 2 == 0;
        const double qc = sand ? 8000 + (i % 97) * 20.0 : 400 + (i % 13) * 5.0;
        s.readings.push_back({0.02 * i, qc, qc * (sand ? 0.006 : 0.045), 0.0981 * i, {}});
    }
    for (auto _ : state) {
        const auto readings = quvex::sitedata::interpret(s, {15, 0});
        benchmark::DoNotOptimize(quvex::sitedata::suggestLayers(readings, 0.5));
    }
}
BENCHMARK(SuggestLayersOfALongSounding)->Unit(benchmark::kMillisecond);

// The worst case of merging: the soil type changes at every reading, so that
// 100,000 layers of 2 cm merge into few.
void SuggestLayersWhereEveryReadingChangesType(benchmark::State& state) {
    std::vector<quvex::sitedata::Interpreted> readings(100000);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        readings[i].depth = 0.02 * static_cast<double>(i + 1);
        readings[i].ic = i % 3 == 0 ? 1.8 : i % 3 == 1 ? 2.8 : 3.2;
        readings[i].soilType = quvex::sitedata::soilTypeOfIc(readings[i].ic);
    }
    for (auto _ : state) benchmark::DoNotOptimize(quvex::sitedata::suggestLayers(readings, 0.5));
}
BENCHMARK(SuggestLayersWhereEveryReadingChangesType)->Unit(benchmark::kMillisecond);

} // namespace
