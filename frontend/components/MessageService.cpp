#include "MessageService.hpp"

#include <cstdio>

namespace quvex {
namespace {

class TConsoleMessages : public TMessageService {
public:
    void Show(TMessageKind, const std::string& text, const std::string&) override {
        std::fprintf(stderr, "%s\n", text.c_str());
    }
    TAnswer Ask(const std::string& text, const std::string&, bool withCancel) override {
        std::fprintf(stderr, "%s\n", text.c_str());
        return withCancel ? TAnswer::Cancel : TAnswer::No;
    }
};

TConsoleMessages& ConsoleMessages() {
    static TConsoleMessages console;
    return console;
}

TMessageService*& Current() {
    static TMessageService* current = nullptr;
    return current;
}

} // namespace

TMessageService& Messages() {
    TMessageService* s = Current();
    return s != nullptr ? *s : ConsoleMessages();
}

TMessageService* SetMessageService(TMessageService* service) {
    TMessageService* previous = Current();
    Current() = service;
    return previous;
}

void TRecordedMessages::Show(TMessageKind kind, const std::string& text,
                             const std::string& caption) {
    Entries.push_back({kind, text, caption});
}

TAnswer TRecordedMessages::Ask(const std::string& text, const std::string& caption,
                               bool withCancel) {
    Entries.push_back({TMessageKind::Confirmation, text, caption});
    if (Answers.empty()) return withCancel ? TAnswer::Cancel : TAnswer::No;
    TAnswer a = Answers.front();
    Answers.pop_front();
    return a;
}

std::vector<std::string> TRecordedMessages::Texts() const {
    std::vector<std::string> texts;
    for (const auto& e : Entries)
        texts.push_back(e.Text);
    return texts;
}

} // namespace quvex
