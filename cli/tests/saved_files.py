"""What the save tests compare: a file's bytes as a save leaves them."""
import os


def normalised(data, folder, report):
    """Bytes of a file written in `folder`, with that folder's path written as <folder>;
    for a report (`report` true) without its date and time line, which every run writes anew."""
    data = data.replace(os.path.abspath(folder).encode(), b"<folder>")
    if report:
        data = b"".join(l for l in data.splitlines(keepends=True)
                        if not (b"Date:" in l and b"Time:" in l))
    return data


def read(path):
    """A file's bytes (None when there is none), with its folder's path written as
    <folder>; a report without its date and time line, which every run writes anew."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return None
    return normalised(data, os.path.dirname(os.path.abspath(path)), path.endswith(".qx6o"))
