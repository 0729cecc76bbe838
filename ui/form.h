#pragma once
// A window of the game: loaded before it is shown, unloaded when it closes,
// with a background picture and a paint handler, shown on its own or modal
// to an owner window.

#include <string>

#include <QImage>
#include <QWidget>

class QEventLoop;

class Form : public QWidget {
public:
    // Shows the window and returns at once. A window that is not loaded is
    // loaded first.
    void Show();
    // Shows the window above owner, which takes no input meanwhile, and
    // returns once the window has closed.
    void ShowModal(Form& owner);
    // Closes the window, as its close box does; the unload handler runs.
    void Unload();
    bool Loaded() const { return loaded_; }

    void SetCaption(const std::string& caption);
    // Shown unscaled from the top-left corner of the client area.
    void SetPicture(const QImage& picture);
    // Puts the window in the middle of the screen the first time it shows.
    void CentreWhenFirstShown() { centreWhenShown_ = true; }

protected:
    // The window's own handlers.
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_Paint() {}

    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CentreOnScreen();

    QImage picture_;
    bool loaded_ = false;
    bool centreWhenShown_ = false;
    QEventLoop* modalLoop_ = nullptr;
};
