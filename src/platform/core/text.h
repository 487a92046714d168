#pragma once

// Text and number functions of the platform layer. Every number text of the
// program goes through these, never through the C locale (Qt sets it from the
// user's desktop, and a German one would write "," for ".").

#include <QString>
#include <QStringList>
#include <cstdint>

namespace platform {

// Number to text: seven significant digits, like "%.7g" but locale-free;
// negative zero is written "0".
QString Str(double value);
QString Str(int value);
QString Str(long value);
QString Str(long long value);
QString Str(unsigned value);
QString Str(unsigned long value);
QString Str(unsigned long long value);
QString Str(bool value);             // "True" / "False"
QString StrColor(std::uint32_t rgb); // "&hRRGGBB"

// The number a text begins with; 0 when it begins with none. Never NaN or inf.
double Val(const QString& text);
// Like Val, but "," also serves as the decimal separator.
double CDbl(const QString& text);
// Half away from zero.
double Round(double value);
// Truncation toward zero, clamped to the 32-bit range; NaN gives 0.
std::int32_t toInt32(double value);

QString Trim(const QString& text);

// The one text comparison of the program: letter case is ignored.
bool textEquals(const QString& a, const QString& b);
// 1-based position of the first occurrence of needle in text, 0 when absent.
int InStr(const QString& text, const QString& needle);
// Split at every occurrence of separator, empty pieces kept.
QStringList Split(const QString& text, const QString& separator);

} // namespace platform

// The calculator's reading of a number field or an imported number: "," or "."
// as the decimal separator, 0 when the text begins with no number. The same
// reading as the range checks' CDbl.
inline double MiCDbl(const QString& text) { return platform::CDbl(text); }
