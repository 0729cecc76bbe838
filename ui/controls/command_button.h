#pragma once
// A push button with a caption whose "&" marks its access key.

#include <functional>
#include <string>

#include <QPushButton>

class CommandButton : public QPushButton {
public:
    // Placed at (left, top) with the given size, in pixels.
    CommandButton(QWidget* parent, const std::string& caption, int left, int top, int width, int height);

    // The size, and a new place on the parent, in twips: the windows that
    // move their buttons at load time work in twips.
    int Width() const;
    int Height() const;
    void SetLeft(int twips);
    void SetTop(int twips);

    // Runs when the button is pressed by mouse or keyboard.
    std::function<void()> Click;

protected:
    // With the focus ring inside the face, where the style puts its focus
    // rectangle.
    void paintEvent(QPaintEvent* event) override;
};
