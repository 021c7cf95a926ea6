#pragma once
// engine::BitCast<To>(from): the bits of one trivially copyable value read as another type of the
// same size (a float's bits as a uint32_t and back). std::bit_cast where the library has it; a
// byte copy, which compilers turn into the same single move, where it does not.

#include <cstring>
#include <type_traits>
#if __has_include(<bit>)
#include <bit>
#endif

namespace engine {

template <typename To, typename From>
#if defined(__cpp_lib_bit_cast)
constexpr
#endif
    To
    BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs two types of the same size");
    static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>,
                  "BitCast needs trivially copyable types");
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    To to;
    std::memcpy(&to, &from, sizeof(To));
    return to;
#endif
}

} // namespace engine
