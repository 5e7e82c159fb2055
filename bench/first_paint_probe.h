#pragma once
// Ends a run of the message loop right after the first paint of a top-level
// window and prints when that paint was done, so that a parent process can
// time a start from its own clock (CLOCK_MONOTONIC is shared by all
// processes on the machine), and the process's peak resident memory so far.
// With KORVALE_PROBE_SMAPS=FILE in the environment it also copies
// /proc/self/smaps to FILE at that moment, for a breakdown of the memory by
// mapping (scripts/profile_startup.sh).

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace korvale::bench {

// The line a probe prints; the parent looks for it in the child's output.
inline constexpr const char* FirstPaintTag = "first-paint-monotonic-ns";
inline constexpr const char* PeakMemoryTag = "peak-resident-kib";

inline long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

// VmHWM, the peak resident set of this process image. Read here rather than
// taken from the parent's wait4: a child started by vfork-style spawning
// inherits the parent's peak in its ru_maxrss.
inline long PeakResidentKiB() {
    long kib = -1;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status))
            if (std::sscanf(line, "VmHWM: %ld", &kib) == 1)
                break;
        std::fclose(status);
    }
    return kib;
}

inline void CopySmapsTo(const char* path) {
    std::FILE* in = std::fopen("/proc/self/smaps", "r");
    std::FILE* out = in ? std::fopen(path, "w") : nullptr;
    if (in && out) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
            std::fwrite(buffer, 1, n, out);
    }
    if (out)
        std::fclose(out);
    if (in)
        std::fclose(in);
}

// Installed on the application, so it sees the window however and wherever
// the program under test creates it.
class FirstPaintProbe : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            // Queued: it runs only once this paint and the flush of the
            // window's backing store that follows it are complete.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    const long long painted = MonotonicNanoseconds();
                    std::printf("%s %lld\n%s %ld\n", FirstPaintTag, painted, PeakMemoryTag,
                                PeakResidentKiB());
                    std::fflush(stdout);
                    if (const char* smaps = std::getenv("KORVALE_PROBE_SMAPS"))
                        CopySmapsTo(smaps);
                    // exit() rather than quit(): quit() asks the windows to
                    // close first, which a window may answer with a dialog.
                    QCoreApplication::exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

  private:
    bool seen_ = false;
};

} // namespace korvale::bench
