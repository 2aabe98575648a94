// The main window's child windows: the frames of the work area, the active
// child that stores its entries before anything else happens, the graphs a
// run renews in their places, the elevation view and the report.
#include "Main.hpp"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

#include <algorithm>

#include "DataDialog.hpp"
#include "MainWindowSupport.hpp"
#include "PileSide.hpp"
#include "PlotForm.hpp"
#include "ReportView.hpp"
#include "TableForm.hpp"

namespace quvex {

// A frame's own menu would claim Ctrl+W and Ctrl+F4 too, and a key claimed
// twice does nothing: the Window menu's Close takes them alone.
void FreeCloseKeys(QMdiSubWindow* sub) {
    if (sub == nullptr || sub->systemMenu() == nullptr) return;
    for (QAction* a : sub->systemMenu()->actions())
        a->setShortcuts({});
}

QMdiSubWindow* TMainForm::AddChild(QWidget* child) {
    ShowWorkArea();
    QMdiSubWindow* sub = mdi_->addSubWindow(child);
    FreeCloseKeys(sub);
    // A child deleted by its owner takes its frame with it.
    connect(child, &QObject::destroyed, sub, [sub] { sub->deleteLater(); });
    return sub;
}

void TMainForm::ActivateChild(QWidget* child) {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (sub->widget() == child) {
            reactivating_ = true;
            mdi_->setActiveSubWindow(sub);
            lastActive_ = sub;
            reactivating_ = false;
            return;
        }
}

bool TMainForm::CommitActiveChild() {
    QMdiSubWindow* sub = mdi_->activeSubWindow();
    if (sub == nullptr) sub = lastActive_;
    if (sub == nullptr) return true;
    if (auto* dialog = qobject_cast<TDataDialog*>(sub->widget())) return dialog->Commit();
    if (auto* table = qobject_cast<TTableForm*>(sub->widget())) return table->ValidateCell();
    return true;
}

void TMainForm::ChildActivated(QMdiSubWindow* window) {
    // The whole program losing the focus is no change of child.
    if (reactivating_ || window == nullptr || window == lastActive_) return;
    QPointer<QMdiSubWindow> previous = lastActive_;
    if (previous && mdi_->subWindowList().contains(previous.data())) {
        bool ok = true;
        if (auto* dialog = qobject_cast<TDataDialog*>(previous->widget()))
            ok = dialog->Commit();
        else if (auto* table = qobject_cast<TTableForm*>(previous->widget()))
            ok = table->ValidateCell();
        if (!ok) {
            if (previous) ActivateChild(previous->widget());
            return;
        }
    }
    lastActive_ = window;
    if (auto* dialog = qobject_cast<TDataDialog*>(window->widget())) dialog->Load();
    // What the child before it stored (pile, layers) shows in the elevation view.
    if (sideView_) sideView_->Refresh();
}

QMdiSubWindow* TMainForm::GraphFrame(const TGraphPlot* plot) const {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* form = qobject_cast<TPlotForm*>(sub->widget()); form && form->Owner() == plot)
            return sub;
    return nullptr;
}

void TMainForm::RenewGraphs(bool results) {
    QPointer<QMdiSubWindow> active = mdi_->activeSubWindow();
    TGraphPlot* activeGraph = nullptr;
    for (TGraphPlot* plot : project_.ResultPlots()) {
        QMdiSubWindow* frame = GraphFrame(plot);
        if (frame == nullptr) continue;
        if (frame == active) activeGraph = plot;
        const QRect place = frame->geometry();
        const bool maximized = frame->isMaximized();
        plot->CloseWindow();
        if (!results) continue;
        plot->Show();
        QMdiSubWindow* renewed = GraphFrame(plot);
        if (renewed == nullptr) continue;
        if (maximized) {
            renewed->showMaximized();
        } else {
            renewed->showNormal();
            renewed->setGeometry(place);
        }
    }
    // The window that was active stays active.
    if (QMdiSubWindow* frame = activeGraph ? GraphFrame(activeGraph) : active.data())
        mdi_->setActiveSubWindow(frame);
}

void TMainForm::CloseChildren() {
    mdi_->closeAllSubWindows();
    // The elevation view goes with its frame, so that the next project's
    // view is a new one (the frames delete themselves later).
    if (sideView_) {
        sideView_->deleteLater();
        sideView_ = nullptr;
    }
    // Table windows hold on to entries they refuse; the tables let them go.
    for (TGridTable* t : project_.Tables())
        t->CloseWindow();
    for (TGraphPlot* p : project_.ResultPlots())
        p->CloseWindow();
    lastActive_ = nullptr;
}

void TMainForm::ShowSideView() {
    if (!sideView_) {
        sideView_ = new TDlgSideView(project_);
        sideView_->Readout = [this](const QString& text) { ShowReadout(text); };
        QMdiSubWindow* sub = AddChild(sideView_);
        sub->resize(420, 520);
    }
    sideView_->parentWidget()->show();
    ActivateChild(sideView_);
    sideView_->Refresh();
}

void TMainForm::ShowReport() {
    auto* view = new TReportView;
    view->setAttribute(Qt::WA_DeleteOnClose);
    if (!view->Load(ProjectFile(".qx6o"))) { // the view has told the user why
        delete view;
        return;
    }
    QMdiSubWindow* sub = AddChild(view);
    // Inside the work area, at its top left: as wide as a report line and
    // as tall as the area.
    const QRect area = mdi_->viewport()->rect();
    sub->setGeometry(area.left(), area.top(), std::min(area.width(), 860),
                     std::max(std::min(area.height(), 2000), 200));
    sub->show();
    ActivateChild(view);
}

void TMainForm::SectionChanged() {
    for (QMdiSubWindow* sub : mdi_->subWindowList())
        if (auto* dialog = qobject_cast<TDataDialog*>(sub->widget())) dialog->SectionChanged();
}

} // namespace quvex
