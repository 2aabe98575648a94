"""The example notebook runs from top to bottom, offline, and shows what it says."""
import pytest

nbformat = pytest.importorskip("nbformat")
nbclient = pytest.importorskip("nbclient")
pytest.importorskip("ipykernel")


def outputs(notebook, kind):
    """Every output of the notebook's code cells that holds `kind` ("text/html", ...)."""
    return [o["data"][kind] for cell in notebook.cells if cell.cell_type == "code"
            for o in cell.outputs if kind in o.get("data", {})]


def shows_the_tables_and_the_plot(notebook):
    html = outputs(notebook, "text/html")
    assert any("<th>Su (psf)</th>" in h for h in html)          # the project's layers
    assert any("<th>ultimate (kips)</th>" in h for h in html)   # the tip table
    assert any("Refused" in h and "soil profile" in h for h in html)
    assert len(outputs(notebook, "image/png")) == 1             # the capacity plot


def test_the_saved_notebook_shows_its_tables_and_plot(examples):
    shows_the_tables_and_the_plot(nbformat.read(examples / "python" / "first-pile.ipynb", 4))


def test_the_notebook_executes_and_gives_the_same_capacities(examples, monkeypatch):
    monkeypatch.setenv("MPLBACKEND", "module://matplotlib_inline.backend_inline")
    monkeypatch.setenv("PYDEVD_DISABLE_FILE_VALIDATION", "1")  # no debugger notice
    path = examples / "python" / "first-pile.ipynb"
    saved = nbformat.read(path, 4)
    notebook = nbformat.read(path, 4)
    nbclient.NotebookClient(notebook, timeout=300, kernel_name="python3",
                            resources={"metadata": {"path": str(path.parent)}}).execute()
    errors = [o for cell in notebook.cells if cell.cell_type == "code" for o in cell.outputs
              if o.output_type == "error"]
    assert not errors
    shows_the_tables_and_the_plot(notebook)
    # The tables the reader sees are those the notebook gives when run again.
    assert outputs(notebook, "text/html") == outputs(saved, "text/html")
    assert outputs(notebook, "text/plain") == outputs(saved, "text/plain")
