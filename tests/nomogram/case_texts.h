/*
 * Turns the typed texts of a case into a RingCase, with defaults so that a test names only the
 * fields it is about.
 */
#pragma once

// Builds a case the way CALCULATE reads it: every number from the text typed.

#include "nomogram/incision.h"
#include "nomogram/nomogram.h"
#include "platform/core/text.h"

// Tests fill this with designated initialisers, which must follow the order of declaration; moving
// a field breaks them.
struct CaseTexts {
    const char* ConeType = "OVAL CONES";
    const char* K1 = "";
    const char* K2 = "";
    const char* Asphericity = "";
    const char* Pachimetry1 = "500";
    const char* Pachimetry2 = "500";
    int Eye = 0;
    const char* AxisK1 = "";
    const char* AxisK2 = "";
};

inline RingCase makeCase(const CaseTexts& t)
{
    RingCase c;
    c.PatientName = QStringLiteral("Test Patient");
    c.Eye = t.Eye;
    c.ConeType = QString::fromUtf8(t.ConeType);
    c.K1 = MiCDbl(QString::fromUtf8(t.K1));
    c.K2 = MiCDbl(QString::fromUtf8(t.K2));
    c.AxisK1 = MiCDbl(QString::fromUtf8(t.AxisK1));
    c.AxisK2 = MiCDbl(QString::fromUtf8(t.AxisK2));
    c.Pachimetry1 = MiCDbl(QString::fromUtf8(t.Pachimetry1));
    c.Pachimetry2 = MiCDbl(QString::fromUtf8(t.Pachimetry2));
    // Asphericity is handed on as text, not through MiCDbl, so the calculation can tell an empty
    // entry from a zero and warn about it.
    c.AsphericityText = QString::fromUtf8(t.Asphericity);
    return c;
}

inline constexpr const char* kPMD = "PELLUCID MARGINAL DEGENERATION";
inline constexpr const char* kNipple = "NIPPLE CONES";
