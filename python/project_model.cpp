#include "project_model.hpp"

#include <quvex/file_read.hpp>
#include <quvex/project/project_checks.hpp>
#include <quvex/project/project_file.hpp>

#include <cerrno>
#include <filesystem>
#include <new>

namespace quvex::python {
namespace {

// The message on one line: the module's exceptions carry one line each.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

void raise(const Status& status) {
    if (!status) throw BadValue(status.error().message);
}

} // namespace

std::string readWholeFile(const std::string& path) {
    constexpr std::size_t kLimit = format::kMaxFileBytes;
    quvex::io::BoundedRead read = quvex::io::readFileBounded(path, kLimit);
    if (read.failure == quvex::io::BoundedRead::Failure::None) return std::move(read.text);
    if (read.failure == quvex::io::BoundedRead::Failure::CannotRead && read.error == ENOMEM)
        throw std::bad_alloc();
    throw FileFailed(path + ": " + quvex::io::describeReadFailure(read, kLimit));
}

Project readProject(const std::string& path, std::vector<std::string>& notKept) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        throw FileMissing("no such project file: " + path);
    Expected<project::OpenedProject> read = project::openProject(path, project::formatOfPath(path));
    if (!read) throw BadValue(oneLine(read.error().text()));
    if (read->cptProblem) throw BadValue(oneLine(read->cptProblem->text()));
    for (const Error& e : read->notKept)
        notKept.push_back(oneLine(e.text()));
    return std::move(read->project);
}

void checkProject(const Project& p) {
    raise(project::checkProject(p));
}

void checkComplete(const Project& p) {
    raise(project::checkComplete(p));
}

ProjectTexts projectTexts(const Project& p) {
    Project settled = p;
    project::settleForWriting(settled);
    return {project::dataFileText(settled), project::cptFileText(settled)};
}

void writeProject(Project& p, const std::string& path) {
    python::checkProject(p);
    Project written = p;
    written.data.DataFileName = path;
    const Status status = project::writeProject(written);
    if (!status) throw FileFailed(path + ": " + oneLine(status.error().message));
    p.path = path;
    p.data.DataFileName = path;
    p.data.CptFileName = written.data.CptFileName;
}

} // namespace quvex::python
