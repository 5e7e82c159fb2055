#pragma once
// Ends a run of the message loop right after the first paint of a top-level
// window and prints when that paint was done, so that a parent process can
// time a start from its own clock (CLOCK_MONOTONIC is shared by all
// processes on the machine).

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace korvale::bench {

// The line a probe prints; the parent looks for it in the child's output.
inline constexpr const char* FirstPaintTag = "first-paint-monotonic-ns";

inline long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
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
                    std::printf("%s %lld\n", FirstPaintTag, MonotonicNanoseconds());
                    std::fflush(stdout);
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
