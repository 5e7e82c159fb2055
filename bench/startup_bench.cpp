// Start-up to the first painted main window and peak memory of KORVALE,
// side by side with two yardsticks: a minimal Qt Widgets window with one
// Latin label (minimal_window.cpp) and the same window with one Japanese
// label in the program's face (japanese_window.cpp), the fair floor for a
// program that shows Japanese.
//
// Every sample is a fresh process, started and timed from here: the clock
// runs from just before the process is spawned until the end of the first
// paint of its window, which the child reports together with its peak
// resident set up to then (VmHWM).
// The KORVALE child is this executable started again with a private first
// argument: it builds the window through RunKorvale, exactly as the program
// does, with only an event filter on the application added.
//
// Usage: startup_bench [--samples N] [--out FILE]   (run in a folder holding
// korvale.dat; FILE receives the medians as "name value" lines for
// scripts/bench.sh)

#include "app/startup.h"
#include "first_paint_probe.h"

#include <QApplication>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <iterator>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using korvale::bench::FirstPaintTag;
using korvale::bench::MonotonicNanoseconds;
using korvale::bench::PeakMemoryTag;

constexpr const char* KorvaleChildArgument = "--korvale-first-paint-child";
constexpr int ChildTimeoutMs = 60'000;

int RunKorvaleChild(int argc, char** argv) {
    QApplication app(argc, argv);
    korvale::bench::FirstPaintProbe probe;
    app.installEventFilter(&probe);
    return RunKorvale(app);
}

struct Sample {
    double startupMs = 0;
    double cpuMs = 0;   // user and system time of the whole child process
    double peakMiB = 0; // up to the first paint
};

// Starts one child, waits for it and returns its figures, or nothing (with
// the child's output on stderr) when it did not report a first paint.
std::optional<Sample> RunOnce(const std::string& program, const std::vector<std::string>& arguments) {
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        std::perror("pipe2");
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDERR_FILENO);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    pid_t pid = 0;
    const long long started = MonotonicNanoseconds();
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program.c_str(), std::strerror(spawned));
        close(out[0]);
        return std::nullopt;
    }

    std::string output;
    bool timedOut = false;
    for (;;) {
        pollfd fd{out[0], POLLIN, 0};
        const int ready = poll(&fd, 1, ChildTimeoutMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            timedOut = true;
            kill(pid, SIGKILL);
            break;
        }
        char buffer[4096];
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(n));
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }

    const std::size_t at = output.find(FirstPaintTag);
    if (timedOut || at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s gave no first paint%s; its output:\n%s\n", program.c_str(),
                     timedOut ? " (stopped after 60 s)" : "", output.c_str());
        return std::nullopt;
    }
    const long long painted = std::atoll(output.c_str() + at + std::strlen(FirstPaintTag));
    const std::size_t peakAt = output.find(PeakMemoryTag);
    const long peakKiB =
        peakAt == std::string::npos ? -1 : std::atol(output.c_str() + peakAt + std::strlen(PeakMemoryTag));
    if (peakKiB <= 0) {
        std::fprintf(stderr, "%s reported no peak memory; its output:\n%s\n", program.c_str(),
                     output.c_str());
        return std::nullopt;
    }
    const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; };
    return Sample{static_cast<double>(painted - started) / 1e6, ms(usage.ru_utime) + ms(usage.ru_stime),
                  static_cast<double>(peakKiB) / 1024.0};
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Series {
    const char* label;
    const char* key; // heads the names in the --out file
    std::string program;
    std::vector<std::string> arguments;
    std::vector<double> startupMs;
    std::vector<double> cpuMs;
    std::vector<double> peakMiB;
};

std::string SelfPath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0)
        return {};
    return std::string(path, static_cast<std::size_t>(n));
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], KorvaleChildArgument) == 0)
        return RunKorvaleChild(argc, argv);

    int samples = 21;
    const char* outPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--samples") == 0 && i + 1 < argc)
            samples = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc)
            outPath = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--samples N] [--out FILE]\n", argv[0]);
            return 2;
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Without its data the program stops at a modal message box.
    struct stat data {};
    if (stat("korvale.dat", &data) != 0) {
        std::fprintf(stderr, "startup_bench: run it in a folder holding korvale.dat (e.g. data/)\n");
        return 2;
    }

    Series series[] = {
        {"KORVALE main window", "korvale", SelfPath(), {KorvaleChildArgument}, {}, {}, {}},
        {"Japanese label window", "japanese", KORVALE_JAPANESE_WINDOW, {}, {}, {}, {}},
        {"minimal Qt window", "minimal", KORVALE_MINIMAL_WINDOW, {}, {}, {}, {}},
    };
    constexpr int SeriesCount = static_cast<int>(std::size(series));
    // One unrecorded start of each first, so that all find the libraries in
    // the page cache alike; then they take turns, each round starting with
    // the next one, so that a burst of load on the machine falls on all.
    for (int i = -1; i < samples; ++i) {
        for (int k = 0; k < SeriesCount; ++k) {
            Series& s = series[(i + 1 + k) % SeriesCount];
            const std::optional<Sample> sample = RunOnce(s.program, s.arguments);
            if (!sample)
                return 1;
            if (i >= 0) {
                s.startupMs.push_back(sample->startupMs);
                s.cpuMs.push_back(sample->cpuMs);
                s.peakMiB.push_back(sample->peakMiB);
            }
        }
    }

    const auto range = [](const std::vector<double>& v) {
        return std::pair{*std::min_element(v.begin(), v.end()), *std::max_element(v.begin(), v.end())};
    };
    std::printf("Start-up to the end of the first paint, and peak resident memory\n"
                "medians of %d fresh processes each, QT_QPA_PLATFORM=%s\n"
                "(CPU: user and system time of the whole process, exit included)\n\n",
                samples, qgetenv("QT_QPA_PLATFORM").constData());
    std::printf("%-24s %12s %19s %10s %10s\n", "", "start-up ms", "(min - max)", "CPU ms", "peak MiB");
    for (const Series& s : series) {
        const auto [lo, hi] = range(s.startupMs);
        std::printf("%-24s %12.1f %8.1f - %8.1f %10.1f %10.1f\n", s.label, Median(s.startupMs), lo, hi,
                    Median(s.cpuMs), Median(s.peakMiB));
    }
    const Series& k = series[0];
    for (const Series* yardstick : {&series[1], &series[2]}) {
        const Series& y = *yardstick;
        std::printf("KORVALE / %-14s %11.2fx %19s %9.2fx %9.2fx\n", y.key,
                    Median(k.startupMs) / Median(y.startupMs), "", Median(k.cpuMs) / Median(y.cpuMs),
                    Median(k.peakMiB) / Median(y.peakMiB));
    }

    if (outPath) {
        FILE* f = std::fopen(outPath, "w");
        if (!f) {
            std::perror(outPath);
            return 1;
        }
        std::fprintf(f, "samples %d\n", samples);
        for (const Series& s : series)
            std::fprintf(f, "%s_startup_ms %.3f\n%s_cpu_ms %.3f\n%s_peak_mib %.3f\n", s.key,
                         Median(s.startupMs), s.key, Median(s.cpuMs), s.key, Median(s.peakMiB));
        std::fclose(f);
    }
    return 0;
}
