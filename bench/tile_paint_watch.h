#pragma once
// Notes which of the main window's tiles the window system has painted since
// the watch was last cleared: a filter on the paint events of every box of
// picItem tagged "p" and a cell number.

#include <set>
#include <string>

#include <QObject>

class Form1;

class TilePaintWatch : public QObject {
public:
    // Watches the tiles that exist now; call it after the window has loaded.
    explicit TilePaintWatch(Form1& form);

    void Clear() { painted_.clear(); }
    // True once every cell in cells has been painted since the last Clear.
    bool Painted(const std::set<int>& cells) const;
    bool AllPainted() const { return static_cast<int>(painted_.size()) == tiles_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::set<int> painted_;
    int tiles_ = 0;
};
