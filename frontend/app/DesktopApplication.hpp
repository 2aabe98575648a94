// The desktop program's application object. Every user action starts in an
// event: one that runs out of memory (a huge file imported, a huge paste) or
// fails unexpectedly is ended with a message, and the program, with the
// user's unsaved project, goes on instead of ending ("terminate called...").
#pragma once

#include <QApplication>

namespace quvex {

inline constexpr const char* kOutOfMemoryText =
    "There was not enough memory for the last action; it was not completed. The project is as it "
    "was before it and can be saved.";

class TDesktopApplication : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace quvex
