#pragma once
// What the render benchmarks report, the same way for the bare SDL floor and for the game's
// window: time from launch to the first presented frame, CPU time per frame after it, peak memory.
// The launching script passes its clock in ZH_LAUNCH_NS (nanoseconds since the epoch).
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace zh::bench {

inline double cpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

inline double millisecondsSinceLaunch() {
    const char* launch = std::getenv("ZH_LAUNCH_NS");
    auto now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    if (!launch) return -1;
    return (now - std::strtod(launch, nullptr) * 1e-9) * 1000;
}

inline double peakMegabytes() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;  // kilobytes on Linux
}

inline int frameCount() {
    const char* n = std::getenv("ZH_BENCH_FRAMES");
    int frames = n ? std::atoi(n) : 300;
    return frames > 0 ? frames : 300;
}

inline void report(const char* name, double firstFrameMs, double cpuPerFrameMs, int frames) {
    std::printf("%s first_frame_ms=%.1f cpu_per_frame_ms=%.3f peak_rss_mb=%.1f frames=%d\n", name, firstFrameMs,
                cpuPerFrameMs, peakMegabytes(), frames);
}

}  // namespace zh::bench
