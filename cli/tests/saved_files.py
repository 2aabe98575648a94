"""What the save tests compare: a file's bytes as a save leaves them."""
import os


def read(path):
    """A file's bytes (None when there is none), with its folder's path written as
    <folder>; a report without its date and time line, which every run writes anew."""
    try:
        with open(path, "rb") as f:
            data = f.read()
    except FileNotFoundError:
        return None
    data = data.replace(os.path.dirname(os.path.abspath(path)).encode(), b"<folder>")
    if path.endswith(".qx6o"):
        data = b"".join(l for l in data.splitlines(keepends=True)
                        if not (b"Date:" in l and b"Time:" in l))
    return data
