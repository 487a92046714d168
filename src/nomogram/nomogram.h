#pragma once

// The nomogram engine: one case in, one complete recommendation out. It reads
// nothing but its argument and constant tables, never fails and shows nothing;
// the caller shows the warnings.

#include <QString>
#include <QStringList>

struct RingCase {
    QString PatientName;
    int Eye = 0; // flgSelect: 0 none, 1 right, 2 left
    QString ConeType;
    double K1 = 0.0;
    double K2 = 0.0;
    double AxisK1 = 0.0;
    double AxisK2 = 0.0;
    double Pachimetry1 = 0.0; // on the steepest axis
    double Pachimetry2 = 0.0; // the thinnest on the ring's track
    QString AsphericityText;  // blank: estimated from the keratometry
};

struct RingRecommendation {
    int SegmentCount = 0;
    QString Arc;
    double Thickness1 = 0.0;
    double Thickness2 = 0.0;
    double IncisionAxis = 0.0;
    double IncisionDepthManual = 0.0;
    double IncisionDepthFemto = 0.0;
    QString EyePicture;
    QStringList Warnings;
    QString BestSurgicalText;
    QString UseSegmentText;
    QString UseSegmentDetailText;
};

// Values the steps share; not part of the result.
struct NomogramTrace {
    double Km = 0.0;
    double AdjustedQ = 0.0;
    bool IsPMD = false;
    bool IsNipple = false;
    double ThicknessCeiling = 0.0; // as the last rule left it
};

RingRecommendation ComputeRecommendation(const RingCase& c);
RingRecommendation ComputeRecommendation(const RingCase& c, NomogramTrace& trace);
