#pragma once
// Ends something at the player's next key or click anywhere in the game:
// the first press calls back, and neither it nor its release goes further,
// so a click that stops a replay turns nothing and a key starts nothing.

#include <functional>

#include <QObject>

class QEvent;

class InputStop : public QObject {
public:
    explicit InputStop(std::function<void()> stop) : stop_(std::move(stop)) {}
    ~InputStop() override;

    // Watches from now on, until the next press or Forget.
    void Watch();
    // No longer watches: what it would stop ended by itself. A press that
    // stopped it still has its release held back.
    void Forget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class State { Off, Watching, HoldingRelease };
    void SetState(State state);

    std::function<void()> stop_;
    State state_ = State::Off;
    // The key whose release is held back; 0 for a mouse button.
    int heldKey_ = 0;
};
