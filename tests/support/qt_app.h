// The one application object of a Qt test program, made on first use with
// the program's event dispatcher (idle when the queue empties).
#pragma once

#include <QApplication>

#include "runtime/idle.h"

namespace mq::test {

inline QApplication& QtApp() {
    static int argc = 1;
    static char name[] = "mq-tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        UseQueueEmptyIdle();
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace mq::test
