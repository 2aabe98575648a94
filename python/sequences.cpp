#include "sequences.hpp"

#include <pybind11/stl.h>

namespace py = pybind11;

namespace quvex::python {
namespace {

// The kinds live as long as the module: the classes' methods keep a pointer.
template <int Tag> const SequenceKind*& kindOf() {
    static const SequenceKind* kind = nullptr;
    return kind;
}

template <int Tag> py::list items(const SequenceView<Tag>& v) {
    return kindOf<Tag>()->get(*v.p);
}

// Changes a copy of the list with `change` and puts it back through the
// checks; the project stays as it was when they refuse.
template <int Tag, class Change> py::object changed(SequenceView<Tag>& v, Change change) {
    py::list list = items(v);
    py::object out = change(list);
    kindOf<Tag>()->set(*v.p, list);
    return out;
}

template <int Tag> py::object canonical(const py::handle& item) {
    const SequenceKind& kind = *kindOf<Tag>();
    return kind.canonical ? kind.canonical(item) : py::reinterpret_borrow<py::object>(item);
}

// The items of another sequence in the form this list holds them; none when
// `other` is no sequence or holds what this list cannot.
template <int Tag> std::optional<py::list> comparable(const py::handle& other) {
    if (py::isinstance<py::str>(other) || !py::isinstance<py::sequence>(other)) {
        if (!py::isinstance<SequenceView<Tag>>(other)) return std::nullopt;
    }
    py::list out;
    try {
        for (const py::handle& item : py::iter(other))
            out.append(canonical<Tag>(item));
    } catch (const BadValue&) {
        return std::nullopt;
    } catch (const py::error_already_set&) {
        return std::nullopt;
    }
    return out;
}

} // namespace

template <int Tag>
void bindSequence(py::module_& m, const char* name, const char* doc, const SequenceKind& kind) {
    kindOf<Tag>() = new SequenceKind(kind); // kept for the module's life
    using View = SequenceView<Tag>;
    py::class_<View> cls(m, name, doc);
    cls.def("__len__", [](const View& v) { return py::len(items(v)); });
    cls.def("__getitem__",
            [](const View& v, const py::object& at) { return items(v).attr("__getitem__")(at); });
    cls.def("__setitem__", [](View& v, const py::object& at, const py::object& value) {
        changed(v, [&](py::list& l) { return l.attr("__setitem__")(at, value); });
    });
    cls.def("__delitem__", [](View& v, const py::object& at) {
        changed(v, [&](py::list& l) { return l.attr("__delitem__")(at); });
    });
    cls.def("__iter__", [](const View& v) { return py::iter(items(v)); });
    cls.def("__contains__", [](const View& v, const py::object& item) {
        const std::optional<py::list> wanted = comparable<Tag>(py::make_tuple(item));
        return wanted && items(v).contains((*wanted)[0]);
    });
    cls.def("__eq__", [](const View& v, const py::object& other) -> py::object {
        const std::optional<py::list> theirs = comparable<Tag>(other);
        if (!theirs) return py::reinterpret_borrow<py::object>(Py_NotImplemented);
        return py::bool_(items(v).equal(*theirs));
    });
    cls.attr("__hash__") = py::none();
    cls.def("__repr__", [](const View& v) { return py::repr(items(v)); });
    cls.def(
        "append",
        [](View& v, const py::object& item) {
            changed(v, [&](py::list& l) { return l.attr("append")(item); });
        },
        py::arg("item"),
        signed_("append(self, item)", "append(item) -> None", "Adds `item` at the end.").c_str());
    cls.def(
        "insert",
        [](View& v, long long at, const py::object& item) {
            changed(v, [&](py::list& l) { return l.attr("insert")(at, item); });
        },
        py::arg("index"), py::arg("item"),
        signed_("insert(self, index, item)", "insert(index: int, item) -> None",
                "Inserts `item` before position `index`.")
            .c_str());
    cls.def(
        "extend",
        [](View& v, const py::iterable& more) {
            changed(v, [&](py::list& l) { return l.attr("extend")(py::list(more)); });
        },
        py::arg("items"),
        signed_("extend(self, items)", "extend(items: Iterable) -> None",
                "Adds every item of `items` at the end.")
            .c_str());
    cls.def("__iadd__", [](View& v, const py::iterable& more) {
        changed(v, [&](py::list& l) { return l.attr("extend")(py::list(more)); });
        return v;
    });
    cls.def(
        "remove",
        [](View& v, const py::object& item) {
            changed(v, [&](py::list& l) { return l.attr("remove")(canonical<Tag>(item)); });
        },
        py::arg("item"),
        signed_("remove(self, item)", "remove(item) -> None",
                "Removes the first item equal to `item`; ValueError when none is.")
            .c_str());
    cls.def(
        "pop",
        [](View& v, long long at) {
            return changed(v, [&](py::list& l) { return l.attr("pop")(at); });
        },
        py::arg("index") = -1,
        signed_("pop(self, index=-1)", "pop(index: int = -1) -> item",
                "Removes the item at `index` (the last one) and returns it.")
            .c_str());
    cls.def(
        "clear", [](View& v) { changed(v, [](py::list& l) { return l.attr("clear")(); }); },
        signed_("clear(self)", "clear() -> None", "Removes every item.").c_str());
    cls.def(
        "index",
        [](const View& v, const py::object& item) {
            return items(v).attr("index")(canonical<Tag>(item));
        },
        py::arg("item"),
        signed_("index(self, item)", "index(item) -> int",
                "The position of the first item equal to `item`.")
            .c_str());
    cls.def(
        "count",
        [](const View& v, const py::object& item) {
            return items(v).attr("count")(canonical<Tag>(item));
        },
        py::arg("item"),
        signed_("count(self, item)", "count(item) -> int", "How many items equal `item`.").c_str());
    cls.def(
        "copy", [](const View& v) { return items(v); },
        signed_("copy(self)", "copy() -> list",
                "The items as a plain list, apart from the project.")
            .c_str());
}

template void bindSequence<kMethodsView>(py::module_&, const char*, const char*,
                                         const SequenceKind&);
template void bindSequence<kTzDepthsView>(py::module_&, const char*, const char*,
                                          const SequenceKind&);
template void bindSequence<kCptView>(py::module_&, const char*, const char*, const SequenceKind&);
template void bindSequence<kSectionView>(py::module_&, const char*, const char*,
                                         const SequenceKind&);

} // namespace quvex::python
