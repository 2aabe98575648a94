// Fuzz target: opening a project (current format or the older .qxd layout,
// by the first byte) from arbitrary bytes, with a CPT companion file beside
// it holding the same bytes, then writing it again.
#include <cstdio>

#include "DataFile.hpp"
#include "DataUnit.hpp"
#include "FuzzFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const bool current = size == 0 || (bytes[0] & 1) == 0;
    const std::string& path =
        quvex::fuzz::WriteInput(bytes, size, current ? ".qx6d" : ".qxd");
    const std::string cpt = quvex::ChangeFileExt(path, ".cpt");
    if (std::FILE* f = std::fopen(cpt.c_str(), "wb")) {
        std::fwrite(bytes, 1, size, f);
        std::fclose(f);
    }
    quvex::TProject project;
    const quvex::TReadResult read = project.Open(path, current);
    if (read.Ok) {
        (void)quvex::DataFileText(project);
        (void)quvex::CptFileText(project);
    }
    std::remove(cpt.c_str());
    return 0;
}
