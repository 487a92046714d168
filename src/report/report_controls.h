#pragma once

// Every control of the report window in creation order, with its class:
// X(name, class). The design table, the accessors and the tests walk this list.

#define CORVANE_REPORT_CONTROLS(X) \
    X(Rectangle5, Rectangle) \
    X(StaticText18, Label) \
    X(StaticText19, Label) \
    X(StaticText17, Label) \
    X(Canvas2, Canvas) \
    X(Canvas1, Canvas) \
    X(lblIncisionDepthFemto, Label) \
    X(lblIncisionDepthFemtoDetalle, Label) \
    X(lblIncisionFemtoDetalle, Label) \
    X(lblIncisionFemto, Label) \
    X(lblBestSurgical111, Label) \
    X(lblBestSurgicalDetalle111, Label) \
    X(lblBestSurgicalDetalle12, Label) \
    X(lblBestSurgical112, Label) \
    X(lblBestSurgical121, Label) \
    X(lblIncisionDepthManual, Label) \
    X(lblIncisionDepthManualDetalle, Label) \
    X(lblIncisionManualDetalle, Label) \
    X(lblIncisionManual, Label) \
    X(lblBestSurgical12, Label) \
    X(imgOjo, ImageWell) \
    X(Rectangle2, Rectangle) \
    X(StaticText5, Label) \
    X(lblUseSegment, Label) \
    X(lblUseSegmentDetalle, Label) \
    X(lblBestSurgicalDetalle, Label) \
    X(lblBestSurgical, Label) \
    X(StaticText6, Label) \
    X(Rectangle3, Rectangle) \
    X(StaticText7, Label) \
    X(cmdLeft2, BevelButton) \
    X(cmdRight2, BevelButton) \
    X(StaticText8, Label) \
    X(lblK2, Label) \
    X(StaticText9, Label) \
    X(lblAxis2, Label) \
    X(lblAxis1, Label) \
    X(StaticText10, Label) \
    X(lblK1, Label) \
    X(StaticText11, Label) \
    X(StaticText12, Label) \
    X(lblPaciente, Label) \
    X(StaticText13, Label) \
    X(Rectangle4, Rectangle) \
    X(StaticText14, Label) \
    X(lblType, Label) \
    X(StaticText20, Label) \
    X(Rectangle1, Rectangle) \
    X(StaticText2, Label) \
    X(lblIncisionDepthFemto2, Label) \
    X(lblIncisionDepthFemto1, Label)
