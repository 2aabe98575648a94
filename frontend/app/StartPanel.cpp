#include "StartPanel.hpp"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quvex {

TStartPanel::TStartPanel(const QStringList& examples, const QStringList& recent,
                         const QString& manual, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("start"));
    auto* title = new QLabel(tr("<h2>QUVEX: axial capacity and settlement of a driven pile</h2>"
                                "<p>Start a new project, or open one to work on. A new project "
                                "is described from the Data menu: title, methods, pile and "
                                "soil layers; then Computation &#9656; Run Analysis.</p>"),
                             this);
    title->setWordWrap(true);
    new_ = new QPushButton(tr("&New project"), this);
    open_ = new QPushButton(tr("O&pen..."), this); // Alt+O is the Options menu
    connect(new_, &QPushButton::clicked, this, [this] {
        if (OnNew) OnNew();
    });
    connect(open_, &QPushButton::clicked, this, [this] {
        if (OnOpen) OnOpen();
    });
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(new_);
    buttons->addWidget(open_);
    buttons->addStretch(1);

    examples_ = MakeList(examples, true);
    recent_ = MakeList(recent, false);
    auto* lists = new QHBoxLayout;
    for (auto [caption, list, empty] :
         {std::tuple{tr("Examples (double-click to open)"), examples_, tr("(none installed)")},
          std::tuple{tr("Recent files"), recent_, tr("(none yet)")}}) {
        auto* column = new QVBoxLayout;
        auto* label = new QLabel(caption, this);
        label->setBuddy(list);
        column->addWidget(label);
        column->addWidget(list, 1);
        if (list->count() == 0) column->addWidget(new QLabel(empty, this));
        lists->addLayout(column, 1);
    }

    manual_ = new QLabel(tr("The user's manual: %1 (also Help \u25B8 Contents).")
                             .arg(QDir::toNativeSeparators(manual)),
                         this);
    manual_->setWordWrap(true);
    manual_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(title);
    layout->addLayout(buttons);
    layout->addSpacing(8);
    layout->addLayout(lists, 1);
    layout->addWidget(manual_);
}

QListWidget* TStartPanel::MakeList(const QStringList& paths, bool examples) {
    auto* list = new QListWidget(this);
    for (const QString& path : paths) {
        auto* item = new QListWidgetItem(
            examples ? QFileInfo(path).completeBaseName() : QDir::toNativeSeparators(path), list);
        item->setData(Qt::UserRole, path);
        // As text, not markup: a file's name may hold "<" and "&".
        item->setToolTip(QStringLiteral("<p style='white-space:pre'>%1</p>")
                             .arg(QDir::toNativeSeparators(path).toHtmlEscaped()));
    }
    auto open = [this, examples](QListWidgetItem* item) {
        if (item == nullptr) return;
        const auto& handler = examples ? OnOpenExample : OnOpenFile;
        if (handler) handler(item->data(Qt::UserRole).toString());
    };
    connect(list, &QListWidget::itemActivated, this, open);
    return list;
}

} // namespace quvex
