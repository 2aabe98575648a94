#include "DesktopApplication.hpp"

#include <new>
#include <stdexcept>
#include <string>

#include "MessageService.hpp"

namespace quvex {

bool TDesktopApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::bad_alloc&) {
        Messages().Error(kOutOfMemoryText);
    } catch (const std::exception& e) {
        std::string what = e.what();
        if (what.size() > 200) what = what.substr(0, 200) + "\u2026";
        Messages().Error("The last action failed and was not completed: " + what);
    }
    return false;
}

} // namespace quvex
