#pragma once
// Keys as the game sees them: held, and pressed down during this frame. The platform layer feeds it;
// headless runs and tests press keys by hand.

#include <bitset>

namespace engine {

enum class Key : int {
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Backspace,
    Escape,
    Space,
    Enter,
    Tab,
    Left,
    Right,
    Up,
    Down,
    Count
};

class Keyboard {
public:
    bool GetKey(Key k) const { return held_[Index(k)]; }
    bool GetKeyDown(Key k) const { return down_[Index(k)]; } // pressed during this frame
    bool GetKeyUp(Key k) const { return up_[Index(k)]; }

    void Press(Key k) {
        if (!held_[Index(k)]) down_[Index(k)] = true;
        held_[Index(k)] = true;
    }
    void Release(Key k) {
        if (held_[Index(k)]) up_[Index(k)] = true;
        held_[Index(k)] = false;
    }
    void BeginFrame() {
        down_.reset();
        up_.reset();
    }

private:
    static size_t Index(Key k) { return static_cast<size_t>(k); }
    std::bitset<static_cast<size_t>(Key::Count)> held_, down_, up_;
};

} // namespace engine
