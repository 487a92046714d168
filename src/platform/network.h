#pragma once

#include <QString>
#include <optional>

namespace platform {

// True when a network interface is up, running, not loopback and has an address.
bool isConnected();
// Tests only: force the answer of isConnected(), or nothing to ask the system again.
void forceConnected(std::optional<bool> connected);

// A blocking GET: waits (user input excluded) until the page has arrived, the
// request failed or the time-out passed, and returns the text received so far.
QString httpGet(const QString& url, int timeoutSeconds);
// Tests only: cap every time-out of httpGet to this many milliseconds.
void capHttpTimeout(std::optional<int> milliseconds);

// Scheme, host and port of the banner server; empty means no banner request.
QString bannerOrigin();

} // namespace platform
