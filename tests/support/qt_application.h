// Test support: the one QApplication of a test (or benchmark) process, created on first use on
// Qt's offscreen platform unless QT_QPA_PLATFORM names another, and a way to run the main event
// loop once to its end. Header only; main thread only.
#pragma once

#include <QApplication>
#include <QMetaObject>

namespace testing_support {

inline QApplication& qtApplication() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance()))
        return *existing;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "sorvane";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends: Qt objects of one test may outlive it.
    static auto* created = new QApplication(argc, argv);
    return *created;
}

// Runs the main event loop until it has ended once. A process in which a test told the
// application to terminate can start afresh afterwards.
inline void finishApplicationRun() {
    QMetaObject::invokeMethod(
        &qtApplication(), [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    QApplication::exec();
}

}  // namespace testing_support
