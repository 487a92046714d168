/*
 * Lists each project picture once, tying its lookup name to its file, its accessor function and
 * its size limit. The picture tests walk this one table, both to load the pictures and to work out
 * which files the built folders must hold. A new picture therefore needs a row here and a larger
 * array size, and a new eye diagram also raises the count at the end.
 */
#pragma once

// The 28 project pictures with their files and the size each must have: the
// exact size of the well it fills, or, for an icon, the button it must fit in.

#include "shell/pictures.h"

#include <QSize>
#include <array>

// The name is what pictureByName takes and may differ from the file's stem: Cancel1 comes from
// Cancel.gif, fondo1 from fondo.jpg.
struct PictureEntry {
    const char* name;
    const char* file;
    // A function rather than a pixmap, so building the table reads no file.
    QPixmap (*picture)();
    QSize size;
    // True asks for exactly this size; false makes it an upper limit, so a 40 by 49 picture would
    // pass for Cancel1 with its {43, 49}.
    bool exact;
};

inline constexpr QSize kEyeWell{238, 220};
inline constexpr QSize kEyeButton{77, 91};

// Too many rows do not compile, but a missing one would leave an empty entry with a null function.
inline const std::array<PictureEntry, 28> kPictures{{
    {"eyeS000", "eyeS000.jpg", eyeS000, kEyeWell, true},
    {"eyeS090", "eyeS090.jpg", eyeS090, kEyeWell, true},
    {"eyeS120", "eyeS120.jpg", eyeS120, kEyeWell, true},
    {"eyeS150", "eyeS150.jpg", eyeS150, kEyeWell, true},
    {"eyeS180", "eyeS180.jpg", eyeS180, kEyeWell, true},
    {"eyeS210", "eyeS210.jpg", eyeS210, kEyeWell, true},
    {"eyeS240", "eyeS240.jpg", eyeS240, kEyeWell, true},
    {"eyeS270", "eyeS270.jpg", eyeS270, kEyeWell, true},
    {"eyeS300", "eyeS300.jpg", eyeS300, kEyeWell, true},
    {"eyeS330", "eyeS330.jpg", eyeS330, kEyeWell, true},
    {"eyeP000180", "eyeP000180.jpg", eyeP000180, kEyeWell, true},
    {"eyeP030210", "eyeP030210.jpg", eyeP030210, kEyeWell, true},
    {"eyeP060240", "eyeP060240.jpg", eyeP060240, kEyeWell, true},
    {"eyeP090270", "eyeP090270.jpg", eyeP090270, kEyeWell, true},
    {"eyeP120300", "eyeP120300.jpg", eyeP120300, kEyeWell, true},
    {"eyeP150330", "eyeP150330.jpg", eyeP150330, kEyeWell, true},
    {"eyeRight", "eyeRight.jpg", eyeRight, kEyeButton, false},
    {"eyeLeft", "eyeLeft.jpg", eyeLeft, kEyeButton, false},
    {"eyeRightSelect", "eyeRightSelect.jpg", eyeRightSelect, kEyeButton, false},
    {"eyeLeftSelect", "eyeLeftSelect.jpg", eyeLeftSelect, kEyeButton, false},
    {"Cancel1", "Cancel.gif", Cancel1, {43, 49}, false},
    {"ArrowRight", "1284586922_Arrow-Right.gif", ArrowRight, {81, 106}, false},
    {"ProcessAccept", "1284588699_Process-Accept.gif", ProcessAccept, {81, 100}, false},
    {"print_64", "1284674345_print_64.gif", print_64, {81, 71}, false},
    {"documentimport", "1326931485_document-import.gif", documentimport, {76, 104}, false},
    {"fondoCabecera2", "fondoCabecera.jpg", fondoCabecera2, {779, 145}, true},
    {"fondo1", "fondo.jpg", fondo1, {779, 596}, true},
    {"logo", "logo.gif", logo, {116, 72}, true},
}};

// Ten eyeS and six eyeP rows: those with the size of kEyeWell and exact set.
inline constexpr int kEyeDiagramCount = 16;
