// Feeds arbitrary bytes to the font loader, as a damaged font in the content folder would. A font it
// accepts is measured and drawn as the interface does; neither may read outside the font's bytes.
// The rasteriser is built into this target with the same checks, so a read past the end is caught.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/Font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::render::Font font;
    std::string error;
    if (!font.LoadBytes(std::string(reinterpret_cast<const char*>(data), size), "fuzz.ttf", error)) return 0;
    const char32_t codes[] = {U'A', U'g', U'$', U'0', U' ', U'\u00e9', U'\u20ac', U'\uffff', 0x1f600};
    for (char32_t a : codes) {
        (void)font.Advance(a, 24);
        (void)font.HasGlyph(a);
        for (char32_t b : codes) (void)font.Kerning(a, b, 24);
        (void)font.Sdf(a, 24, 4);
    }
    (void)font.LineHeight(24);
    return 0;
}
