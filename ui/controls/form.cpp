#include "ui/controls/form.h"

#include <algorithm>

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

#include "ui/controls/pixel_ratio.h"
#include "ui/controls/units.h"

void Form::Show()
{
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    if (!placed_) {
        placed_ = true;
        PlaceAtStartUp();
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
    // Where the player has moved the focus with the keyboard, the focus
    // shows in the new window from the start, not only after a first Tab.
    // Showing a window forgets it, so it is told afterwards.
    if (owner.testAttribute(Qt::WA_KeyboardFocusChange))
        setAttribute(Qt::WA_KeyboardFocusChange);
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

void Form::SetFixedDialogBorder(int width, int height, bool closeBox)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::MSWindowsFixedSizeDialogHint;
    if (closeBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    setFixedSize(width, height);
}

void Form::SetNoBorder(int width, int height)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setFixedSize(width, height);
}

void Form::SetDefaultButton(QPushButton& button)
{
    defaultButton_ = &button;
    button.setDefault(true);
}

int Form::Width() const { return frameGeometry().width() * TwipsPerPixelX(); }

int Form::Height() const { return frameGeometry().height() * TwipsPerPixelY(); }

void Form::SetWidth(int twips)
{
    outerSize_.setWidth(twips / TwipsPerPixelX());
    ApplyOuterSize();
}

void Form::SetHeight(int twips)
{
    outerSize_.setHeight(twips / TwipsPerPixelY());
    ApplyOuterSize();
}

void Form::ApplyOuterSize()
{
    const QSize frame = frameGeometry().size() - size();
    QSize client = size();
    if (outerSize_.width() > 0)
        client.setWidth(std::max(1, outerSize_.width() - frame.width()));
    if (outerSize_.height() > 0)
        client.setHeight(std::max(1, outerSize_.height() - frame.height()));
    if (client == size())
        return;
    if (minimumSize() == maximumSize())
        setFixedSize(client);
    else
        resize(client);
}

bool Form::event(QEvent* event)
{
    // The window manager tells the frame's size only once the window is
    // on the screen.
    if (event->type() == QEvent::Show || event->type() == QEvent::Move)
        ApplyOuterSize();
    return QWidget::event(event);
}

void Form::paintEvent(QPaintEvent*)
{
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().window());
        SmoothWhereScaled(painter, picture_);
        painter.drawImage(0, 0, picture_);
    }
    Form_Paint();
}

void Form::closeEvent(QCloseEvent* event)
{
    if (loaded_) {
        loaded_ = false;
        Form_Unload();
    }
    if (modalLoop_)
        modalLoop_->quit();
    event->accept();
}

void Form::keyPressEvent(QKeyEvent* event)
{
    QPushButton* pressed = nullptr;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        pressed = qobject_cast<QPushButton*>(focusWidget());
        if (!pressed || pressed->window() != this)
            pressed = defaultButton_;
        break;
    case Qt::Key_Escape:
        pressed = cancelButton_;
        break;
    default:
        break;
    }
    if (pressed && pressed->isVisible() && pressed->isEnabled())
        pressed->click();
    else
        QWidget::keyPressEvent(event);
}

void Form::PlaceAtStartUp()
{
    // A Wayland compositor places every window itself, and a client can
    // neither ask for a place nor learn where its windows are: the centring
    // is the compositor's there.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QRect area;
    switch (startUpPosition_) {
    case StartUpPosition::Manual:
        return;
    case StartUpPosition::CentreOwner:
        if (parentWidget()) {
            area = parentWidget()->window()->frameGeometry();
            break;
        }
        [[fallthrough]];
    case StartUpPosition::CentreScreen:
        if (const QScreen* screen = this->screen())
            area = screen->availableGeometry();
        break;
    }
    if (area.isEmpty())
        return;
    QRect frame = frameGeometry();
    frame.moveCenter(area.center());
    move(frame.topLeft());
}
