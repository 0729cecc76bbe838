#include "bench/tile_paint_watch.h"

#include <algorithm>

#include <QEvent>

#include "ui/form1.h"

namespace {

const char kCellProperty[] = "benchCell";

} // namespace

TilePaintWatch::TilePaintWatch(Form1& form)
{
    form.picItem.ForEach([this](PictureBox& box) {
        const std::string& tag = box.Tag();
        if (tag.size() < 2 || tag[0] != 'p')
            return;
        box.setProperty(kCellProperty, std::stoi(tag.substr(1)));
        box.installEventFilter(this);
        ++tiles_;
    });
}

bool TilePaintWatch::Painted(const std::set<int>& cells) const
{
    return std::includes(painted_.begin(), painted_.end(), cells.begin(), cells.end());
}

bool TilePaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    // The filter sees the event before the box paints; the caller waits for
    // the pass that delivered it to end, which also puts it on the screen.
    if (event->type() == QEvent::Paint)
        painted_.insert(watched->property(kCellProperty).toInt());
    return false;
}
