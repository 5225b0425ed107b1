// States per second of the steam routines over grids of superheated and
// saturated states, as the F4 density action would compute them.

#include <benchmark/benchmark.h>

#include <vector>

#include "calc/steam.h"

namespace {

struct State {
    double P; // psia, 0 = not given
    double T; // °F, 0 = not given
};

// Superheated: 25 pressures from 1 to 5000 psia times 25 temperatures from
// 250 to 1500 °F, the liquid states left out (sub-regions 2 and 3).
std::vector<State> superheated_grid() {
    std::vector<State> states;
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 25; ++j) {
            const double P = 1.0 + i * (5000.0 - 1.0) / 24; // psia
            const double T = 250.0 + j * 50.0;              // °F
            if (T >= 705.5 || P <= sat_pressure(T)) states.push_back({P, T});
        }
    return states;
}

// Saturated: 300 temperatures from 32 to 705 °F and 300 pressures from 1 to 3200 psia.
std::vector<State> saturated_grid() {
    std::vector<State> states;
    for (int i = 0; i < 300; ++i) states.push_back({0.0, 32.0 + i * (705.0 - 32.0) / 299});
    for (int i = 0; i < 300; ++i) states.push_back({1.0 + i * (3200.0 - 1.0) / 299, 0.0});
    return states;
}

// The same grids by IAPWS-IF97 (its superheated states above 3208 psia near
// the critical point are region 3, inverted by a scan and Newton steps).
void run(benchmark::State& bench, const std::vector<State>& states, bool saturated,
         SteamTables tables = SteamTables::IFC67) {
    for (auto _ : bench) {
        for (const State& s : states) {
            double P = s.P, T = s.T;
            benchmark::DoNotOptimize(tables == SteamTables::IF97 ? steam_volume_if97(P, T, saturated)
                                                                 : steam_volume(P, T, saturated));
        }
    }
    bench.SetItemsProcessed(static_cast<int64_t>(bench.iterations() * states.size()));
}

void BM_SteamSuperheated(benchmark::State& bench) { run(bench, superheated_grid(), false); }
void BM_SteamSaturated(benchmark::State& bench) { run(bench, saturated_grid(), true); }
void BM_SteamSuperheatedIf97(benchmark::State& bench) {
    run(bench, superheated_grid(), false, SteamTables::IF97);
}
void BM_SteamSaturatedIf97(benchmark::State& bench) {
    run(bench, saturated_grid(), true, SteamTables::IF97);
}

} // namespace

BENCHMARK(BM_SteamSuperheated);
BENCHMARK(BM_SteamSaturated);
BENCHMARK(BM_SteamSuperheatedIf97);
BENCHMARK(BM_SteamSaturatedIf97);
