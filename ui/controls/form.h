#pragma once
// A window of the game: loaded before it is shown, unloaded when it closes,
// with a background picture and a paint handler, shown on its own or modal
// to an owner window.

#include <string>

#include <QImage>
#include <QSize>
#include <QWidget>

class QEventLoop;
class QPushButton;

class Form : public QWidget {
public:
    // Where the window goes the first time it shows.
    enum class StartUpPosition { Manual, CentreOwner, CentreScreen };

    // Shows the window and returns at once. A window that is not loaded is
    // loaded first.
    void Show();
    // Shows the window above owner, which takes no input meanwhile, and
    // returns once the window has closed. The focus shows at once if the
    // keyboard has moved it in owner.
    void ShowModal(Form& owner);
    // Closes the window, as its close box does; the unload handler runs.
    void Unload();
    bool Loaded() const { return loaded_; }

    void SetCaption(const std::string& caption);
    // Shown unscaled from the top-left corner of the client area.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    void SetStartUpPosition(StartUpPosition position) { startUpPosition_ = position; }

    // A fixed-size window with a title bar and no minimise or maximise box;
    // the close box only with closeBox. The client area is width x height.
    void SetFixedDialogBorder(int width, int height, bool closeBox);
    // A fixed-size window with neither border nor title bar.
    void SetNoBorder(int width, int height);

    // Enter presses the default button, unless another button has the
    // focus; Esc presses the cancel button.
    void SetDefaultButton(QPushButton& button);
    void SetCancelButton(QPushButton& button) { cancelButton_ = &button; }

    // The outer size, frame and title bar included, in twips.
    int Width() const;
    int Height() const;
    void SetWidth(int twips);
    void SetHeight(int twips);

protected:
    // The window's own handlers.
    virtual void Form_Load() {}
    virtual void Form_Unload() {}
    virtual void Form_Paint() {}

    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void PlaceAtStartUp();
    // Fits the client area to the outer size asked for, once the frame
    // around it is known; without one, leaves the size alone.
    void ApplyOuterSize();

    QImage picture_;
    bool loaded_ = false;
    bool placed_ = false;
    StartUpPosition startUpPosition_ = StartUpPosition::Manual;
    QEventLoop* modalLoop_ = nullptr;
    QPushButton* defaultButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    // Outer size asked for in pixels; 0 where none was asked.
    QSize outerSize_;
};
