#pragma once

namespace platform {
// Makes every later web view a real browser view.
void installWebEngine();
}
