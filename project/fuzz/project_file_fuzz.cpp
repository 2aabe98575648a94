// Fuzz target: opening a project (current format or the older .qxd layout,
// by the first byte) from arbitrary bytes, with a CPT file beside it holding
// the same bytes; a project read is written, and what is written reads back
// to the same text.
#include <cstdio>
#include <cstdlib>

#include <quvex/project/project_file.hpp>

#include "FuzzFile.hpp"

namespace {

void writtenTextReadsBack(quvex::project::Project project) {
    using namespace quvex::project;
    settleForWriting(project);
    const std::string text = dataFileText(project);
    quvex::Expected<Project> again = readDataText(text, "written", DataFormat::Current);
    if (!again) std::abort();
    settleForWriting(*again);
    if (dataFileText(*again) != text) std::abort();
    (void)cptFileText(project);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    using namespace quvex::project;
    const bool current = size == 0 || (bytes[0] & 1) == 0;
    const std::string& path =
        quvex::fuzz::WriteInput(bytes, size, current ? ".qx6d" : ".qxd");
    const std::string cpt = quvex::ChangeFileExt(path, ".cpt");
    if (std::FILE* f = std::fopen(cpt.c_str(), "wb")) {
        std::fwrite(bytes, 1, size, f);
        std::fclose(f);
    }
    quvex::Expected<OpenedProject> read =
        openProject(path, current ? DataFormat::Current : DataFormat::Older);
    if (read) writtenTextReadsBack(read->project);
    std::remove(cpt.c_str());
    return 0;
}
