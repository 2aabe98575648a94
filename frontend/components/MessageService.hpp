// Every message box of the front end goes through one service, so that the
// program shows modal boxes while tests record what would have been shown.
#pragma once

#include <deque>
#include <string>
#include <vector>

namespace quvex {

enum class TMessageKind { Information, Warning, Error, Confirmation };
enum class TAnswer { Yes, No, Cancel, Ok };

class TMessageService {
public:
    virtual ~TMessageService() = default;
    // An empty caption stands for the program's title.
    virtual void Show(TMessageKind kind, const std::string& text, const std::string& caption) = 0;
    // Yes / No (and Cancel when `withCancel`) question.
    virtual TAnswer Ask(const std::string& text, const std::string& caption, bool withCancel) = 0;

    void Information(const std::string& text, const std::string& caption = {}) {
        Show(TMessageKind::Information, text, caption);
    }
    void Warning(const std::string& text, const std::string& caption = {}) {
        Show(TMessageKind::Warning, text, caption);
    }
    void Error(const std::string& text, const std::string& caption = {}) {
        Show(TMessageKind::Error, text, caption);
    }
    TAnswer YesNo(const std::string& text, const std::string& caption = {}) {
        return Ask(text, caption, false);
    }
    TAnswer YesNoCancel(const std::string& text, const std::string& caption = {}) {
        return Ask(text, caption, true);
    }
};

// The service in force.  Until the program installs its own, messages go to
// standard error and questions are answered Cancel (No without Cancel).
TMessageService& Messages();
// Installs `service` (nullptr restores the default) and returns the previous one.
TMessageService* SetMessageService(TMessageService* service);

// Records every message; questions take the queued answers in order
// (Cancel, or No without Cancel, when the queue is empty).
class TRecordedMessages : public TMessageService {
public:
    struct TEntry {
        TMessageKind Kind;
        std::string Text;
        std::string Caption;
    };
    void Show(TMessageKind kind, const std::string& text, const std::string& caption) override;
    TAnswer Ask(const std::string& text, const std::string& caption, bool withCancel) override;

    std::vector<TEntry> Entries;
    std::deque<TAnswer> Answers;
    std::vector<std::string> Texts() const;
    void Clear() { Entries.clear(); }
};

// Installs a recorder for the lifetime of the object, then restores the
// previous service.
class TScopedMessageRecorder : public TRecordedMessages {
public:
    TScopedMessageRecorder() : previous_(SetMessageService(this)) {}
    ~TScopedMessageRecorder() override { SetMessageService(previous_); }
    TScopedMessageRecorder(const TScopedMessageRecorder&) = delete;
    TScopedMessageRecorder& operator=(const TScopedMessageRecorder&) = delete;

private:
    TMessageService* previous_;
};

} // namespace quvex
