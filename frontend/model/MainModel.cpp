/*
 * Makes the main window's decisions from strings and flags alone: the window title, the
 * recent-files list and its menu texts, the failure messages, the command-line file name, which
 * graphs may open, the update-check address and the editor's argument list. TRecentFiles is the
 * only holder of state; its vector is kept most recent first and never longer than
 * kMaxRecentFiles.
 */
#include "MainModel.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

namespace quvex {
namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

std::string MainTitle(const std::string& dataFileName) {
    fs::path path(dataFileName);
    std::string name = path.filename().string();
    // The extension is compared in lower case, so "Pile.QX6" also shows as "Pile".
    if (Lower(path.extension().string()) == ".qx6") name = path.stem().string();
    return std::string(kProgramTitle) + " - " + name;
}

void TRecentFiles::Add(const std::string& path) {
    auto found = std::find(items_.begin(), items_.end(), path);
    // A path already at the top leaves the list unchanged. A path found lower down is erased and
    // reinserted at the top, so Add never makes a path appear twice.
    if (found == items_.begin() && found != items_.end()) return;
    if (found != items_.end()) items_.erase(found);
    items_.insert(items_.begin(), path);
    if (items_.size() > kMaxRecentFiles) items_.resize(kMaxRecentFiles);
}

void TRecentFiles::Assign(const std::vector<std::string>& values) {
    items_.clear();
    for (const std::string& v : values)
        if (!v.empty() && items_.size() < kMaxRecentFiles) items_.push_back(v);
}

void TRecentFiles::Remove(const std::string& path) {
    items_.erase(std::remove(items_.begin(), items_.end(), path), items_.end());
}

std::string ReadFailureText(const TReadResult& read) {
    // The message is returned alone when there is no file name or when it already contains the
    // name, so the name is never shown twice.
    if (read.FileName.empty() || read.Message.find(read.FileName) != std::string::npos)
        return read.Message;
    return "The file \"" + read.FileName + "\" cannot be opened.\n" + read.Message;
}

std::string MissingFileText(const std::string& path) {
    return "The file \"" + path + "\" does not exist.";
}

std::string RecentCaption(int n, const std::string& path, const std::string& currentFolder) {
    std::string shown = path;
    if (!currentFolder.empty()) {
        fs::path folder = fs::path(currentFolder).lexically_normal();
        fs::path file = fs::path(path).lexically_normal();
        // lexically_relative gives an empty path when no relative form exists, and a path starting
        // with ".." when the file lies outside the folder; both cases keep the full path. For
        // example, folder /data and file /data/p/a.qx6d give "3 p/a.qx6d" for n = 3.
        fs::path relative = file.lexically_relative(folder);
        if (!relative.empty() && *relative.begin() != ".." && relative.is_relative() &&
            file.is_absolute())
            shown = relative.string();
    }
    return std::to_string(n) + " " + shown;
}

std::string RecentMenuText(int n, const std::string& path, const std::string& currentFolder) {
    std::string caption = RecentCaption(n, path, currentFolder);
    std::string text;
    for (char c : caption) {
        if (c == '&') text += '&';
        text += c;
    }
    const std::size_t digits = std::to_string(n).size();
    // The number leads the caption and doubling leaves digits untouched, so digits - 1 is the
    // index of the last digit. n = 3 inserts at 0 ("&3 …") and n = 10 inserts at 1 ("1&0 …").
    return text.insert(digits - 1, "&");
}

std::string CommandLineFile(const std::string& argument) {
    // Only the last path component is searched, so a dot in a folder name does not stop ".qx6d"
    // from being added.
    if (fs::path(argument).filename().string().find('.') == std::string::npos)
        return argument + ".qx6d";
    return argument;
}

bool IsCurrentFormat(const std::string& path) {
    return Lower(fs::path(path).extension().string()) != ".qxd";
}

std::array<bool, grCount> GraphsEnabled(bool resultsLoaded, bool plotFileExists,
                                        const TProgramData& data) {
    std::array<bool, grCount> on{};
    on.fill(resultsLoaded && plotFileExists);
    if (data.ExtraTzCurves == 0) on[grExtraTz] = false;
    if (data.Tension()) {
        on[grTip] = false;
        on[grQw] = false;
    }
    return on;
}

std::string UpdateQuery(int year, int month, int day) {
    char date[16];
    // Each field is reduced modulo 100 and zero-padded to two digits.
    std::snprintf(date, sizeof date, "%02d/%02d/%02d", month % 100, day % 100, year % 100);
    return std::string("QUVEX;2014.6.9;12/23/14;") + date;
}

std::optional<std::string> UpdateAddress(const std::string& page, int year, int month, int day) {
    const std::string scheme = "https://";
    if (Lower(page.substr(0, scheme.size())) != scheme) return std::nullopt;
    std::string rest = page.substr(scheme.size());
    // Trailing slashes are stripped so that the appended path starts with a single slash. The
    // scheme is matched in any case and is written back in lower case.
    while (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    if (rest.empty() || rest.front() == '/' || rest.front() == '@') return std::nullopt;
    for (unsigned char c : rest)
        if (c <= 0x20 || c == 0x7f || c == '\\' || c == '?' || c == '#') return std::nullopt;
    return scheme + rest + "/checkupdates/check/check.php?" + UpdateQuery(year, month, day);
}

std::vector<std::string> EditorCommand(const std::string& editorSetting, const std::string& path) {
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (char c : editorSetting) {
        // A quote toggles grouping and is itself dropped. Because it marks a word as started, ""
        // yields an empty word, and an unclosed quote runs to the end of the setting. For example,
        // the quoted program C:\Program Files\ed.exe followed by -n gives two words, keeping the
        // blank inside the quotes, and then the path.
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (inWord) words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word.push_back(c);
            inWord = true;
        }
    }
    if (inWord) words.push_back(word);
    words.push_back(path);
    return words;
}

} // namespace quvex
