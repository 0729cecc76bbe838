#pragma once
// A window's menu of its own: each entry shows its key beside it and, each
// time the menu opens, is enabled only where it can act.

#include <functional>
#include <utility>
#include <vector>

#include <QKeySequence>
#include <QMenu>
#include <QPoint>
#include <QString>

class ContextMenu : public QMenu {
public:
    explicit ContextMenu(QWidget* window);

    // An entry that runs act; canAct, when given, says whether it can act
    // now. The key is only shown: the window answers it itself.
    QAction& Add(const QString& caption, const QKeySequence& key, std::function<void()> act,
                 std::function<bool()> canAct = {});
    // Opens at a point of the screen, unless it is open already: the same
    // key may reach the window both as a key and as a request for the menu.
    void Open(const QPoint& globalPos);

private:
    std::vector<std::pair<QAction*, std::function<bool()>>> conditions_;
};
