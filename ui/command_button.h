#pragma once
// A push button with a caption whose "&" marks its access key.

#include <functional>
#include <string>

#include <QPushButton>

class CommandButton : public QPushButton {
public:
    // Placed at (left, top) with the given size, in pixels.
    CommandButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height);

    // Runs when the button is pressed by mouse or keyboard.
    std::function<void()> Click;
};
