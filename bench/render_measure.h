#pragma once
// What the window benchmarks report, the same way for the floor and for the game: time from
// launch to the first presented frame, then over the measured frames the CPU time per frame, the
// frames per second of real time, and the peak memory. The launching script passes its clock in
// ZH_LAUNCH_NS (nanoseconds since the epoch); ZH_BENCH_FRAMES sets the measured frames.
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

// Made right after the first frame is presented; report() after the measured frames.
struct Measure {
    double firstFrameMs = millisecondsSinceLaunch();
    int frames = frameCount();
    double cpuStart = cpuSeconds();
    std::chrono::steady_clock::time_point wallStart = std::chrono::steady_clock::now();

    void restart() {  // after frames that should not count (warming up)
        cpuStart = cpuSeconds();
        wallStart = std::chrono::steady_clock::now();
    }
    void report(const char* name) const {
        double cpuMs = (cpuSeconds() - cpuStart) * 1000 / frames;
        double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        std::printf("%s first_frame_ms=%.1f cpu_per_frame_ms=%.3f fps=%.2f peak_rss_mb=%.1f\n", name, firstFrameMs,
                    cpuMs, wall > 0 ? frames / wall : 0, peakMegabytes());
    }
};

}  // namespace zh::bench
