#pragma once

#include <QString>
#include <optional>

namespace platform {

// True when a network interface is up, running, not loopback and has an address.
bool isConnected();
// Tests only: force the answer of isConnected(), or nothing to ask the system again.
void forceConnected(std::optional<bool> connected);

// Where a text first stands in a page, letter case ignored as by InStr.
enum class FoundAt { Nowhere, Start, Later };

// A blocking GET: waits (user input excluded) until the first place of the
// text in the page is known, the page has ended, the request failed or the
// time-out passed, and tells that place in the page as received. The page is
// read only until then and never kept whole, so a server that never stops
// sending costs no more memory than a short page.
FoundAt httpFind(const QString& url, const QString& text, int timeoutSeconds);
// Tests only: cap every time-out of httpFind to this many milliseconds.
void capHttpTimeout(std::optional<int> milliseconds);

// Scheme, host and port of the banner server; empty means no banner request.
QString bannerOrigin();

} // namespace platform
