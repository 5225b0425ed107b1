#pragma once
// The plant index the benchmarks run: the README's liquid line, each row with
// its own tag and flow; and the peak memory of a child process.

#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace bench {

inline std::string write_index(const std::string& dir, int rows) {
    const std::string path = dir + "/plant.csv";
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return "";
    std::fputs("tag,model,pipe_size,schedule,fluid,fluid_name,goal,flow_unit,flow_max,flow_nom,"
               "flow_min,pres_unit,pres_kind,pres_max,pres_nom,pres_min,temp_unit,temp_max,"
               "temp_nom,temp_min,density_unit,density_max,density_nom,density_min\r\n",
               f);
    for (int i = 0; i < rows; ++i)
        std::fprintf(f,
                     "FT-%06d,QA01-05-H-T1,6,SCH 40,Liquid,Water,DP from Mass flow,lbm/hr,%d,300000,"
                     "250000,PSI,Gauge,100,100,100,\xC2\xB0" "F,60,60,60,lbm/ft^3,62.3,62.3,62.3\r\n",
                     i, 400000 + i);
    std::fclose(f);
    return path;
}

// The peak resident memory (KiB) of the child process and those it waited
// for, once it has ended with status 0; -1 when it failed.
inline long peak_kib_of(pid_t child) {
    int status = 0;
    rusage usage{};
    if (child < 0 || ::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0)
        return -1;
    return usage.ru_maxrss;
}

} // namespace bench
