// What the main window decides without any widget: its title, the recent
// files list, the command-line file name, which result graphs may open, the
// update-check address and the editor command.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "DataUnit.hpp"
#include "ResultGraphs.hpp"

namespace quvex {

inline constexpr const char* kProgramTitle = "QUVEX 2014.6.9";
inline constexpr const char* kMsgSaveQuery = "Do you want to save any changes?";
inline constexpr const char* kMsgEditorFailed = "An error occurred in running the Word Processor";
inline constexpr int kMaxRecentFiles = 10;

// "QUVEX 2014.6.9 - " and the file name without its folder, spelt as on
// disk; a ".qx6" extension is dropped, any other kept.
std::string MainTitle(const std::string& dataFileName);

// Up to ten paths, the most recent first.
class TRecentFiles {
public:
    // Moves `path` to the top (exact comparison), dropping the tenth when new.
    void Add(const std::string& path);
    const std::vector<std::string>& Items() const { return items_; }
    int Count() const { return static_cast<int>(items_.size()); }
    // From stored values "File1".."File10"; empty values are skipped.
    void Assign(const std::vector<std::string>& values);
    void Clear() { items_.clear(); }
    // Takes `path` out of the list (exact comparison).
    void Remove(const std::string& path);

private:
    std::vector<std::string> items_;
};

// The File menu caption of entry n (1-based): "n path", the path relative to
// `currentFolder` when it lies inside it.
std::string RecentCaption(int n, const std::string& path, const std::string& currentFolder);
// The File menu's item for recent file n (1..10): RecentCaption with an
// access key on its number ("&1 …" to "&9 …", "1&0 …") and every "&" of the
// path doubled so that it shows as itself.
std::string RecentMenuText(int n, const std::string& path, const std::string& currentFolder);

// The message for a file that could not be opened: the reading failure,
// preceded by the file's name when the failure does not name it.
std::string ReadFailureText(const TReadResult& read);

// The message for a file asked for that no longer exists.
std::string MissingFileText(const std::string& path);

// A data file name from the command line: ".qx6d" appended when the file
// name holds no ".".
std::string CommandLineFile(const std::string& argument);

// True when the path names an older-format project (".qxd", any case); the
// current format is read for ".qx6d" and, from the open dialog, for anything
// not chosen as ".qxd".
bool IsCurrentFormat(const std::string& path);

// Which graph items are enabled: all only with results loaded and the plot
// data file present; extra t-z needs ExtraTzCurves; tip and Q-w need compression.
std::array<bool, grCount> GraphsEnabled(bool resultsLoaded, bool plotFileExists,
                                        const TProgramData& data);

// The query of the update check: "QUVEX;2014.6.9;12/23/14;" + the date given
// as mm/dd/yy.
std::string UpdateQuery(int year, int month, int day);

// The update check's address on the page set in the settings:
// page + "/checkupdates/check/check.php?" + the query.  Only an https page
// with a host and no blanks or control characters gives one; anything else
// (another scheme, a local file, a command) gives none.
std::optional<std::string> UpdateAddress(const std::string& page, int year, int month, int day);

// The command that starts the text editor on `path`: the editor setting
// split into words (blanks separate them, double quotes group them), then
// the path as one word of its own, whatever characters it holds.
std::vector<std::string> EditorCommand(const std::string& editorSetting, const std::string& path);

} // namespace quvex
