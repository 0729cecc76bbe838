#pragma once
// Counts the paints that widgets get.

#include <map>

#include <QEvent>
#include <QObject>
#include <QWidget>

class PaintCounter : public QObject {
public:
    void Watch(QWidget& widget) { widget.installEventFilter(this); }
    int Paints(const QWidget& widget) const { return paints_.count(&widget) ? paints_.at(&widget) : 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_[watched];
        return false;
    }

private:
    std::map<const QObject*, int> paints_;
};
