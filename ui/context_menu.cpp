/*
 * Keeps a condition beside each action that has one and asks them all just before the menu shows,
 * so the enabled state is as fresh as the last opening.
 */
#include "ui/context_menu.h"

ContextMenu::ContextMenu(QWidget* window) : QMenu(window)
{
    connect(this, &QMenu::aboutToShow, this, [this] {
        for (const auto& [action, canAct] : conditions_)
            action->setEnabled(canAct());
    });
}

QAction& ContextMenu::Add(const QString& caption, const QKeySequence& key, std::function<void()> act,
                          std::function<bool()> canAct)
{
    // A menu shows what follows a tab in the key column.
    QAction* action = addAction(caption + '\t' + key.toString(QKeySequence::NativeText));
    connect(action, &QAction::triggered, this, [act = std::move(act)] { act(); });
    // An entry without a condition is not recorded, so opening the menu never changes its enabled
    // state.
    if (canAct)
        conditions_.emplace_back(action, std::move(canAct));
    return *action;
}

void ContextMenu::Open(const QPoint& globalPos)
{
    if (!isVisible())
        popup(globalPos);
}
