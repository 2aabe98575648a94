// The pieces of the `quvex` Python module, bound in module.cpp.
#pragma once

#include "project_model.hpp"

#include <pybind11/pybind11.h>

#include <memory>
#include <string>

namespace quvex::python {

using ProjectPtr = std::shared_ptr<Project>;

// A path given as str, bytes or os.PathLike (returning either) as the bytes
// the file system sees: os.fsencode, the file system encoding's own rule.
inline std::string pathBytes(const pybind11::handle& path) {
    const pybind11::object os = pybind11::module_::import("os");
    return os.attr("fsencode")(os.attr("fspath")(path)).cast<std::string>();
}

// Text from a file as a Python str: as UTF-8 when it is, else as Latin-1 (one
// character per byte), so that a title written in any byte encoding reads
// without an exception.
inline pybind11::str textOf(const std::string& s) {
    PyObject* text = PyUnicode_DecodeUTF8(s.data(), static_cast<Py_ssize_t>(s.size()), nullptr);
    if (text == nullptr) {
        PyErr_Clear();
        text = PyUnicode_DecodeLatin1(s.data(), static_cast<Py_ssize_t>(s.size()), nullptr);
        if (text == nullptr) throw pybind11::error_already_set();
    }
    return pybind11::reinterpret_steal<pybind11::str>(text);
}

// Raises ValueError with a message that may hold bytes of any encoding.
[[noreturn]] inline void raiseValueError(const std::string& message) {
    PyErr_SetObject(PyExc_ValueError, textOf(message).ptr());
    throw pybind11::error_already_set();
}

// The Project class with its pile, options and layer views.
void bindProject(pybind11::module_& m);

// The site-data functions: read_sounding and suggest_layers.
void bindSiteData(pybind11::module_& m);

// Replaces the project's layers by the rows of a DataFrame (or a list of
// dicts) as suggest_layers gives them, in the project's units; Ko of sand
// and silt follows the pile's end. Nothing changes when a row is refused.
void replaceLayers(Project& p, const pybind11::handle& layers);

// Method number 1-9 of a name as the results give it ("API RP-2A") or as
// engineers write it ("API", "Lambda", "MTD"), any case; ValueError naming
// `field` otherwise.
int methodNumber(const std::string& name, const std::string& field);

// The short code of method 1-10 a script names it by: "FHWA", "USACE", "Lambda",
// "API", "User", "NGI", "ICP", "Fugro", "UWA", "Unified".
const char* methodCode(int number);

// A docstring that gives Python the signature `text` (no annotations, as
// "run(project, *, time=None)") and shows `typed` with the types above `doc`.
inline std::string signed_(const std::string& text, const char* typed, const std::string& doc) {
    return text + "\n--\n\n" + typed + "\n\n" + doc;
}

} // namespace quvex::python
