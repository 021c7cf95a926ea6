#pragma once
// One reminder kept by the notifications controller: an id, its delay in seconds and its title.

#include <cstdint>
#include <string>

struct GameNotifications {
    int32_t id = 0;
    int32_t seconds = 0;
    std::string _title;
};
