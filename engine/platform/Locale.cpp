#include "engine/platform/Locale.h"

#include <langinfo.h>
#include <locale.h>

namespace engine::platform {

namespace {
NumberFormat& Current() {
    static NumberFormat format;
    return format;
}
} // namespace

const NumberFormat& CurrentNumberFormat() {
    return Current();
}
void SetNumberFormat(NumberFormat format) {
    Current() = std::move(format);
}

NumberFormat SystemNumberFormat() {
    NumberFormat format;
    locale_t numeric = newlocale(LC_NUMERIC_MASK, "", nullptr);
    if (numeric == nullptr) return format;
    const char* radix = nl_langinfo_l(RADIXCHAR, numeric);
    if (radix && *radix) format.decimalSeparator = radix;
    freelocale(numeric);
    return format;
}

} // namespace engine::platform
