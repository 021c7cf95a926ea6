// The UI tests' types, registered before the first test.
#include "engine/graphics/GraphicsTypes.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterTypes() {
    engine::RegisterGraphicsTypes();
    engine::ui::RegisterUiTypes();
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
