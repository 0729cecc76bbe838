/*
 * Show loads a window that is not loaded, centres it if asked and makes it visible; ShowModal adds
 * a nested event loop that closeEvent ends. loaded_ pairs each Form_Load with one Form_Unload, so
 * a closed window loads again at its next Show.
 */
#include "ui/form.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPainter>
#include <QScreen>

void Form::Show()
{
    if (!loaded_) {
        // Set before the handler runs, so a Show called from inside Form_Load does not load twice.
        loaded_ = true;
        Form_Load();
    }
    if (centreWhenShown_) {
        centreWhenShown_ = false;
        CentreOnScreen();
    }
    show();
}

void Form::ShowModal(Form& owner)
{
    // Owned: a dialog that stays above the owner and blocks only that window,
    // so the owner's timers go on ticking.
    setParent(&owner, windowFlags() | Qt::Dialog);
    setWindowModality(Qt::WindowModal);
    QEventLoop loop;
    modalLoop_ = &loop;
    Show();
    // A window already hidden again may send no further close to end the loop, so the loop is not
    // entered.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    modalLoop_ = nullptr;
}

void Form::Unload() { close(); }

void Form::SetCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void Form::SetPicture(const QImage& picture)
{
    picture_ = picture;
    update();
}

void Form::paintEvent(QPaintEvent*)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        painter.drawImage(0, 0, picture_);
    }
    // The painter above has gone out of scope, so the handler can open its own on this window.
    Form_Paint();
}

void Form::closeEvent(QCloseEvent* event)
{
    if (loaded_) {
        // Cleared first, so a close from inside Form_Unload does not run the handler again.
        loaded_ = false;
        Form_Unload();
    }
    if (modalLoop_)
        modalLoop_->quit();
    event->accept();
}

void Form::CentreOnScreen()
{
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
}
