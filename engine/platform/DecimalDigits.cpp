#include "engine/platform/DecimalDigits.h"

#include <cstdint>
#include <cstring>

namespace engine::platform {

namespace {

constexpr uint32_t kLimb = 1000000000; // nine decimal digits per limb

// The exact expansions worked out here are those of whole numbers below 2^28 times a power of two
// between 2^-153 and 2^105: at most 115 digits, 13 limbs. Fixed storage, so that the number texts a
// battle shows every frame never reach for the heap.
constexpr size_t kMaxLimbs = 16;
constexpr size_t kMaxDigits = kMaxLimbs * 9;

// A magnitude of the form digits x 10^exponent10, digits without leading zeros ("0" for zero). The
// digits live in storage of the caller's (an ExactDigits, or a string read from a text).
struct Exact {
    std::string_view digits;
    int exponent10 = 0;
};

struct ExactDigits {
    char chars[kMaxDigits];
};

struct Limbs {
    uint32_t limb[kMaxLimbs];
    size_t count = 0;
    void Push(uint32_t value) {
        if (count < kMaxLimbs) limb[count++] = value;
    }
};

void Multiply(Limbs& limbs, uint32_t factor) {
    uint64_t carry = 0;
    for (size_t i = 0; i < limbs.count; ++i) {
        uint64_t product = static_cast<uint64_t>(limbs.limb[i]) * factor + carry;
        limbs.limb[i] = static_cast<uint32_t>(product % kLimb);
        carry = product / kLimb;
    }
    while (carry > 0) {
        limbs.Push(static_cast<uint32_t>(carry % kLimb));
        carry /= kLimb;
    }
}

// n x 2^power2, exactly, its digits written to `into`.
Exact ExactOf(uint64_t n, int power2, ExactDigits& into) {
    Limbs limbs;
    do {
        limbs.Push(static_cast<uint32_t>(n % kLimb));
        n /= kLimb;
    } while (n > 0);

    Exact result;
    if (power2 >= 0) {
        for (int left = power2; left > 0;) {
            int step = left < 29 ? left : 29;
            Multiply(limbs, 1u << step);
            left -= step;
        }
    } else {
        // n / 2^k = n x 5^k / 10^k.
        constexpr uint32_t kFivePow13 = 1220703125;
        int left = -power2;
        for (; left >= 13; left -= 13) Multiply(limbs, kFivePow13);
        uint32_t rest = 1;
        for (; left > 0; --left) rest *= 5;
        if (rest > 1) Multiply(limbs, rest);
        result.exponent10 = power2;
    }

    while (limbs.count > 1 && limbs.limb[limbs.count - 1] == 0) --limbs.count;
    // The top limb without leading zeros, then nine digits a limb.
    char top[10];
    size_t topDigits = 0;
    for (uint32_t v = limbs.limb[limbs.count - 1]; topDigits == 0 || v > 0; v /= 10)
        top[topDigits++] = static_cast<char>('0' + v % 10);
    size_t size = 0;
    while (topDigits > 0) into.chars[size++] = top[--topDigits];
    for (size_t i = limbs.count - 1; i-- > 0;) {
        uint32_t limb = limbs.limb[i];
        for (int d = 8; d >= 0; --d) {
            into.chars[size + static_cast<size_t>(d)] = static_cast<char>('0' + limb % 10);
            limb /= 10;
        }
        size += 9;
    }
    result.digits = std::string_view(into.chars, size);
    return result;
}

// -1, 0 or 1 as a < b, a == b, a > b; both non-zero.
int Compare(const Exact& a, const Exact& b) {
    long leadA = static_cast<long>(a.digits.size()) + a.exponent10;
    long leadB = static_cast<long>(b.digits.size()) + b.exponent10;
    if (leadA != leadB) return leadA < leadB ? -1 : 1;
    size_t n = a.digits.size() > b.digits.size() ? a.digits.size() : b.digits.size();
    for (size_t i = 0; i < n; ++i) {
        char da = i < a.digits.size() ? a.digits[i] : '0';
        char db = i < b.digits.size() ? b.digits[i] : '0';
        if (da != db) return da < db ? -1 : 1;
    }
    return 0;
}

struct Parts {
    bool negative = false;
    uint32_t significand = 0; // the whole-number significand, with the hidden bit
    int power2 = 0;           // value = significand x 2^power2
    bool lowerGapIsHalf = false;
};

Parts Split(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Parts p;
    p.negative = (bits >> 31) != 0;
    uint32_t biased = (bits >> 23) & 0xFF;
    uint32_t fraction = bits & 0x7FFFFF;
    if (biased == 0) {
        p.significand = fraction;
        p.power2 = -149;
    } else {
        p.significand = fraction | (1u << 23);
        p.power2 = static_cast<int>(biased) - 150;
        // At a power of two the float below is half as far away as the one above.
        p.lowerGapIsHalf = fraction == 0 && biased > 1;
    }
    return p;
}

} // namespace

DecimalDigits RoundedDigits(float value, int significant) {
    if (significant < 1) significant = 1;
    Parts p = Split(value);
    DecimalDigits result;
    result.negative = p.negative;
    const auto count = static_cast<size_t>(significant);
    if (p.significand == 0) {
        result.digits.assign(count, '0');
        return result;
    }
    ExactDigits storage;
    Exact exact = ExactOf(p.significand, p.power2, storage);
    const std::string_view s = exact.digits;
    result.exponent = static_cast<int>(s.size()) + exact.exponent10 - 1;
    if (s.size() <= count) {
        result.digits.assign(count, '0');
        result.digits.replace(0, s.size(), s);
        return result;
    }
    result.digits.assign(s.substr(0, count));
    // The expansion is exact, so a 5 here followed by nothing but zeros is a true half: it goes up,
    // away from zero, like everything above it.
    if (s[count] >= '5') {
        size_t i = count;
        while (i > 0 && result.digits[i - 1] == '9') result.digits[--i] = '0';
        if (i > 0) {
            ++result.digits[i - 1];
        } else {
            result.digits.insert(result.digits.begin(), '1');
            result.digits.pop_back();
            ++result.exponent;
        }
    }
    return result;
}

bool ReadsBackAs(const DecimalDigits& decimal, float value) {
    Parts p = Split(value);
    bool decimalIsZero = decimal.digits.find_first_not_of('0') == std::string::npos;
    if (p.significand == 0 || decimalIsZero)
        return p.significand == 0 && decimalIsZero && decimal.negative == p.negative;
    if (decimal.negative != p.negative) return false;

    Exact text;
    text.digits = std::string_view(decimal.digits).substr(decimal.digits.find_first_not_of('0'));
    text.exponent10 = decimal.exponent - static_cast<int>(decimal.digits.size()) + 1;
    // The text reads back as this float when it lies between the midpoints to its neighbours; on
    // a midpoint itself the float with the even significand wins.
    ExactDigits belowDigits, aboveDigits;
    Exact below = p.lowerGapIsHalf ? ExactOf(4ull * p.significand - 1, p.power2 - 2, belowDigits)
                                   : ExactOf(2ull * p.significand - 1, p.power2 - 1, belowDigits);
    Exact above = ExactOf(2ull * p.significand + 1, p.power2 - 1, aboveDigits);
    bool even = (p.significand & 1u) == 0;
    int low = Compare(text, below);
    int high = Compare(text, above);
    if (low < 0 || high > 0) return false;
    if (low == 0 || high == 0) return even;
    return true;
}

namespace {

// The exact value of the positive float with these bits (at most 0x7F800000, which stands for
// 2^128: the far side of the largest float, where rounding goes to infinity).
void SignificandOf(uint32_t bits, uint64_t& significand, int& power2) {
    uint32_t biased = bits >> 23;
    uint32_t fraction = bits & 0x7FFFFF;
    if (biased == 0) {
        significand = fraction;
        power2 = -149;
    } else {
        significand = fraction | (1u << 23);
        power2 = static_cast<int>(biased) - 150;
    }
}

// Half way between the positive floats with bits b and b + 1.
Exact MidpointAbove(uint32_t bits, ExactDigits& into) {
    uint64_t lowS = 0, highS = 0;
    int lowP = 0, highP = 0;
    SignificandOf(bits, lowS, lowP);
    SignificandOf(bits + 1, highS, highP);
    int power = lowP < highP ? lowP : highP;
    uint64_t sum = (lowS << (lowP - power)) + (highS << (highP - power));
    return ExactOf(sum, power - 1, into);
}

} // namespace

std::optional<float> ParseDecimalFloat(std::string_view text) {
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    size_t i = 0;
    std::string numberDigits;
    Exact number;
    bool anyDigit = false;
    long pointShift = 0; // digits after the point
    for (bool afterPoint = false; i < text.size(); ++i) {
        char c = text[i];
        if (digit(c)) {
            anyDigit = true;
            if (c != '0' || !numberDigits.empty()) numberDigits += c;
            if (afterPoint) ++pointShift;
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
        if (i == text.size() || !digit(text[i])) return std::nullopt;
        for (; i < text.size() && digit(text[i]); ++i)
            if (exponent < 100000000) exponent = exponent * 10 + (text[i] - '0');
        if (negative) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    if (numberDigits.empty()) return 0.0f;
    number.digits = numberDigits;

    // number = digits x 10^exponent10, with the lead digit at 10^(lead - 1).
    long exponent10 = exponent - pointShift;
    long lead = static_cast<long>(number.digits.size()) + exponent10;
    if (lead > 40) return std::nullopt;  // at least 10^39: past the largest float
    if (lead < -46) return std::nullopt; // below 10^-47: rounds to zero
    number.exponent10 = static_cast<int>(exponent10);

    // A first guess from the leading digits, then exact steps to the float whose rounding interval
    // holds the number; on an interval's edge the even float wins.
    double guess = 0;
    for (size_t k = 0; k < number.digits.size() && k < 18; ++k) guess = guess * 10 + (number.digits[k] - '0');
    long scale = lead - static_cast<long>(number.digits.size() < 18 ? number.digits.size() : 18);
    for (; scale > 0; --scale) guess *= 10;
    for (; scale < 0; ++scale) guess /= 10;
    uint32_t bits = 0x7F800000;
    if (guess < 3.5e38) {
        float rounded = static_cast<float>(guess);
        std::memcpy(&bits, &rounded, sizeof bits);
    }
    ExactDigits midpoint;
    while (bits < 0x7F800000) {
        int c = Compare(number, MidpointAbove(bits, midpoint));
        if (c < 0 || (c == 0 && (bits & 1u) == 0)) break;
        ++bits;
    }
    while (bits > 0) {
        int c = Compare(number, MidpointAbove(bits - 1, midpoint));
        if (c > 0 || (c == 0 && (bits & 1u) == 0)) break;
        --bits;
    }
    if (bits == 0 || bits >= 0x7F800000) return std::nullopt;
    float value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace engine::platform
