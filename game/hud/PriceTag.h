#pragma once
// Priced controls the balance must pay for: whether it can, how a control shows that it cannot (its
// shade over it, its price in red), and the refusal when such a control is pressed anyway - the
// control shakes, a low double buzz sounds, the phone taps once - while nothing is bought.

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace price_tag {

inline constexpr engine::Color kPayable{1, 0.886f, 0.353f, 1}; // the price while the balance covers it
inline constexpr engine::Color kShort{1, 0.36f, 0.36f, 1};     // the price while the balance is short

// True when the balance covers `price`: a price exactly equal to it is payable.
bool CanPay(int32_t price);

// Shows `shade` (a dim cover over the control) while the price cannot be paid, and draws the price
// in red then, in `payable` otherwise. Either may be missing.
void Show(engine::GameObject* shade, engine::ui::Text* price, bool canPay, engine::Color payable = kPayable);

// The press of a control whose price the balance cannot pay: a shake of `control`, the refusal's
// sound and a tap of the phone. Nothing is charged.
void Refuse(engine::GameObject* control);

// How many refusals have been made since the start (the tests' and tools' count).
int64_t Refusals();

} // namespace price_tag
