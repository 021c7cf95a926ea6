#pragma once
// A greedy shopper for headless runs: on the map screen it opens the airship shop and presses the
// cheapest button it can pay for, again and again, as a finger would, until nothing more is affordable.

#include <string>
#include <vector>

namespace engine {
class World;
}

// What was bought, in order ("bombs LV 2", "speed LV 3", "airship Raider"); empty without a shop.
// The purchases are written to the save before it returns.
std::vector<std::string> BuyGreedily(engine::World& world, float frameTime);
