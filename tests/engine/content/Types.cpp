// The content tests' types: the engine services the loader is linked with and the test components.
#include "TestComponents.h"
#include "engine/anim/AnimTypes.h"
#include "engine/content/ContentTypes.h"
#include "engine/graphics/GraphicsTypes.h"
#include "engine/ui/UiTypes.h"
#include "tests/support/TestTypes.h"

static void RegisterTypes() {
    engine::RegisterGraphicsTypes();
    engine::ui::RegisterUiTypes();
    engine::RegisterAnimTypes();
    engine::content::RegisterContentTypes();
    contenttest::RegisterTestComponents();
}
[[maybe_unused]] static const bool kTypes = testsupport::RegisterBeforeTests(&RegisterTypes);
