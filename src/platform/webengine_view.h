#pragma once

namespace platform {
// Makes every later web view a real browser view. Call before the
// application object exists.
void installWebEngine();
}
