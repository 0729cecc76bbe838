/*
 * Builds a fixed-size dialog whose table is filled once, in the constructor, from the key guide.
 * The guide's order is the table's order, with a heading row put in wherever the group changes.
 * The one button answers as both the default and the cancel button, and its handler unloads the
 * form.
 */
#include "ui/shortcuts_window.h"

#include <QHeaderView>
#include <QSize>
#include <QString>

#include "ui/key_guide.h"

namespace {

// A square window.
constexpr int kClientSide = 600;
constexpr int kMargin = 8;
constexpr QSize kButton{121, 25};
constexpr int kKeysColumnWidth = 230;

} // namespace

frmShortcuts::frmShortcuts()
    : lstKeys(this),
      btnClose(this, "&Close", (kClientSide - kButton.width()) / 2, kClientSide - kMargin - kButton.height(),
               kButton.width(), kButton.height())
{
    SetCaption("Keyboard shortcuts");
    SetFixedDialogBorder(kClientSide, kClientSide, true);
    SetStartUpPosition(StartUpPosition::CentreOwner);

    // Three margins come off the height: above the table, below it and under the button. That
    // leaves 600 - 24 - 25 = 551, so the table ends at 559 and the button starts at 567.
    lstKeys.setGeometry(kMargin, kMargin, kClientSide - 2 * kMargin, kClientSide - 3 * kMargin - kButton.height());
    lstKeys.setColumnCount(2);
    lstKeys.setHorizontalHeaderLabels({"Keys and mouse", "What they do"});
    lstKeys.verticalHeader()->hide();
    lstKeys.setEditTriggers(QAbstractItemView::NoEditTriggers);
    lstKeys.setSelectionMode(QAbstractItemView::NoSelection);
    lstKeys.setShowGrid(false);
    lstKeys.setWordWrap(true);
    lstKeys.setColumnWidth(0, kKeysColumnWidth);
    lstKeys.horizontalHeader()->setStretchLastSection(true);
    QFont bold = lstKeys.font();
    bold.setBold(true);
    // A null second item marks a heading, whose cell then spans both columns. The table takes
    // ownership of the items.
    const auto addRow = [this](QTableWidgetItem* first, QTableWidgetItem* second) {
        const int row = lstKeys.rowCount();
        lstKeys.insertRow(row);
        lstKeys.setItem(row, 0, first);
        if (second != nullptr)
            lstKeys.setItem(row, 1, second);
        else
            lstKeys.setSpan(row, 0, 1, 2);
    };
    QString group;
    for (const KeyUse& use : KeyGuide()) {
        // Only the previous entry's group is remembered, so a group split up in the guide would
        // get a second heading.
        if (group != use.group) {
            group = use.group;
            auto* heading = new QTableWidgetItem(group);
            heading->setFont(bold);
            addRow(heading, nullptr);
        }
        addRow(new QTableWidgetItem(KeyNames(use).join(", ")), new QTableWidgetItem(use.does));
    }
    // The rows grow to the lines their words wrap into, once the columns
    // have their widths on the screen.
    connect(lstKeys.horizontalHeader(), &QHeaderView::sectionResized, this, [this] { lstKeys.resizeRowsToContents(); });

    btnClose.setFocus();
    SetDefaultButton(btnClose);
    SetCancelButton(btnClose);
    btnClose.Click = [this] { btnClose_Click(); };
}

void frmShortcuts::btnClose_Click() { Unload(); }
