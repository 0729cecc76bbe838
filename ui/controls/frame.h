#pragma once
// A captioned box around a group of controls. Controls made with the frame
// as their parent are placed relative to it, and option buttons inside it
// form one group.

#include <string>

#include <QGroupBox>

class Frame : public QGroupBox {
public:
    // Placed at (left, top) with the given size, in pixels.
    Frame(QWidget* parent, const std::string& caption, int left, int top, int width, int height);
};
