#include "play/input_stop.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

InputStop::~InputStop() { SetState(State::Off); }

void InputStop::Watch()
{
    if (state_ == State::Off)
        SetState(State::Watching);
    else
        state_ = State::Watching;
}

void InputStop::Forget()
{
    if (state_ == State::Watching)
        SetState(State::Off);
}

void InputStop::SetState(State state)
{
    if ((state_ == State::Off) != (state == State::Off)) {
        if (state == State::Off)
            QCoreApplication::instance()->removeEventFilter(this);
        else
            QCoreApplication::instance()->installEventFilter(this);
    }
    state_ = state;
}

bool InputStop::eventFilter(QObject*, QEvent* event)
{
    const bool holdingKey = state_ == State::HoldingRelease && heldKey_ != 0;
    const bool holdingButton = state_ == State::HoldingRelease && heldKey_ == 0;
    switch (event->type()) {
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        if (state_ == State::Watching) {
            heldKey_ = static_cast<QKeyEvent*>(event)->key();
            SetState(State::HoldingRelease);
            stop_();
        } else if (!holdingKey) {
            break;
        }
        // Keys pressed with the one that stopped it, as H with Shift, are
        // part of that press. Accepted, a key's override keeps its shortcut
        // from firing.
        event->accept();
        return true;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        if (state_ != State::Watching)
            break;
        heldKey_ = 0;
        SetState(State::HoldingRelease);
        stop_();
        return true;
    case QEvent::KeyRelease: {
        if (!holdingKey)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == heldKey_ && !key->isAutoRepeat())
            SetState(State::Off);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!holdingButton)
            return false;
        SetState(State::Off);
        return true;
    case QEvent::ApplicationDeactivate:
        // The release goes elsewhere.
        if (state_ == State::HoldingRelease)
            SetState(State::Off);
        return false;
    default:
        return false;
    }
    // A new press while a release is held back: that release went
    // elsewhere, and this press is the player's own again.
    SetState(State::Off);
    return false;
}
